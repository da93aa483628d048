// CSpeechPage: the options page "Synteza mowy": the spoken welcome text and
// where speech is used.
#pragma once
#include "OptionBlocksPage.h"

#include "CString.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QLabel;
class QFrame;

// The main frame's command handling as far as the options pages use it.
class CPageCommandTarget {
public:
    virtual ~CPageCommandTarget() = default;
    virtual void OnPageCommand(UINT commandId) = 0;
};
void SetPageCommandTarget(CPageCommandTarget* target);
CPageCommandTarget* GetPageCommandTarget();

class CSpeechPage : public COptionsPage {
    Q_OBJECT
public:
    static constexpr int kResourceId = 4552;
    static constexpr int kIdBothLanguages = 4554;
    static constexpr int kIdWelcomeText = 407;
    static constexpr int kIdSpeakWelcome = 4553;
    static constexpr int kIdSpeakDictionary = 4555;
    static constexpr int kIdTest = 4450;
    static constexpr int kIdSpeechOptions = 4556;
    static constexpr int kIdWarningText = 4557;
    static constexpr int kIdWarningIcon = 4558;
    static constexpr int kIdWarningFrame = 4559;
    static constexpr UINT kCommandSpeechOptions = 7157;

    // Placed by the options dialog beside the page; disabled here without speech.
    explicit CSpeechPage(QWidget* parent = nullptr, CAppSettings* settings = nullptr,
                         QWidget* defaultsButton = nullptr);

    void LoadFromSettings() override;
    void SaveToSettings() override;
    BOOL OnInitDialog() override;
    void OnDefaults() override;
    // The Test button: speaks the welcome text, or stops the speaking.
    void OnTest();

    static const char* DefaultWelcomeMessage();

    int m_bothLanguages = 0;
    CString m_welcomeText;
    int m_speakWelcome = 0;
    int m_speakDictionaryWords = 0;

private:
    bool SpeechAvailable() const;
    void FillControls();
    void TakeControls();
    void ApplyWelcomeRule();

    QCheckBox* m_bothLanguagesBox;
    QLineEdit* m_welcomeEdit;
    QCheckBox* m_speakWelcomeBox;
    QCheckBox* m_speakDictionaryBox;
    QPushButton* m_testButton;
    QPushButton* m_optionsButton;
    QLabel* m_warningText;
    QLabel* m_warningIcon;
    QFrame* m_warningFrame;
    QWidget* m_defaultsButton;
    bool m_shown = false;
};
