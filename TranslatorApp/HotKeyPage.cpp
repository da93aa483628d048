// The hot-key options page and its hot-key control.
#include "HotKeyPage.h"

#include "AppSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Lets the user choose the global hot key and what happens after it. CHotKeyEdit turns a key press
// into a virtual key and modifier flags, and CHotKeyPage moves these and the other choices between
// controls, members and settings. The registered hot key is dropped when the page is initialised
// and registered again from the stored settings when the page is hidden or destroyed.
// ApplyToSettings tries the new combination first and then stores the result.
const char kRegisterFailed[] = "Nie udalo się zarejestrować \"Gorącego klawisza\"";

// The virtual key of a Qt key, or 0 for keys the control does not take.
WORD VirtualKeyOf(int key)
{
    // Letters, digits and function keys run in the same order in both numberings, so an offset is
    // enough: F5 is 0x70 + 4 = 0x74.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<WORD>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<WORD>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<WORD>(0x70 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Space: return 0x20;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_End: return 0x23;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    default: return 0;
    }
}
} // namespace

CHotKeyEdit::CHotKeyEdit(QWidget* parent) : QLineEdit(parent)
{
    // Typing must not edit the text, which only mirrors the stored key and modifiers.
    setReadOnly(true);
}

void CHotKeyEdit::SetHotKey(WORD virtualKey, WORD modifiers)
{
    m_virtualKey = virtualKey;
    m_modifiers = modifiers;
    setText(KeyText(virtualKey, modifiers));
}

// The four cases are all the mixes of Shift and Alt without Ctrl, so the result always contains
// Ctrl: Alt alone becomes Ctrl + Alt. Other bits pass through unchanged.
WORD CHotKeyEdit::ApplyRules(WORD modifiers)
{
    const WORD held = modifiers & (kHotKeyShift | kHotKeyControl | kHotKeyAlt);
    if (held == 0 || held == kHotKeyShift || held == kHotKeyAlt || held == (kHotKeyShift | kHotKeyAlt))
        modifiers |= kHotKeyControl;
    return modifiers;
}

QString CHotKeyEdit::KeyText(WORD virtualKey, WORD modifiers)
{
    // Without a key the modifiers are not shown, even when set.
    if (virtualKey == 0)
        return QString::fromUtf8("Brak");
    QStringList parts;
    if (modifiers & kHotKeyControl)
        parts << QStringLiteral("Ctrl");
    if (modifiers & kHotKeyShift)
        parts << QStringLiteral("Shift");
    if (modifiers & kHotKeyAlt)
        parts << QStringLiteral("Alt");
    // Keys without a name here appear as hexadecimal codes, so Home reads 0x24.
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        parts << QString(QChar(virtualKey));
    else if (virtualKey >= 0x70 && virtualKey <= 0x87)
        parts << QStringLiteral("F%1").arg(virtualKey - 0x70 + 1);
    else
        parts << QStringLiteral("0x%1").arg(virtualKey, 2, 16, QChar('0'));
    return parts.join(QStringLiteral(" + "));
}

void CHotKeyEdit::keyPressEvent(QKeyEvent* event)
{
    const WORD virtualKey = VirtualKeyOf(event->key());
    // A key the control does not take, such as Ctrl pressed by itself, leaves the shown
    // combination as it was. Accepting the event keeps it from going on to the parent widget.
    if (virtualKey == 0) {
        event->accept();
        return;
    }
    WORD modifiers = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        modifiers |= kHotKeyShift;
    if (event->modifiers() & Qt::ControlModifier)
        modifiers |= kHotKeyControl;
    if (event->modifiers() & Qt::AltModifier)
        modifiers |= kHotKeyAlt;
    SetHotKey(virtualKey, m_rule(modifiers));
    event->accept();
}

CHotKeyPage::CHotKeyPage(QWidget* parent, CAppSettings* settings)
    : COptionsDlgPage(kResourceId, QString::fromUtf8("Gorący klawisz"), parent, settings)
{
    QVBoxLayout* body = Body();
    m_useCheck = AddCheck(body, 2315, "&Używaj");
    m_hotKeyCtrl = new CHotKeyEdit(this);
    SetControlId(m_hotKeyCtrl, 2314);
    body->addWidget(m_hotKeyCtrl);
    m_afterGroup = new QButtonGroup(this);
    AddRadio(body, m_afterGroup, 2316, 0, "Twórz &nowy dokument");
    AddRadio(body, m_afterGroup, 2317, 1, "D&oklejaj tekst do aktywnego dokumentu");
    m_translateCheck = AddCheck(body, 2418, "&Tłumacz od razu");
    m_directionGroup = new QButtonGroup(this);
    AddRadio(body, m_directionGroup, 2423, 0, "&Angielski -> polski");
    AddRadio(body, m_directionGroup, 2424, 1, "&Polski -> angielski");

    // The click signals come from the user and not from setting a button's state in code, so
    // filling the controls does not read them back halfway.
    connect(m_useCheck, &QCheckBox::clicked, this, [this] { UpdateData(TRUE); });
    connect(m_afterGroup, &QButtonGroup::idClicked, this, [this](int) { UpdateData(TRUE); });
}

// Covers a page that is destroyed without a hide event. The settings and the frame link must still
// be usable at this point.
CHotKeyPage::~CHotKeyPage()
{
    RegisterStoredHotKey();
}

