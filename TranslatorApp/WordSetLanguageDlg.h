// CWordSetLanguageDlg: asks for the language of a new word set.
#pragma once
#include "WinTypes.h"

#include <QDialog>

class QButtonGroup;

class CWordSetLanguageDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResourceId = 4880;
    static constexpr int kIdEnglish = 4881;
    static constexpr int kIdPolish = 4882;
    static constexpr int kLanguageEnglish = 0x20000000;
    static constexpr int kLanguagePolish = 0x10000000;

    explicit CWordSetLanguageDlg(QWidget* parent = nullptr);

    // The radio chosen: 0 the first (English), 1 the second, -1 none.
    int m_selection = -1;

    // The language a selection stands for: the first button English, any
    // other value (no choice too) Polish.
    static int LanguageOfSelection(int selection)
    {
        return selection == 0 ? kLanguageEnglish : kLanguagePolish;
    }

private:
    QButtonGroup* m_group;
};
