// CTranslationPage: the options page "Tłumaczenie" (what happens when a
// translation ends, speaking, memory mode of the translator data).
#pragma once
#include "OptionsPageBase.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;

class CTranslationPage : public COptionsDlgPage {
    Q_OBJECT
public:
    static constexpr int kResourceId = 2737;

    explicit CTranslationPage(QWidget* parent = nullptr, CAppSettings* settings = nullptr);

    BOOL OnInitDialog() override;
    void OnDefaults() override;
    void UpdateData(BOOL saveAndValidate) override;
    void ApplyToSettings() override;

    QComboBox* m_memoryCombo; // 2744
    int m_minimize = 0;
    int m_sound = 0;
    int m_soundKind = 0;
    int m_warn = 0;
    int m_speak = 0;
    int m_memoryMode = 0;

private:
    // Speech unavailable: speak off and its check box disabled.
    void ApplySpeechRule();
    void ApplySoundRule();

    QCheckBox* m_minimizeCheck;
    QCheckBox* m_soundCheck;
    QCheckBox* m_warnCheck;
    QCheckBox* m_speakCheck;
    QButtonGroup* m_soundGroup;
};