BOOL CHotKeyPage::OnInitDialog()
{
    CAppSettings& settings = GetSettings();
    m_use = settings.m_hotKeyActive;
    m_virtualKey = settings.m_hotkeyVKey;
    m_modifiers = settings.m_hotkeyModifier;
    m_afterHotkey = settings.m_afterHotkey0NewDoc1Append;
    m_translateAtOnce = settings.m_translateAfterHotkey;
    m_direction = settings.m_translationDirectionAfterHotkey;
    // UpdateData(FALSE) does not write the hot-key control, so it has to be filled separately.
    m_hotKeyCtrl->SetHotKey(m_virtualKey, m_modifiers);
    UpdateData(FALSE);
    // Pressing the combination in the control must not start a translation.
    if (COptionsFrameLink* link = GetOptionsFrameLink())
        link->UnregisterGlobalHotKey(kGlobalHotKeyId);
    return TRUE;
}

// Changes the page only; the settings keep their values until ApplyToSettings. Key 84 is the
// letter T, giving Ctrl + T.
void CHotKeyPage::OnDefaults()
{
    m_use = 1;
    m_virtualKey = 84;
    m_modifiers = kHotKeyControl;
    m_hotKeyCtrl->SetHotKey(m_virtualKey, m_modifiers);
    m_afterHotkey = 0;
    m_translateAtOnce = 0;
    m_direction = 0;
    UpdateData(FALSE);
}

// TRUE reads the controls into the members, FALSE writes the members to the controls except the
// hot-key control. Both end by updating which controls are enabled.
void CHotKeyPage::UpdateData(BOOL saveAndValidate)
{
    if (saveAndValidate) {
        m_use = GetCheck(m_useCheck);
        m_virtualKey = m_hotKeyCtrl->GetVirtualKey();
        m_modifiers = m_hotKeyCtrl->GetModifiers();
        m_afterHotkey = GetRadioIndex(m_afterGroup);
        m_translateAtOnce = GetCheck(m_translateCheck);
        m_direction = GetRadioIndex(m_directionGroup);
    } else {
        SetCheck(m_useCheck, m_use);
        SetRadioIndex(m_afterGroup, m_afterHotkey);
        SetCheck(m_translateCheck, m_translateAtOnce);
        SetRadioIndex(m_directionGroup, m_direction);
    }
    ApplyEnablingRules();
}

void CHotKeyPage::ApplyEnablingRules()
{
    const bool use = m_use != 0;
    m_hotKeyCtrl->setEnabled(use);
    for (QAbstractButton* button : m_afterGroup->buttons())
        button->setEnabled(use);
    m_translateCheck->setEnabled(use);
    // The direction is open to choice only for a new document, as CHotKeyCapture does not set it
    // when appending.
    for (QAbstractButton* button : m_directionGroup->buttons())
        button->setEnabled(m_afterHotkey == 0);
}

// Reads all the controls again first, so members changed without UpdateData(FALSE) are
// overwritten. Only the low byte is returned.
WORD CHotKeyPage::GetHotKeyCode()
{
    UpdateData(TRUE);
    return m_virtualKey & 0xFF;
}

WORD CHotKeyPage::GetHotKeyModifiers()
{
    UpdateData(TRUE);
    return m_modifiers & 0xFF;
}

// Works from the stored settings, not from what the page shows, so unapplied changes have no
// effect on it.
void CHotKeyPage::RegisterStoredHotKey()
{
    CAppSettings& settings = GetSettings();
    COptionsFrameLink* link = GetOptionsFrameLink();
    if (link != nullptr && settings.m_hotKeyActive)
        link->RegisterGlobalHotKey(kGlobalHotKeyId, HotKeyModifiersToMod(settings.m_hotkeyModifier),
                                   settings.m_hotkeyVKey);
}

void CHotKeyPage::hideEvent(QHideEvent* event)
{
    COptionsDlgPage::hideEvent(event);
    RegisterStoredHotKey();
}

void CHotKeyPage::ApplyToSettings()
{
    COptionsFrameLink* link = GetOptionsFrameLink();
    // The old registration is released first, because the new one uses the same id.
    if (link != nullptr)
        link->UnregisterGlobalHotKey(kGlobalHotKeyId);
    // These calls also refresh m_use and the other members from the controls, which the code below
    // depends on.
    const WORD virtualKey = GetHotKeyCode();
    const WORD modifiers = GetHotKeyModifiers();
    if (m_use) {
        // A missing frame link counts as a failed registration.
        const bool registered = link != nullptr &&
                                link->RegisterGlobalHotKey(kGlobalHotKeyId, HotKeyModifiersToMod(modifiers), virtualKey);
        if (!registered) {
            OptionsMessage(this, QString::fromUtf8(kRegisterFailed), kIconExclamation);
            // The box is unticked after a failure, but the chosen combination is still stored
            // below and can be tried again later.
            m_use = 0;
            UpdateData(FALSE);
        }
    }
    CAppSettings& settings = GetSettings();
    // RegisterStoredHotKey reads these values when the page is hidden, so a 0 stored after a
    // failure keeps it from registering the refused combination.
    settings.m_hotKeyActive = m_use;
    settings.m_hotkeyVKey = virtualKey;
    settings.m_hotkeyModifier = modifiers;
    settings.m_afterHotkey0NewDoc1Append = m_afterHotkey;
    settings.m_translateAfterHotkey = m_translateAtOnce;
    settings.m_translationDirectionAfterHotkey = m_direction;
}
