// The speech options page: welcome text, speech of both languages and of
// dictionary words, a test of the welcome text and the warning without speech.
#include "SpeechPage.h"

#include "AppSettings.h"
#include "ShellUtils.h"
#include "Speech.h"
#include "SpeechOptionsDlg.h"
#include "TranslatorApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Not owned, and null until set. While it is set, the options button sends its command there and
// the page opens no dialog of its own.
CPageCommandTarget* g_commandTarget = nullptr;

} // namespace

void SetPageCommandTarget(CPageCommandTarget* target) { g_commandTarget = target; }
CPageCommandTarget* GetPageCommandTarget() { return g_commandTarget; }

const char* CSpeechPage::DefaultWelcomeMessage() { return "Welcome... \"Dravolin 3\" is loading..."; }

// The page keeps its values in plain members between the settings and the controls.
// LoadFromSettings fills the members and FillControls shows them; TakeControls reads them back
// before SaveToSettings writes them out.
CSpeechPage::CSpeechPage(QWidget* parent, CAppSettings* settings, QWidget* defaultsButton)
    : COptionsPage(kResourceId, parent, settings),
      m_bothLanguagesBox(new QCheckBox(QString::fromUtf8("Z&ezwalaj na syntezę obydwu języków"), this)),
      m_welcomeEdit(new QLineEdit(this)),
      m_speakWelcomeBox(new QCheckBox(QString::fromUtf8("Tekst &powitalny programu:"), this)),
      m_speakDictionaryBox(new QCheckBox(QString::fromUtf8("S&yntezuj wyrazy w słowniku tłumacza"), this)),
      m_testButton(new QPushButton(QString::fromUtf8("&Test"), this)),
      m_optionsButton(new QPushButton(QString::fromUtf8("Okno op&cji syntezy"), this)),
      m_warningFrame(new QFrame(this)),
      m_defaultsButton(defaultsButton)
{
    // Created here and not in the initialiser list: both warning labels are declared before
    // m_warningFrame, so their parent pointer would still be unset there.
    m_warningText = new QLabel(
        QString::fromUtf8("Niestety system syntezy mowy \"Microsoft Speech API 5.1\" nie został poprawnie "
                          "zainicjowany. Proszę dokonać ponownej instalacji."),
        m_warningFrame);
    m_warningText->setWordWrap(true);
    m_warningIcon = new QLabel(m_warningFrame);
    m_warningIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    m_warningFrame->setFrameShape(QFrame::Box);
    SetControlId(m_bothLanguagesBox, kIdBothLanguages);
    SetControlId(m_welcomeEdit, kIdWelcomeText);
    SetControlId(m_speakWelcomeBox, kIdSpeakWelcome);
    SetControlId(m_speakDictionaryBox, kIdSpeakDictionary);
    SetControlId(m_testButton, kIdTest);
    SetControlId(m_optionsButton, kIdSpeechOptions);
    SetControlId(m_warningText, kIdWarningText);
    SetControlId(m_warningIcon, kIdWarningIcon);
    SetControlId(m_warningFrame, kIdWarningFrame);
    auto* warningRow = new QHBoxLayout(m_warningFrame);
    warningRow->addWidget(m_warningIcon);
    warningRow->addWidget(m_warningText, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_speakWelcomeBox);
    layout->addWidget(m_welcomeEdit);
    layout->addWidget(m_testButton);
    layout->addWidget(m_bothLanguagesBox);
    layout->addWidget(m_speakDictionaryBox);
    layout->addWidget(m_optionsButton);
    layout->addWidget(m_warningFrame);
    // clicked comes from the user alone, not from setChecked, so FillControls does not set this
    // off. The new state is taken first because ApplyWelcomeRule reads the member, not the box.
    connect(m_speakWelcomeBox, &QCheckBox::clicked, this, [this] {
        TakeControls();
        ApplyWelcomeRule();
    });
    connect(m_testButton, &QPushButton::clicked, this, &CSpeechPage::OnTest);
    connect(m_optionsButton, &QPushButton::clicked, this, [this] {
        if (CPageCommandTarget* target = GetPageCommandTarget()) {
            target->OnPageCommand(kCommandSpeechOptions);
            return;
        }
        // The program's own speech object: the options dialog opens over the page.
        CTranslatorApp* app = AfxGetTranslatorApp();
        // Without an application object or its speech object the button does nothing.
        if (CSpeech* speech = app ? app->GetSpeech() : nullptr) {
            CSpeechOptionsDlg dialog(*speech, this);
            dialog.exec();
        }
    });
}

