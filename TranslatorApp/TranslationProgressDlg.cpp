// The translation progress dialog: percentage and bar, title of the main
// window, time estimate, automatic contexts, pause, cancel and the shut-down
// request.
#include "TranslationProgressDlg.h"

#include "InterfaceStrings.h"

#include "ShellUtils.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QWindowStateChangeEvent>

namespace {
// Shows a running translation and takes the user's pause, cancel and shut-down choices. Each
// SetProgress call goes through CTranslationProgress for the figures, and the results are copied
// into the dialog's own strings and drawn by UpdateControls only when a new state is due. Those
// strings thus also record what is on the screen. Pause and cancel only set flags here; they do
// not stop any work themselves. Main-window titles, minimising and the shut-down request go
// through the host interface, which is still called in the destructor.
constexpr DWORD Rgb(int r, int g, int b)
{
    return static_cast<DWORD>(r) | (static_cast<DWORD>(g) << 8) | (static_cast<DWORD>(b) << 16);
}

QLabel* AddLabel(QWidget* parent, const char* text, int id, int x, int y, int w)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    // The fixed captions pass -1 and get no object name; labels with a control id can be found by
    // it.
    if (id > 0)
        label->setObjectName(QString::number(id));
    label->setGeometry(x, y, w, 20);
    return label;
}
} // namespace

