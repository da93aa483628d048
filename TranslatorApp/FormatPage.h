// CTranslationFormatPage: the options page "Format tłumaczenia" (where the
// caret goes after translating, alternatives, appending, keeping the format).
#pragma once
#include "OptionsPageBase.h"

class QButtonGroup;
class QCheckBox;

class CTranslationFormatPage : public COptionsDlgPage {
    Q_OBJECT
public:
    static constexpr int kResourceId = 4235;

    explicit CTranslationFormatPage(QWidget* parent = nullptr, CAppSettings* settings = nullptr);

    BOOL OnInitDialog() override;
    void OnDefaults() override;
    void UpdateData(BOOL saveAndValidate) override;
    void ApplyToSettings() override;

    int m_windowIndex = -1;
    int m_cursorPosition = -1;
    int m_showAlternatives = 0;
    int m_append = 0;
    int m_keepFormat = 0;

private:
    QButtonGroup* m_windowGroup;
    QButtonGroup* m_cursorGroup;
    QCheckBox* m_alternativesCheck;
    QCheckBox* m_appendCheck;
    QCheckBox* m_keepFormatCheck;
};
