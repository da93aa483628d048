// The discard-changes warning: "Tak" or "Nie", both taking the check box.
#include "DiscardChangesDlg.h"

#include "ShellUtils.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

// Builds the warning with fixed geometry and reports the answer through the modal result. DoModal
// first copies m_bDontAskAgain into the check box, then blocks in exec; the button that is clicked
// copies the box back into the field and ends the dialog with its own code. The field is therefore
// input before DoModal and output after it.
CDiscardChangesDlg::CDiscardChangesDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IDD_1359"));
    setFixedSize(360, 140);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("829"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    icon->setGeometry(12, 12, 32, 32);
    auto* text = new QLabel(QString::fromUtf8("Operacja ta spowoduje utratę zmian wprowadzonych w tekście "
                                              "wynikowym. Chcesz kontynuować?"),
                            this);
    text->setWordWrap(true);
    text->setGeometry(56, 10, 292, 48);
    m_dontAsk = new QCheckBox(QString::fromUtf8("Nie pytaj następnym razem"), this);
    m_dontAsk->setObjectName(QStringLiteral("1360"));
    m_dontAsk->setGeometry(56, 64, 292, 22);
    auto* yes = new QPushButton(QString::fromUtf8("Tak"), this);
    yes->setObjectName(QStringLiteral("6"));
    yes->setDefault(true);
    yes->setGeometry(96, 100, 80, 26);
    auto* no = new QPushButton(QString::fromUtf8("Nie"), this);
    no->setObjectName(QStringLiteral("7"));
    no->setGeometry(184, 100, 80, 26);
    connect(yes, &QPushButton::clicked, this, &CDiscardChangesDlg::OnYes);
    connect(no, &QPushButton::clicked, this, &CDiscardChangesDlg::OnNo);
}

int CDiscardChangesDlg::DoModal()
{
    // Must come before exec, which returns only once the dialog is over; a value the caller sets
    // after construction still reaches the check box this way.
    OnInitDialog();
    return exec();
}

void CDiscardChangesDlg::OnInitDialog()
{
    m_dontAsk->setChecked(m_bDontAskAgain != 0);
    setWindowTitle(QString::fromUtf8(kProgramTitle));
}

void CDiscardChangesDlg::OnYes()
{
    m_bDontAskAgain = m_dontAsk->isChecked() ? 1 : 0;
    done(IDYES);
}

void CDiscardChangesDlg::OnNo()
{
    // The box is stored for "Nie" too, and reject ends here, so Esc also keeps the tick.
    m_bDontAskAgain = m_dontAsk->isChecked() ? 1 : 0;
    done(IDNO);
}
