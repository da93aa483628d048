// CHotKeyPage: the options page "Gorący klawisz" (global hot key, what it
// does with the captured text), and CHotKeyEdit, its hot-key control.
#pragma once
#include "OptionsPageBase.h"

#include <QLineEdit>

class QButtonGroup;
class QCheckBox;

// A hot-key control: keeps a virtual key and modifier flags (Shift 1, Ctrl 2,
// Alt 4, extended 8); a combination typed without a modifier, with Shift
// alone, Alt alone or Shift+Alt gets Ctrl added.
class CHotKeyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CHotKeyEdit(QWidget* parent = nullptr);
    void SetHotKey(WORD virtualKey, WORD modifiers);
    WORD GetVirtualKey() const { return m_virtualKey; }
    WORD GetModifiers() const { return m_modifiers; }
    // The modifiers with the invalid-combination rule applied.
    static WORD ApplyRules(WORD modifiers);
    // A program with a rule of its own puts it in place of ApplyRules.
    void SetRule(WORD (*rule)(WORD modifiers)) { m_rule = rule ? rule : &ApplyRules; }
    // "Ctrl + Shift + T" and the like.
    static QString KeyText(WORD virtualKey, WORD modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    WORD m_virtualKey = 0;
    WORD m_modifiers = 0;
    WORD (*m_rule)(WORD) = &ApplyRules;
};

class CHotKeyPage : public COptionsDlgPage {
    Q_OBJECT
public:
    static constexpr int kResourceId = 2312;

    explicit CHotKeyPage(QWidget* parent = nullptr, CAppSettings* settings = nullptr);
    ~CHotKeyPage() override;

    BOOL OnInitDialog() override;
    void OnDefaults() override;
    void UpdateData(BOOL saveAndValidate) override;
    // Registers the new hot key (reporting a failure) and stores the values.
    void ApplyToSettings() override;

    // The control's virtual key and modifier flags (after taking the control values).
    WORD GetHotKeyCode();
    WORD GetHotKeyModifiers();

    CHotKeyEdit* m_hotKeyCtrl; // 2314
    int m_use = 0;
    int m_afterHotkey = -1;
    int m_translateAtOnce = 0;
    int m_direction = 0;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void ApplyEnablingRules();
    // Registers the stored key again when the stored switch is on.
    void RegisterStoredHotKey();

    QCheckBox* m_useCheck;
    QCheckBox* m_translateCheck;
    QButtonGroup* m_afterGroup;
    QButtonGroup* m_directionGroup;
    WORD m_virtualKey = 0;
    WORD m_modifiers = 0;
};
