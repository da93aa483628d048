// The shut-down countdown: 100 ticks of 200 ms, cancellable, not shortened by
// Enter.
#include "ShutdownDlg.h"

#include "ShellUtils.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

// Builds the fixed-size warning window and runs its countdown on one repeating timer. DoModal
// prepares the bar and starts the timer before it enters the modal loop; each timeout then passes
// through OnTimer, which advances the bar. The bar's value is the only record of elapsed ticks.
// The dialog ends either in OnTimer or in reject, and both stop the timer before they set the
// result.
CShutdownDlg::CShutdownDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IDD_2949"));
    setWindowTitle(QString::fromUtf8("Zamknięcie systemu"));
    setFixedSize(380, 170);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("829"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    icon->setGeometry(12, 12, 32, 32);
    auto* warning = new QLabel(QString::fromUtf8("UWAGA! Program za chwilę zamknie system."), this);
    warning->setGeometry(56, 10, 312, 20);
    auto* advice = new QLabel(QString::fromUtf8("Jeżeli uruchomione są jeszcze aplikacje wymagające zachowania "
                                                "danych, anuluj proces zamknięcia systemu..."),
                              this);
    advice->setWordWrap(true);
    advice->setGeometry(56, 34, 312, 48);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("2950"));
    m_progress->setTextVisible(false);
    m_progress->setGeometry(12, 92, 356, 18);
    auto* cancel = new QPushButton(QString::fromUtf8("&Anuluj"), this);
    cancel->setObjectName(QStringLiteral("2"));
    // Not a default button, so that Enter cannot press it either.
    cancel->setAutoDefault(false);
    cancel->setGeometry(150, 126, 80, 26);
    connect(cancel, &QPushButton::clicked, this, &CShutdownDlg::reject);

    m_timer = new QTimer(this);
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, [this] { OnTimer(kTimerId); });
}

int CShutdownDlg::DoModal()
{
    // Has to come before exec, which returns only when the dialog has ended and whose event loop
    // delivers the ticks.
    OnInitDialog();
    return exec();
}

void CShutdownDlg::OnInitDialog()
{
    m_progress->setRange(0, 100);
    // The count must be reset here: a new QProgressBar reports -1, and after a completed run the
    // old 100 would end the next one on its first tick.
    m_progress->setValue(0);
    m_timer->start();
}

void CShutdownDlg::OnTimer(int id)
{
    if (id != kTimerId)
        return;
    m_progress->setValue(m_progress->value() + 1);
    if (m_progress->value() >= 100) {
        m_timer->stop();
        // Calls done directly because accept is overridden to do nothing.
        QDialog::done(IDOK);
    }
}

void CShutdownDlg::reject()
{
    // Esc arrives here too, through QDialog. With the timer stopped, no later tick can end the
    // dialog with IDOK.
    m_timer->stop();
    QDialog::done(IDCANCEL);
}

bool CShutdownDlg::IsCounting() const
{
    return m_timer->isActive();
}

void CShutdownDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
