// The "Program" options page: controls, the suffix filter and check, the
// start-direction enabling rule and the Apply step.
#include "ProgramPage.h"

#include "AppSettings.h"
#include "ShellUtils.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstring>
#include <string>

namespace {
// The members of the page sit between the settings store and the controls: OnInitDialog loads
// them, UpdateData moves them to or from the controls, and ApplyToSettings stores them. Edits of
// the suffix are cleaned at once in OnSuffixChanged, and the result is checked again when the box
// loses the focus. Two flags keep these handlers from answering their own changes: one covers text
// set by the code, the other the focus lost to the message box. The choice of start document
// decides whether the direction can be chosen.
const char kForbidden[] = "*?|:\"\t\r\\/<>";
const char kDefaultSuffix[] = "_dv";
const char kInvalidSuffix[] = "Wprowadziłeś niepoprawne uzupełnienie nazwy pliku!";
} // namespace

CProgramPage::CProgramPage(QWidget* parent, CAppSettings* settings)
    : COptionsDlgPage(kResourceId, QStringLiteral("Program"), parent, settings)
{
    QVBoxLayout* body = Body();
    auto* suffixLabel = new QLabel(QString::fromUtf8("Domyślne &uzupełnienie nazwy pliku wynikowego:"), this);
    body->addWidget(suffixLabel);
    m_suffixEdit = new QLineEdit(this);
    // The mnemonic of the label leads to the box.
    suffixLabel->setBuddy(m_suffixEdit);
    SetControlId(m_suffixEdit, 2634);
    body->addWidget(m_suffixEdit);
    m_rememberCheck = AddCheck(body, 2636, "Pa&miętaj położenie i rozmiar okna");
    m_askCheck = AddCheck(body, 2635, "P&ytaj czy zapisać zmodyfikowane dokumenty");
    m_splashCheck = AddCheck(body, 2631, "Pokaż okno &powitalne");

    // The ids in this group, 0 for a new document and 1 for the last one, are the values of
    // m_lastDocumentOnStart. The group joins the two buttons although the direction box is laid
    // out between them.
    m_startDocGroup = new QButtonGroup(this);
    AddRadio(body, m_startDocGroup, 2632, 0, "Otwórz &nowy dokument");
    m_directionBox = new QGroupBox(QString::fromUtf8("Kierunek tłumaczenia"), this);
    SetControlId(m_directionBox, 12003);
    auto* directionLayout = new QVBoxLayout(m_directionBox);
    m_directionGroup = new QButtonGroup(this);
    m_directionRadio = AddRadio(directionLayout, m_directionGroup, 2423, 0, "&Angielski -> polski");
    AddRadio(directionLayout, m_directionGroup, 2424, 1, "&Polski -> angielski");
    body->addWidget(m_directionBox);
    AddRadio(body, m_startDocGroup, 2633, 1, "O&twórz ostatnio używany dokument źródłowy");

    // Reading all the controls also reapplies the enabling rule, so the direction box follows the
    // click at once.
    connect(m_startDocGroup, &QButtonGroup::idClicked, this, [this](int) { UpdateData(TRUE); });
    // textChanged also fires for setText, which is why the handler and UpdateData share
    // m_inSuffixChange.
    connect(m_suffixEdit, &QLineEdit::textChanged, this, [this] { OnSuffixChanged(); });
    m_suffixEdit->installEventFilter(this);
}

BOOL CProgramPage::OnInitDialog()
{
    CAppSettings& settings = GetSettings();
    m_defaultSuffix = settings.m_defaultSuffix;
    m_rememberSizes = settings.m_rememberSizes;
    m_directionOnStart = settings.m_translationDirectionOnStart;
    m_askToSave = settings.m_askToSaveOnClose;
    m_showSplash = settings.m_showSplashScreen;
    m_lastDocumentOnStart = settings.m_lastDocumentOnStart;
    // Set before the text is shown, so a longer stored suffix appears cut to the limit.
    m_suffixEdit->setMaxLength(kSuffixLimit);
    UpdateData(FALSE);
    return TRUE;
}

// Only members and controls change here; the store waits for ApplyToSettings. Starting with the
// last document also turns the direction box off.
void CProgramPage::OnDefaults()
{
    m_defaultSuffix = kDefaultSuffix;
    m_rememberSizes = 1;
    m_directionOnStart = 0;
    m_askToSave = 1;
    m_showSplash = 1;
    m_lastDocumentOnStart = 1;
    UpdateData(FALSE);
}

