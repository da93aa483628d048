// The translation options page: finish sound, warnings, speaking, memory mode.
#include "TranslationPage.h"

#include "AppSettings.h"
#include "EngineSwitches.h"
#include "Speech.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

// Edits the translation options on a working copy held in the page's own fields. OnInitDialog
// copies the settings into the fields and UpdateData(FALSE) shows them; UpdateData(TRUE) reads the
// controls back, and ApplyToSettings stores the fields. ApplyToSettings does not read the controls
// itself, so UpdateData(TRUE) has to run before it. Two rules tie controls to state: the sound
// choices follow the sound check box, and the speaking option follows the availability of speech.
CTranslationPage::CTranslationPage(QWidget* parent, CAppSettings* settings)
    : COptionsDlgPage(kResourceId, QString::fromUtf8("Tłumaczenie"), parent, settings)
{
    QVBoxLayout* body = Body();
    m_minimizeCheck = AddCheck(body, 2738, "&Minimalizuj program");
    m_soundCheck = AddCheck(body, 2740, "Sy&gnalizuj dźwiekiem");
    m_soundGroup = new QButtonGroup(this);
    AddRadio(body, m_soundGroup, 2741, 0, "Dźwięk &1");
    AddRadio(body, m_soundGroup, 2742, 1, "Dźwięk &2");
    AddRadio(body, m_soundGroup, 2743, 2, "Dźwięk &3");
    m_warnCheck = AddCheck(body, 2739, "Ostrzegaj przed &stratą zmodyfikowanego tekstu wynikowego");
    m_speakCheck = AddCheck(body, 2745, "Odtwarzaj &wymowę tłumaczonych zdań");
    body->addWidget(new QLabel(QString::fromUtf8("Zarządzanie pamięcią:"), this));
    m_memoryCombo = new QComboBox(this);
    SetControlId(m_memoryCombo, 2744);
    body->addWidget(m_memoryCombo);

    // The clicked signal comes from the user only, not from setChecked, so filling the controls
    // does not call back into UpdateData. Reading the page also refreshes the enabled state of the
    // sound choices.
    connect(m_soundCheck, &QCheckBox::clicked, this, [this] { UpdateData(TRUE); });
    // Choosing a sound plays it as a sample; without a frame link the choice is simply silent.
    connect(m_soundGroup, &QButtonGroup::idClicked, this, [](int kind) {
        COptionsFrameLink* link = GetOptionsFrameLink();
        if (link == nullptr)
            return;
        if (kind == 0)
            link->BeepOnce();
        else if (kind == 1)
            link->BeepTriple();
        else
            link->BeepTrill();
    });
}

BOOL CTranslationPage::OnInitDialog()
{
    CAppSettings& settings = GetSettings();
    m_speak = settings.m_speakOnTranslate;
    m_minimize = settings.m_minimizeOnTranslate;
    m_sound = settings.m_beepOnFinishTranslation;
    m_soundKind = settings.m_beepModeOnFinishTranslation;
    m_warn = settings.m_warningAfterModifiedTranslated;
    m_memoryMode = settings.m_translateMemory;
    // Cleared first so that a second initialisation does not double the entries. The order of the
    // two items matters: their index is the stored memory mode.
    m_memoryCombo->clear();
    m_memoryCombo->addItem(QString::fromUtf8("Zastosuj dynamiczny bufor odczytu danych translatora"));
    m_memoryCombo->addItem(QString::fromUtf8("Wczytaj w całości dane translatora do pamięci"));
    // Runs before UpdateData(FALSE) because it may set m_speak to 0, and the check box must show
    // that value.
    ApplySpeechRule();
    UpdateData(FALSE);
    return TRUE;
}

void CTranslationPage::OnDefaults()
{
    m_minimize = 0;
    m_sound = 0;
    m_soundKind = 0;
    m_warn = 1;
    m_memoryMode = 0;
    // The defaults leave m_speak alone, except that it is cleared when speech is unavailable.
    ApplySpeechRule();
    UpdateData(FALSE);
}

void CTranslationPage::ApplySpeechRule()
{
    const CSpeech* speech = CSpeech::ApplicationSpeech();
    const bool available = speech != nullptr && speech->IsAvailable();
    if (!available)
        m_speak = 0;
    m_speakCheck->setEnabled(available);
}

void CTranslationPage::UpdateData(BOOL saveAndValidate)
{
    if (saveAndValidate) {
        m_minimize = GetCheck(m_minimizeCheck);
        m_sound = GetCheck(m_soundCheck);
        m_soundKind = GetRadioIndex(m_soundGroup);
        m_warn = GetCheck(m_warnCheck);
        m_speak = GetCheck(m_speakCheck);
        m_memoryMode = m_memoryCombo->currentIndex();
    } else {
        SetCheck(m_minimizeCheck, m_minimize);
        SetCheck(m_soundCheck, m_sound);
        SetRadioIndex(m_soundGroup, m_soundKind);
        SetCheck(m_warnCheck, m_warn);
        SetCheck(m_speakCheck, m_speak);
        // A stored mode outside the list shows no selection. With two entries a mode of 5 gives
        // -1; UpdateData(TRUE) then reads -1 and ApplyToSettings keeps the 5.
        m_memoryCombo->setCurrentIndex(m_memoryMode >= 0 && m_memoryMode < m_memoryCombo->count() ? m_memoryMode : -1);
    }
    // Needed in both directions, and only after m_sound has its new value.
    ApplySoundRule();
}

void CTranslationPage::ApplySoundRule()
{
    for (QAbstractButton* button : m_soundGroup->buttons())
        button->setEnabled(m_sound != 0);
}

void CTranslationPage::ApplyToSettings()
{
    CAppSettings& settings = GetSettings();
    settings.m_speakOnTranslate = m_speak;
    settings.m_minimizeOnTranslate = m_minimize;
    settings.m_beepOnFinishTranslation = m_sound;
    settings.m_beepModeOnFinishTranslation = m_soundKind;
    settings.m_warningAfterModifiedTranslated = m_warn;
    // No selection keeps the stored mode.
    if (m_memoryMode >= 0)
        settings.m_translateMemory = m_memoryMode;
    // Taken from the settings and not from m_memoryMode, so an empty selection passes on the
    // stored mode.
    g_TranslateMemory = settings.m_translateMemory;
}
