// The translation-format options page.
#include "FormatPage.h"

#include "AppSettings.h"
#include "EngineSwitches.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

// Builds the page's radio groups and check boxes and moves their values between the settings, the
// public members and the controls. OnInitDialog copies settings to members and members to
// controls; ApplyToSettings copies the members back. ApplyToSettings does not read the controls,
// so UpdateData(TRUE) has to run before it for the user's latest choices to be stored.
CTranslationFormatPage::CTranslationFormatPage(QWidget* parent, CAppSettings* settings)
    : COptionsDlgPage(kResourceId, QString::fromUtf8("Format tłumaczenia"), parent, settings)
{
    QVBoxLayout* body = Body();
    m_windowGroup = new QButtonGroup(this);
    AddRadio(body, m_windowGroup, 4339, 0, "w oknie &górnym (tekst źródłowy)");
    AddRadio(body, m_windowGroup, 4340, 1, "w oknie dolny&m (tekst wynikowy)");
    m_cursorGroup = new QButtonGroup(this);
    AddRadio(body, m_cursorGroup, 4341, 0, "na p&oczątku tekstu");
    AddRadio(body, m_cursorGroup, 4342, 1, "na do&tychczasowej pozycji");
    AddRadio(body, m_cursorGroup, 4343, 2, "na &końcu tekstu");
    m_alternativesCheck = AddCheck(body, 4237, "&Pokaż alternatywne tłumaczenia");
    m_alternativesCheck->setVisible(false); // hidden until the page is initialised
    m_appendCheck = AddCheck(body, 4238, "&Doklejaj tłumaczenie do końca dokumentu");
    m_keepFormatCheck = AddCheck(body, 4236, "Zachowaj &format przetłumaczonego tekstu");
}

BOOL CTranslationFormatPage::OnInitDialog()
{
    m_alternativesCheck->setVisible(true);
    CAppSettings& settings = GetSettings();
    m_windowIndex = settings.m_afterTranslationWindowIndex;
    m_cursorPosition = settings.m_afterTranslationCursorPosition;
    m_showAlternatives = settings.m_showAlternativeTranslations;
    m_append = settings.m_appendTranslations;
    m_keepFormat = settings.m_keepFormat;
    // The members must be filled by now, because this call shows the members and not the settings.
    UpdateData(FALSE);
    return TRUE;
}

// Changes the members and the controls only; the stored settings keep their values until
// ApplyToSettings runs.
void CTranslationFormatPage::OnDefaults()
{
    m_keepFormat = 1;
    m_windowIndex = 0;
    m_cursorPosition = 0;
    m_append = 0;
    m_showAlternatives = 0;
    UpdateData(FALSE);
}

// TRUE reads the controls into the members, FALSE shows the members in the controls. A new option
// needs a line in both branches, or its value is lost in one direction.
void CTranslationFormatPage::UpdateData(BOOL saveAndValidate)
{
    if (saveAndValidate) {
        m_windowIndex = GetRadioIndex(m_windowGroup);
        m_cursorPosition = GetRadioIndex(m_cursorGroup);
        m_showAlternatives = GetCheck(m_alternativesCheck);
        m_append = GetCheck(m_appendCheck);
        m_keepFormat = GetCheck(m_keepFormatCheck);
    } else {
        SetRadioIndex(m_windowGroup, m_windowIndex);
        SetRadioIndex(m_cursorGroup, m_cursorPosition);
        SetCheck(m_alternativesCheck, m_showAlternatives);
        SetCheck(m_appendCheck, m_append);
        SetCheck(m_keepFormatCheck, m_keepFormat);
    }
}

void CTranslationFormatPage::ApplyToSettings()
{
    CAppSettings& settings = GetSettings();
    settings.m_afterTranslationWindowIndex = m_windowIndex;
    settings.m_afterTranslationCursorPosition = m_cursorPosition;
    settings.m_showAlternativeTranslations = m_showAlternatives;
    settings.m_appendTranslations = m_append;
    settings.m_keepFormat = m_keepFormat;
    // This global repeats the setting stored above, so the two are written together to keep them
    // equal.
    g_ShowAlternativeTranslations = m_showAlternatives;
}