// TRUE reads the controls into the members, FALSE shows the members; both ways end with the
// enabling rule.
void CProgramPage::UpdateData(BOOL saveAndValidate)
{
    if (saveAndValidate) {
        m_defaultSuffix = Cp1250FromQString(m_suffixEdit->text());
        m_rememberSizes = GetCheck(m_rememberCheck);
        m_directionOnStart = GetRadioIndex(m_directionGroup);
        m_askToSave = GetCheck(m_askCheck);
        m_showSplash = GetCheck(m_splashCheck);
        m_lastDocumentOnStart = GetRadioIndex(m_startDocGroup);
    } else {
        // The old value is put back rather than false, so a call made while the flag is already
        // set does not end that protection early.
        const bool wasInChange = m_inSuffixChange;
        m_inSuffixChange = true; // showing the member is no user edit
        m_suffixEdit->setText(QStringFromCp1250(m_defaultSuffix));
        m_inSuffixChange = wasInChange;
        SetCheck(m_rememberCheck, m_rememberSizes);
        SetRadioIndex(m_directionGroup, m_directionOnStart);
        SetCheck(m_askCheck, m_askToSave);
        SetCheck(m_splashCheck, m_showSplash);
        SetRadioIndex(m_startDocGroup, m_lastDocumentOnStart);
    }
    ApplyEnablingRule();
}

// The direction counts only for a new document, index 0; with 1, or the initial -1, it is
// disabled.
void CProgramPage::ApplyEnablingRule()
{
    const bool enable = m_lastDocumentOnStart == 0;
    m_directionBox->setEnabled(enable);
    // A button disabled by itself stays disabled when its box is enabled again, so box and buttons
    // are switched together.
    for (QAbstractButton* button : m_directionGroup->buttons())
        button->setEnabled(enable);
}

// Copies the members, not the controls, so UpdateData(TRUE) has to come first for the latest edits
// to count.
void CProgramPage::ApplyToSettings()
{
    CAppSettings& settings = GetSettings();
    settings.m_defaultSuffix = m_defaultSuffix;
    settings.m_rememberSizes = m_rememberSizes;
    settings.m_translationDirectionOnStart = m_directionOnStart;
    settings.m_askToSaveOnClose = m_askToSave;
    settings.m_showSplashScreen = m_showSplash;
    settings.m_lastDocumentOnStart = m_lastDocumentOnStart;
}

// For example "a*b?" becomes "ab". The forbidden characters are all ASCII, so Polish letters in
// code page 1250 pass untouched.
CString CProgramPage::RemoveForbiddenChars(const CString& suffix)
{
    std::string kept;
    for (const char* p = suffix.GetString(); *p != '\0'; ++p)
        if (std::strchr(kForbidden, *p) == nullptr)
            kept += *p;
    return CString(kept.c_str());
}

bool CProgramPage::HasForbiddenChars(const CString& suffix)
{
    return std::strpbrk(suffix.GetString(), kForbidden) != nullptr;
}

void CProgramPage::OnSuffixChanged()
{
    if (m_inSuffixChange)
        return;
    m_inSuffixChange = true;
    UpdateData(TRUE);
    // Caret and text are taken before setText, which would move the caret to the end.
    const int cursor = m_suffixEdit->cursorPosition();
    const QString before = m_suffixEdit->text();
    const CString cleaned = RemoveForbiddenChars(m_defaultSuffix);
    if (cleaned != m_defaultSuffix) {
        // Keep the caret where it was, less the characters removed before it.
        int removedBefore = 0;
        // The test for 128 comes before the cast, which would otherwise turn U+012A into '*'. With
        // "ab*c" and the caret at 3, one character is counted and the caret goes to 2.
        for (int i = 0; i < cursor && i < before.size(); ++i)
            if (before[i].unicode() < 128 && std::strchr(kForbidden, static_cast<char>(before[i].unicode())) != nullptr)
                ++removedBefore;
        m_defaultSuffix = cleaned;
        m_suffixEdit->setText(QStringFromCp1250(m_defaultSuffix));
        m_suffixEdit->setCursorPosition(cursor - removedBefore);
    }
    // An emptied box gets "_" with the caret behind it; typing just "*" into an empty box ends
    // here too.
    if (m_defaultSuffix.GetLength() == 0) {
        m_defaultSuffix = "_";
        m_suffixEdit->setText(QStringLiteral("_"));
        m_suffixEdit->setCursorPosition(1);
    }
    m_inSuffixChange = false;
}

void CProgramPage::OnSuffixKillFocus()
{
    // The message box itself takes the focus: no second report meanwhile.
    if (m_inKillFocus)
        return;
    UpdateData(TRUE);
    // Typed text has already been cleaned, but a stored suffix shown by UpdateData(FALSE) bypasses
    // OnSuffixChanged and is caught here.
    if (m_defaultSuffix.GetLength() == 0 || HasForbiddenChars(m_defaultSuffix)) {
        m_inKillFocus = true;
        OptionsMessage(this, QString::fromUtf8(kInvalidSuffix), kIconWarning);
        m_inKillFocus = false;
        m_suffixEdit->setFocus();
    }
}

// The event is only observed: it still goes to the base class, and the edit box handles its loss
// of focus as usual.
bool CProgramPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_suffixEdit && event->type() == QEvent::FocusOut)
        OnSuffixKillFocus();
    return COptionsDlgPage::eventFilter(watched, event);
}
