// CParametersPage: the options page "Parametry" for capitalised words and
// sentence breaks at line ends.
#pragma once
#include "OptionBlocksPage.h"

class QCheckBox;

class CParametersPage : public COptionsPage {
    Q_OBJECT
public:
    static constexpr int kResourceId = 3363;
    static constexpr int kIdAllCapitalized = 3364;
    static constexpr int kIdFirstCapitalized = 3369;
    static constexpr int kIdCapitalizedPronouns = 3370;
    static constexpr int kIdNewLineBreak = 3368;

    explicit CParametersPage(QWidget* parent = nullptr, CAppSettings* settings = nullptr);

    void LoadFromSettings() override;
    // Writes the five values into the store's translation options and applies them.
    void SaveToSettings() override;
    BOOL OnInitDialog() override;
    void OnDefaults() override;

    int m_dontTranslateAllCapitalized = 0;
    int m_dontTranslateFirstCapitalized = 0;
    int m_translateFirstCapitalizedPron = 0;
    int m_polReqOn = 0;
    int m_newLineBreak = 0;

private:
    void ShowValues();
    void TakeValues();
    // The pronoun exception is editable only while first-capitalised is on.
    void UpdateEnabling();

    QCheckBox* m_allCapitalized;
    QCheckBox* m_firstCapitalized;
    QCheckBox* m_capitalizedPronouns;
    QCheckBox* m_newLine;
};
