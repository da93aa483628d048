// CLanguageDlg: the choice of the interface language.
#include "LanguageDlg.h"

#include "LauncherApp.h"
#include "LauncherResources.h"
#include "LauncherSystem.h"

#include <QPushButton>

// Shows two picture buttons and starts the launcher of the chosen language. A click goes through
// OnPolish or OnEnglish to Choose, which calls StartLanguageLauncher and then accepts the dialog,
// so the dialog's result does not tell whether the start worked. The constructor makes both
// buttons before it calls OnInitDialog, which uses them without a test.
CLanguageDlg::CLanguageDlg(ILauncherSystem& system, const CString& base, QWidget* parent)
    : QDialog(parent), m_system(system), m_base(base)
{
    setWindowTitle(QStringLiteral("Dravolin 3.1"));
    setFixedSize(DluX(249), DluY(82));
    m_polish = new QPushButton(this);
    m_polish->setGeometry(DluRect(7, 7, 113, 67));
    m_english = new QPushButton(this);
    m_english->setGeometry(DluRect(129, 7, 113, 67));
    // The buttons carry pictures and no text, so this name is what a screen reader can announce.
    m_polish->setAccessibleName(QString::fromUtf8("Polski"));
    m_english->setAccessibleName(QStringLiteral("English"));
    connect(m_polish, &QPushButton::clicked, this, &CLanguageDlg::OnPolish);
    connect(m_english, &QPushButton::clicked, this, &CLanguageDlg::OnEnglish);
    OnInitDialog();
}

bool CLanguageDlg::OnInitDialog()
{
    QPixmap polish = LauncherBitmap(IDB_POLISH_CHOICE), english = LauncherBitmap(IDB_ENGLISH_CHOICE);
    m_polish->setIcon(QIcon(polish));
    // Without this, Qt would shrink the picture to the style's small default icon size.
    m_polish->setIconSize(polish.size());
    m_english->setIcon(QIcon(english));
    m_english->setIconSize(english.size());
    return true;
}

void CLanguageDlg::OnPolish() { Choose(false); }

void CLanguageDlg::OnEnglish() { Choose(true); }

void CLanguageDlg::Choose(bool english)
{
    // A launcher that cannot be started (a missing language folder) shows
    // nothing: the dialog closes all the same.
    StartLanguageLauncher(m_system, m_base, english ? kEnglishChoice : kPolishChoice);
    accept();
}

QPushButton* CLanguageDlg::GetButton(int id) const
{
    return id == IDC_POLISH ? m_polish : id == IDC_ENGLISH ? m_english : nullptr;
}
