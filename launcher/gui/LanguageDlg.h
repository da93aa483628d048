// CLanguageDlg: the launcher's first window, two pictures to choose the
// interface language; the choice starts that language's launcher.
#pragma once

#include "CString.h"

#include <QDialog>

#include <functional>

class ILauncherSystem;
class QPushButton;

class CLanguageDlg : public QDialog
{
    Q_OBJECT
public:
    // base: the folder the language folders lie in.
    CLanguageDlg(ILauncherSystem& system, const CString& base, QWidget* parent = nullptr);

    // Puts picture 162 on the Polish button and 161 on the English one.
    bool OnInitDialog();
    void OnPolish();
    void OnEnglish();
    // Buttons IDC_POLISH and IDC_ENGLISH; nullptr for any other id.
    QPushButton* GetButton(int id) const;


private:
    void Choose(bool english);

    ILauncherSystem& m_system;
    CString m_base;
    QPushButton* m_polish;
    QPushButton* m_english;
};
