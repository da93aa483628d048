// The patcher's windows: main dialog, info and progress panels, and the
// marshalling of the worker's calls onto the window thread.
#include "PatcherDlg.h"

#include "PatcherSystem.h"
#include "StringTable.h"

#include "CodePage.h"

#include <QCloseEvent>
#include <QLabel>
#include <QAbstractButton>
#include <QMessageBox>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>

#include <chrono>
#include <system_error>

namespace {

// Dialog units of the 8-point dialog font, in pixels.
int Dx(int units) { return units * 3 / 2; }
// Integer division drops the fraction: the panel height of 76 units gives 76 * 13 / 8 = 123
// pixels, not 123.5.
int Dy(int units) { return units * 13 / 8; }

// Position and size are in dialog units, and the position counts from the parent's top left
// corner. Each of the four values is rounded down on its own.
void Place(QWidget* w, int x, int y, int cx, int cy)
{
    w->setGeometry(Dx(x), Dy(y), Dx(cx), Dy(cy));
}

} // namespace

CPatchInfoDlg::CPatchInfoDlg(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    Place(this, 7, 14, 263, 76);
    m_text = new QLabel(this);
    // The object name is the control id in decimal, here "1007", so findChild can reach the label
    // by its id.
    m_text->setObjectName(QString::number(IdInfoText));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(m_text, 7, 7, 249, 62);
}

void CPatchInfoDlg::SetText(const std::string& cp1250Text)
{
    m_text->setText(CPatcherDlg::FromText(cp1250Text));
}

QString CPatchInfoDlg::Text() const
{
    return m_text->text();
}

CPatchProgressDlg::CPatchProgressDlg(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    // Same rectangle as the info panel, so the two cover each other and only one should be visible
    // at a time.
    Place(this, 7, 14, 263, 76);
    m_file = new QProgressBar(this);
    m_file->setObjectName(QString::number(IdFileBar));
    Place(m_file, 7, 35, 249, 9);
    m_overall = new QProgressBar(this);
    m_overall->setObjectName(QString::number(IdOverallBar));
    Place(m_overall, 7, 54, 249, 9);
    for (QProgressBar* b : {m_file, m_overall}) {
        b->setRange(1, 100);
        // 0 is one below the minimum of the range, the state in which a QProgressBar counts as not
        // started, so both bars begin empty.
        b->setValue(0);
        b->setTextVisible(false);
    }
    m_status = new QLabel(this);
    m_status->setObjectName(QString::number(IdStatusText));
    Place(m_status, 7, 7, 249, 8);
    m_fileName = new QLabel(this);
    m_fileName->setObjectName(QString::number(IdFileNameText));
    Place(m_fileName, 7, 23, 249, 8);
}

void CPatchProgressDlg::SetProgress(int overall, int file, const QString& fileName, const QString& status)
{
    m_overall->setValue(overall);
    m_file->setValue(file);
    m_fileName->setText(fileName);
    m_status->setText(status);
    // Paints at once instead of waiting for the event loop to get to a paint event.
    repaint();
}

CPatcherDlg::CPatcherDlg(const UpdateSettings& settings, QWidget* parent) : QDialog(parent), m_settings(settings)
{
    setFixedSize(Dx(279), Dy(135));
    m_updateButton = new QPushButton(this);
    m_updateButton->setObjectName(QString::number(IdUpdateButton));
    m_updateButton->setDefault(true);
    Place(m_updateButton, 215, 107, 50, 14);
    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(QString::number(IdCloseButton));
    Place(m_closeButton, 161, 107, 50, 14);
    connect(m_updateButton, &QPushButton::clicked, this, [this] { OnUpdate(); });
    // Goes through reject(), so the button obeys the same check for a running worker as the Escape
    // key.
    connect(m_closeButton, &QPushButton::clicked, this, [this] { reject(); });
}

CPatcherDlg::~CPatcherDlg()
{
    // Destroying a std::thread that is still joinable ends the program, so the worker is joined
    // before the members go.
    WaitForWorker();
}

QString CPatcherDlg::FromText(const std::string& cp1250Text)
{
    // QString::fromStdString expects UTF-8, hence the conversion from code page 1250 first.
    return QString::fromStdString(platform::ToUtf8(cp1250Text));
}

void CPatcherDlg::OnInitDialog()
{
    m_info = new CPatchInfoDlg(this);
    m_info->SetText(FormatKey("&IDS_INFO_BEGIN&", kProductEdition));
    m_info->show();
    m_closeButton->setText(FromText(LookupString("&IDS_BTN_CLOSE&")));
    m_updateButton->setText(FromText(LookupString("&IDS_BTN_UPDATE&")));
    setWindowTitle(FromText(FormatTwoStrings(LookupString("&IDS_UPDATE_TITLE_NO_VER&"), kProductName, kTargetEdition)));
    // When this fails the dialog ends with -1 before a forced update could start.
    if (!InitSecurityApi(this)) {
        done(-1);
        return;
    }
    if (m_force)
        OnUpdate();
}