CTranslationProgressDlg::CTranslationProgressDlg(ITranslationProgressHost& host, QWidget* parent,
                                                 std::function<time_t()> now)
    : QDialog(parent), m_host(host), m_progress(std::move(now))
{
    setObjectName(QStringLiteral("IDD_719"));
    setModal(false);
    setWindowTitle(QString::fromUtf8("Postęp tłumaczenia"));
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
    setFixedSize(360, 190);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("305"));
    m_bar->setTextVisible(false);
    m_bar->setGeometry(12, 12, 336, 18);
    AddLabel(this, " Postęp:", -1, 12, 40, 130);
    m_percent = AddLabel(this, "", IDC_PERCENT, 150, 40, 198);
    AddLabel(this, " Przewidywany czas:", -1, 12, 62, 130);
    m_remaining = AddLabel(this, "", IDC_REMAINING, 150, 62, 198);
    m_autoLabel = AddLabel(this, " Auto profil:", IDC_AUTO_LABEL, 12, 84, 130);
    m_autoValue = AddLabel(this, "", IDC_AUTO_VALUE, 150, 84, 198);
    m_shutdown = new QCheckBox(QString::fromUtf8("Po zakończeniu zapisz i zamknij system"), this);
    m_shutdown->setObjectName(QStringLiteral("720"));
    m_shutdown->setGeometry(12, 112, 336, 22);
    m_pause = new QPushButton(QString::fromUtf8("Wstrz&ymaj"), this);
    m_pause->setObjectName(QStringLiteral("721"));
    m_pause->setDefault(true);
    m_pause->setGeometry(92, 148, 84, 26);
    auto* cancel = new QPushButton(QString::fromUtf8("&Anuluj"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(184, 148, 84, 26);

    connect(m_pause, &QPushButton::clicked, this, &CTranslationProgressDlg::OnPause);
    connect(cancel, &QPushButton::clicked, this, &CTranslationProgressDlg::OnCancel);
    connect(m_shutdown, &QCheckBox::clicked, this, &CTranslationProgressDlg::OnShutdownCheck);

    // Has to follow the creation of the controls, since it uses the bar, the check box and the
    // labels.
    OnInitDialog();
}

CTranslationProgressDlg::~CTranslationProgressDlg()
{
    m_host.SetMainTitle(MainTitle());
}

void CTranslationProgressDlg::OnInitDialog()
{
    const QWidget* over = parentWidget();
    QRect area = over ? over->geometry() : QRect();
    if (!over)
        if (QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    QRect frame = rect();
    frame.moveCenter(area.center());
    move(frame.topLeft());

    // During a run over all documents the box is disabled and m_bShutdown stays 0, so it shows
    // unticked whatever the host's request is.
    if (m_host.IsTranslatingAllDocuments()) {
        m_shutdown->setEnabled(false);
    } else {
        m_bShutdown = m_host.GetShutdownRequest() ? 1 : 0;
    }
    // Matches the progress position in tenths of a percent, so 45.6% is 456.
    m_bar->setRange(0, 1000);
    m_bar->setValue(0);
    m_crFirst = Rgb(0, 0, 100);
    m_crSecond = Rgb(0, 0, 200);
    m_nLastOption = 0;
    m_strPercent = "  ";
    m_strRemaining = "  ";
    const bool autoContext = m_host.IsAutoContextOn();
    m_autoLabel->setEnabled(autoContext);
    m_autoValue->setEnabled(autoContext);
    UpdateControls();
    repaint();
}

void CTranslationProgressDlg::SetProgress(int done, int total)
{
    // The restart flag is lent to the calculation and read back, because an accepted report clears
    // it. A rejected report leaves it set for the next one.
    m_progress.m_bRestartEstimate = m_bRestartEstimate;
    const BOOL reported = m_progress.Report(done, total);
    m_bRestartEstimate = m_progress.m_bRestartEstimate;
    if (!reported)
        return;
    // The job reports every step of every sentence: the dialog shows a new
    // state only when what it shows changes, and at most every 50 ms (the
    // last word of a run is shown by the pass after the interval).
    const bool changed = m_progress.m_strPercent != m_strPercent || m_progress.m_nBarPos != m_bar->value() ||
                         m_progress.m_strRemaining != m_strRemaining || m_host.IsAutoContextOn();
    // A skipped state is not lost: the shown copies stay old, so the next report still differs
    // from them. With the 50 ms interval, changed reports at 0, 20 and 60 ms show the first and
    // the third. The clock is invalid before the first display, so that one is immediate.
    if (!changed || (m_shownClock.isValid() && m_shownClock.elapsed() < m_nShowIntervalMs))
        return;
    m_shownClock.start();
    m_strPercent = m_progress.m_strPercent;
    // Setting the title is skipped when the host already has it, as when only the bar has moved
    // within the same whole percent.
    if (m_host.GetMainTitle() != m_progress.m_strTitle)
        m_host.SetMainTitle(m_progress.m_strTitle);
    m_bar->setValue(m_progress.m_nBarPos);
    m_strRemaining = m_progress.m_strRemaining;
    // The names are fetched only while the switch is on; once it is off the last list stays on
    // show.
    if (m_host.IsAutoContextOn())
        m_strAutoProfile = CTranslationProgress::FormatAutoContexts(m_host.GetAutoContextNames());
    UpdateControls();
    update();
}

void CTranslationProgressDlg::OnPause()
{
    m_bPaused = m_bPaused ? 0 : 1;
    m_pause->setText(InterfaceText::Ui(m_bPaused ? "Kontynuuj" : "Wstrzymaj"));
    // Paints at once, without waiting for the event loop to get round to it.
    repaint();
}

void CTranslationProgressDlg::OnShutdownCheck()
{
    m_bShutdown = m_shutdown->isChecked() ? 1 : 0;
    m_host.SetShutdownRequest(m_bShutdown);
}

void CTranslationProgressDlg::OnCancel()
{
    m_bCancelled = 1;
    m_host.SetShutdownRequest(FALSE);
    // Calls the base class by name: reject() is overridden to call OnCancel, so a plain reject()
    // would recurse without end.
    QDialog::reject();
}

void CTranslationProgressDlg::OnSysCommand(UINT command)
{
    // The low four bits are masked off, so 0xF022 still counts as SC_MINIMIZE (0xF020).
    const UINT cmd = command & 0xFFF0;
    if (cmd == SC_MINIMIZE) {
        m_host.MinimizeMainWindow();
        // Geometry and visibility are recorded before hide() changes them. The restore branch
        // shows the dialog again only if it was visible at this point.
        m_placement = saveGeometry();
        m_nShowCmd = isVisible() ? 1 : 0;
        hide();
        setEnabled(false);
    } else if (cmd == SC_MAXIMIZE || command == SC_RESTORE || command == SC_RESTORE + 1) {
        m_host.RestoreMainWindow();
        if (!m_placement.isEmpty())
            restoreGeometry(m_placement);
        // Undoes the disabling done on minimising, before the dialog is shown and activated.
        setEnabled(true);
        if (m_nShowCmd != 0) {
            showNormal();
            activateWindow();
        }
    }
}

void CTranslationProgressDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // The window manager's minimise button stands for the window menu's.
    if (windowState() & Qt::WindowMinimized) {
        // The minimised state is dropped first, so the geometry saved next is that of a normal
        // window. The state change this causes has no minimised flag and ends in this handler
        // without a second pass.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        OnSysCommand(SC_MINIMIZE);
    }
}

void CTranslationProgressDlg::UpdateControls()
{
    m_percent->setText(QStringFromCp1250(m_strPercent));
    m_remaining->setText(QStringFromCp1250(m_strRemaining));
    m_autoValue->setText(QStringFromCp1250(m_strAutoProfile));
    // setChecked does not emit clicked, so refreshing the box never writes the request back to the
    // host.
    m_shutdown->setChecked(m_bShutdown != 0);
}
