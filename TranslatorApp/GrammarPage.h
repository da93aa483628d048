// CGrammarPage: the options page "Gramatyka" that chooses how the English
// pronouns "I" and "you" are rendered in Polish.
#pragma once
#include "OptionBlocksPage.h"

class QButtonGroup;

class CGrammarPage : public COptionsPage {
    Q_OBJECT
public:
    static constexpr int kResourceId = 3581;
    static constexpr int kFirstYouButton = 1300; // 1300..1314, selection 0..14
    static constexpr int kYouChoices = 15;
    static constexpr int kFirstIButton = 1320;   // 1320..1322, selection 0..2
    static constexpr int kIChoices = 3;

    explicit CGrammarPage(QWidget* parent = nullptr, CAppSettings* settings = nullptr);

    void LoadFromSettings() override;
    // Writes both selections into the store's grammar options and applies them.
    void SaveToSettings() override;
    BOOL OnInitDialog() override;
    void OnDefaults() override;

    int m_translateYou = -1; // -1 until loaded
    int m_translateI = -1;

private:
    void ShowSelections();

    QButtonGroup* m_youGroup;
    QButtonGroup* m_iGroup;
};