void CPatcherDlg::OnUpdate()
{
    if (m_running)
        return;
    // With m_force set the left side is false and no question is shown. Otherwise any answer but
    // Yes leaves the dialog as it was.
    if (!m_force
        && ShowBoxNow(LookupString("&IDS_UPDATE&"), FormatKey("&IDS_TITLE&", kProductName), ButtonsYesNo, IconQuestion)
               != AnswerYes)
        return;
    m_info->hide();
    m_updateButton->setEnabled(false);
    m_closeButton->setEnabled(false);
    m_progress = new CPatchProgressDlg(this);
    m_progress->show();
    // A worker from an earlier skipped run has finished but may still be joinable, and assigning a
    // new thread over a joinable one ends the program.
    WaitForWorker();
    // Set before the thread starts, so that closing is already refused when the worker makes its
    // first call.
    m_running = true;
    try {
        m_worker = std::thread([this] { UpdateThreadProc(*this, m_settings); });
    } catch (const std::system_error&) {
        // No worker exists to post an outcome here, so the flag is cleared and OnUpdateDone is
        // called directly to bring back the info panel and the close button.
        m_running = false;
        ShowBoxNow(LookupString("&IDS_ERR_FATAL_ERROR&"), FormatKey("&IDS_TITLE&", kProductName), ButtonsOk,
                   IconWarning);
        OnUpdateDone(OutcomeFailed);
    }
}

void CPatcherDlg::OnUpdateDone(int outcome)
{
    m_running = false;
    switch (outcome) {
    // The only outcome that enables the update button again, so the user can try once more.
    case OutcomeSkipped:
        m_info->SetText(FormatKey("&IDS_INFO_SKIP&", kProductEdition));
        m_updateButton->setEnabled(true);
        m_closeButton->setEnabled(true);
        break;
    case OutcomeUpdated:
        m_info->SetText(FormatKey("&IDS_INFO_SUCCES&", kProductEdition));
        m_updateButton->setEnabled(false);
        m_closeButton->setEnabled(true);
        break;
    case OutcomeFailed:
        m_info->SetText(FormatKey("&IDS_INFO_FAILED&", kProductEdition));
        m_updateButton->setEnabled(false);
        m_closeButton->setEnabled(true);
        break;
    default:
        break;
    }
    delete m_progress;
    // Progress calls that are delivered later test this pointer, so it must be null once the panel
    // is deleted.
    m_progress = nullptr;
    m_info->show();
}

void CPatcherDlg::WaitForWorker()
{
    // False when no worker was started or it was already joined, so repeated calls return at once.
    // Otherwise the calling thread blocks until the worker ends.
    if (m_worker.joinable())
        m_worker.join();
}

int CPatcherDlg::ShowBoxNow(const std::string& text, const std::string& caption, Buttons buttons, Icon icon)
{
    // A replacement answers in place of the real box, and its value is returned unchanged.
    if (showBox)
        return showBox(text, caption, buttons, icon);
    QMessageBox box(this);
    box.setWindowTitle(FromText(caption));
    box.setText(FromText(text));
    box.setIcon(icon == IconInformation ? QMessageBox::Information
                : icon == IconWarning   ? QMessageBox::Warning
                : icon == IconQuestion  ? QMessageBox::Question
                                        : QMessageBox::Critical);
    if (buttons == ButtonsRetryCancel)
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
    else if (buttons == ButtonsYesNo)
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    else
        box.setStandardButtons(QMessageBox::Ok);
    // The buttons in the language of the string table.
    const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
        {QMessageBox::Yes, "&IDS_BTN_YES&"},     {QMessageBox::No, "&IDS_BTN_NO&"},
        {QMessageBox::Ok, "&IDS_BTN_OK&"},       {QMessageBox::Retry, "&IDS_BTN_RETRY&"},
        {QMessageBox::Cancel, "&IDS_BTN_CANCEL&"},
    };
    for (const auto& [id, key] : texts)
        if (QAbstractButton* button = box.button(id))
            button->setText(FromText(LookupString(key)));
    switch (box.exec()) {
    case QMessageBox::Retry: return AnswerRetry;
    case QMessageBox::Yes: return AnswerYes;
    case QMessageBox::No: return AnswerNo;
    case QMessageBox::Ok: return AnswerOk;
    default: return AnswerCancel;
    }
}

int CPatcherDlg::MessageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon)
{
    int answer = AnswerCancel;
    // The worker waits until the window thread has run the lambda, which is why it may capture the
    // arguments and the answer by reference. Called from the window thread itself, this would
    // deadlock.
    QMetaObject::invokeMethod(
        this, [&] { answer = ShowBoxNow(text, caption, buttons, icon); }, Qt::BlockingQueuedConnection);
    return answer;
}

void CPatcherDlg::Progress(int overall, int file, const char* fileName, const char* status)
{
    // The texts are copied into QStrings here because the call is queued and the caller's pointers
    // may no longer be valid when it runs. Null becomes an empty text.
    const QString name = fileName ? FromText(fileName) : QString();
    const QString text = status ? FromText(status) : QString();
    QMetaObject::invokeMethod(
        this,
        [this, overall, file, name, text] {
            // Tested on the window thread when the call is delivered, since the panel exists only
            // between OnUpdate and OnUpdateDone.
            if (m_progress)
                m_progress->SetProgress(overall, file, name, text);
        },
        Qt::QueuedConnection);
}

void CPatcherDlg::PostOutcome(int outcome)
{
    // Queued without waiting, so the worker can return while the window thread handles the
    // outcome. Calls queued to the same object arrive in order, so earlier progress is shown
    // first.
    QMetaObject::invokeMethod(this, [this, outcome] { OnUpdateDone(outcome); }, Qt::QueuedConnection);
}

void CPatcherDlg::Sleep(int milliseconds)
{
    // Blocks only the calling worker thread; the window keeps handling events.
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The dialog is not closed while the worker runs: the worker still uses the
// string table and the pack that closing would release.
void CPatcherDlg::closeEvent(QCloseEvent* event)
{
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void CPatcherDlg::reject()
{
    // Escape and the close button arrive here without passing closeEvent, so the running worker
    // has to be checked in both places.
    if (!m_running)
        QDialog::reject();
}
