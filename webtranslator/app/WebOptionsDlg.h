// CWebOptionsDlg: "Opcje programu": the tree of option pages and the page
// shown, with OK, Cancel and Apply; Apply pushes the switches into the
// engine and saves every option.
#pragma once
#include <QDialog>

#include <functional>
#include <vector>

class CWebSettings;
class QStackedWidget;
class QTreeWidget;
namespace Edition31 {
class CTranslatorBase;
}

class CWebOptionsPage;

class CWebOptionsDlg : public QDialog {
    Q_OBJECT
public:
    // Item data of the tree's pages, in the tree's order.
    static constexpr int kPageData[8] = {0, 1, 10, 11, 12, 13, 14, 15};

    // translator: the one whose not-translated list the last page edits (may be null).
    CWebOptionsDlg(CWebSettings& settings, Edition31::CTranslatorBase* translator, QWidget* parent = nullptr);
    ~CWebOptionsDlg() override;

    // Registers hot key id with the row of the key table (0: only removes
    // it); false when another program holds the key.
    void SetHotKeyRegistrar(std::function<bool(int id, int row)> registrar);

    // Shows the page with that item data and remembers it.
    void ShowPage(int data);
    int GetShownPage() const;
    CWebOptionsPage* GetPage(int data) const;
    QTreeWidget* GetTree() const { return m_tree; }
    // Every page's values into the options and the engine, then saves.
    // False when the options could not be saved (a message has been shown).
    bool Apply();

    void accept() override;

private:
    CWebSettings& m_settings;
    QTreeWidget* m_tree = nullptr;
    QStackedWidget* m_stack = nullptr;
    std::vector<CWebOptionsPage*> m_pages;
};

// One page: a header, its controls and "&Domyślne".
class CWebOptionsPage : public QWidget {
    Q_OBJECT
public:
    CWebOptionsPage(const QString& header, QWidget* parent);
    // The options into the controls, the controls into the options, the page's defaults.
    virtual void Load() = 0;
    virtual void Store() = 0;
    virtual void Defaults() {}

protected:
    QWidget* Body() const { return m_body; }

private:
    QWidget* m_body;
};
