// COptionsDlgPage: the base of the plain-value option pages (program, hot key,
// translation, format), and COptionsFrameLink, what those pages need of the
// main frame (global hot key, finish sounds, message boxes).
#pragma once
#include "WinTypes.h"

#include <QWidget>

class CAppSettings;
class QVBoxLayout;
class QPushButton;
class QString;
class QButtonGroup;
class QCheckBox;
class QRadioButton;
class QLayout;

// The main frame as the option pages see it (the main frame implements it).
class COptionsFrameLink {
public:
    virtual ~COptionsFrameLink() = default;
    // Global hot key on the main window; modifiers as MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4.
    virtual bool RegisterGlobalHotKey(int id, UINT modifiers, UINT virtualKey) = 0;
    virtual void UnregisterGlobalHotKey(int id) = 0;
    virtual void BeepOnce() = 0;
    virtual void BeepTriple() = 0;
    virtual void BeepTrill() = 0;
    // A message box; icon: kIconWarning or kIconExclamation.
    virtual void ShowMessage(QWidget* owner, const QString& text, int icon) = 0;
};

constexpr int kIconWarning = 0x30;
constexpr int kIconExclamation = 0x30;
constexpr int kGlobalHotKeyId = 100;

// The installed link (null: none; messages then go to a plain message box).
COptionsFrameLink* GetOptionsFrameLink();
void SetOptionsFrameLink(COptionsFrameLink* link);
// Shows text through the link (or a warning box when there is none).
void OptionsMessage(QWidget* owner, const QString& text, int icon);

// Hot-key modifier flags as the hot-key control keeps them, and the
// conversion to the flags of the global hot key.
constexpr WORD kHotKeyShift = 1, kHotKeyControl = 2, kHotKeyAlt = 4, kHotKeyExt = 8;
constexpr UINT kModAlt = 1, kModControl = 2, kModShift = 4;
UINT HotKeyModifiersToMod(WORD modifiers);

class COptionsDlgPage : public QWidget {
    Q_OBJECT
public:
    // settings null: the application's store (GetAppSettings()).
    COptionsDlgPage(int resourceId, const QString& title, QWidget* parent, CAppSettings* settings);
    ~COptionsDlgPage() override = default;

    // Reads the store into the members and shows them.
    virtual BOOL OnInitDialog() = 0;
    // The Defaults button (2313): defaults into the members and the controls.
    virtual void OnDefaults() = 0;
    // TRUE: controls into members (applying the enabling rules); FALSE: members into controls.
    virtual void UpdateData(BOOL saveAndValidate) = 0;
    // The options dialog's Apply step for this page (after UpdateData(TRUE)).
    virtual void ApplyToSettings() = 0;

    int GetResourceId() const { return m_resourceId; }
    CAppSettings& GetSettings() const { return *m_settings; }
    // The child control with that id, or null.
    QWidget* GetDlgItem(int id) const;

protected:
    static void SetControlId(QWidget* control, int id);
    // The column below the title line and above the Defaults button.
    QVBoxLayout* Body() const { return m_body; }
    // A check box / radio button with its id and UTF-8 text, added to layout.
    QCheckBox* AddCheck(QLayout* layout, int id, const char* text);
    QRadioButton* AddRadio(QLayout* layout, QButtonGroup* group, int id, int index, const char* text);
    // Radio group index: checks the button of index (none when out of range),
    // and the index of the checked button (-1: none).
    static void SetRadioIndex(QButtonGroup* group, int index);
    static int GetRadioIndex(QButtonGroup* group);
    // A check box from/to an int member (non-zero: checked).
    static void SetCheck(QCheckBox* box, int value);
    static int GetCheck(const QCheckBox* box);

private:
    int m_resourceId;
    CAppSettings* m_settings;
    QVBoxLayout* m_body;
};