bool CSpeechPage::SpeechAvailable() const { return GetSettings().m_speechAvailable != 0; }

// Fills the members only; the controls get the values in OnInitDialog.
void CSpeechPage::LoadFromSettings()
{
    const CAppSettings& settings = GetSettings();
    m_bothLanguages = settings.m_allowSpeechOtherLanguages;
    m_welcomeText = settings.m_welcomeMessage;
    m_speakWelcome = settings.m_speakWelcomeMessage;
    m_speakDictionaryWords = settings.m_speakDictionaryWords;
}

void CSpeechPage::SaveToSettings()
{
    // Picks up what was typed last. On a page that was never initialised this does nothing, and
    // the loaded values are written back as they were.
    TakeControls();
    CAppSettings& settings = GetSettings();
    settings.m_allowSpeechOtherLanguages = m_bothLanguages;
    settings.m_welcomeMessage = m_welcomeText;
    settings.m_speakWelcomeMessage = m_speakWelcome;
    settings.m_speakDictionaryWords = m_speakDictionaryWords;
}

BOOL CSpeechPage::OnInitDialog()
{
    const bool available = SpeechAvailable();
    m_warningFrame->setVisible(!available);
    m_warningText->setVisible(!available);
    m_warningIcon->setVisible(!available);
    // Without speech all these controls are disabled; with speech they keep their state. The
    // defaults button is optional and may be null. The casts give the braced list a single element
    // type.
    for (QWidget* control : {static_cast<QWidget*>(m_optionsButton), static_cast<QWidget*>(m_bothLanguagesBox),
                             static_cast<QWidget*>(m_welcomeEdit), static_cast<QWidget*>(m_testButton),
                             static_cast<QWidget*>(m_speakWelcomeBox), static_cast<QWidget*>(m_speakDictionaryBox),
                             m_defaultsButton})
        if (control != nullptr && !available)
            control->setEnabled(false);
    // From here on TakeControls may read the controls. Before this they are still empty, and
    // reading them would wipe the loaded values.
    m_shown = true;
    FillControls();
    // Runs after the loop and tests the availability itself, so it cannot enable the edit and the
    // Test button again when speech is missing.
    ApplyWelcomeRule();
    return TRUE;
}

// Changes the members and the controls; the settings stay as they are until SaveToSettings.
void CSpeechPage::OnDefaults()
{
    m_bothLanguages = 0;
    m_speakWelcome = 1;
    m_welcomeText = DefaultWelcomeMessage();
    m_speakDictionaryWords = 1;
    FillControls();
    ApplyWelcomeRule();
}

void CSpeechPage::OnTest()
{
    // The text is taken from the edit first, so the test speaks what is typed now, saved or not.
    TakeControls();
    CSpeech* speech = CSpeech::ApplicationSpeech();
    if (!SpeechAvailable() || speech == nullptr)
        return;
    // The welcome text is held in code page 1250 and the speech object takes UTF-16, hence the
    // conversion.
    if (speech->IsStopped())
        speech->Speak(QStringFromCp1250(m_welcomeText).toStdU16String());
    else
        speech->Stop();
}

void CSpeechPage::FillControls()
{
    m_bothLanguagesBox->setChecked(m_bothLanguages != 0);
    m_welcomeEdit->setText(QStringFromCp1250(m_welcomeText));
    m_speakWelcomeBox->setChecked(m_speakWelcome != 0);
    m_speakDictionaryBox->setChecked(m_speakDictionaryWords != 0);
}

void CSpeechPage::TakeControls()
{
    if (!m_shown)
        return;
    m_bothLanguages = m_bothLanguagesBox->isChecked() ? 1 : 0;
    m_welcomeText = Cp1250FromQString(m_welcomeEdit->text());
    m_speakWelcome = m_speakWelcomeBox->isChecked() ? 1 : 0;
    m_speakDictionaryWords = m_speakDictionaryBox->isChecked() ? 1 : 0;
}

void CSpeechPage::ApplyWelcomeRule()
{
    // The text and its test are of use only when the welcome is spoken at all, so both conditions
    // must hold.
    const bool on = m_speakWelcome != 0 && SpeechAvailable();
    m_welcomeEdit->setEnabled(on);
    m_testButton->setEnabled(on);
}
