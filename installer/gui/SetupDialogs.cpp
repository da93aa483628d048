// The installer's small windows on Qt.
#include "SetupDialogs.h"

#include "CodePage.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace installer {

// Builds the installer's dialogs and turns what the user does in them into plain answers for the
// setup code. Text from the description passes through FromInf to become a Qt string. WindowPrompt
// picks the labels, makes a dialog on the stack and runs it through RunDialog, where a replaceable
// runner can answer instead of the user. ThreadPrompt offers the same interface to another thread:
// it hands each question to the user-interface thread and blocks until the answer is back, so that
// thread must keep handling events meanwhile.
QString FromInf(const std::string& text) { return QString::fromStdString(platform::ToUtf8(text)); }

namespace {

// When a runner is set, its return value stands in for the dialog's own result, so it has to
// return QDialog::Accepted for a yes where the caller checks the result.
int RunDialog(QDialog& dialog)
{
    auto& runner = WindowPrompt::Runner();
    return runner ? runner(dialog) : dialog.exec();
}

QFont DialogFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    return font;
}

} // namespace

// The function-local static is one runner for the whole process, handed out by reference so that
// callers can set or clear it.
std::function<int(QDialog&)>& WindowPrompt::Runner()
{
    static std::function<int(QDialog&)> runner;
    return runner;
}

// A missing entry and an empty one both give the fallback: with three answers, Answer(4, "Retry")
// returns "Retry". The callers here use 0 for yes, 1 no, 2 OK, 3 cancel and 4 retry.
std::string WindowPrompt::Answer(std::size_t i, const char* fallback) const
{
    return i < m_options.answers.size() && !m_options.answers[i].empty() ? m_options.answers[i] : fallback;
}

bool WindowPrompt::Ask(const std::string& caption, const std::string& text, const std::string& yes,
                       const std::string& no)
{
    QMessageBox box(QMessageBox::NoIcon, FromInf(caption), FromInf(text), QMessageBox::NoButton, m_owner);
    QAbstractButton* first = box.addButton(FromInf(yes), QMessageBox::AcceptRole);
    box.addButton(FromInf(no), QMessageBox::RejectRole);
    RunDialog(box);
    // The result of RunDialog is not used, because custom buttons are told apart by the clicked
    // button. Anything but a click on the first one, such as closing the box, is a no; a runner
    // has to click the button to answer yes.
    return box.clickedButton() == first;
}

bool WindowPrompt::AskRetry(const std::string& caption, const std::string& text)
{
    return Ask(caption, text, Answer(4, "Retry"), Answer(3, "Cancel"));
}

void WindowPrompt::ShowMessage(const std::string& caption, const std::string& text)
{
    if (text.empty())
        return;
    QMessageBox box(QMessageBox::NoIcon, FromInf(caption), FromInf(text), QMessageBox::NoButton, m_owner);
    box.addButton(FromInf(Answer(2, "OK")), QMessageBox::AcceptRole);
    RunDialog(box);
}

bool WindowPrompt::Confirm(const std::string& caption, const std::string& text)
{
    return Ask(caption, text, Answer(0, "Yes"), Answer(1, "No"));
}

bool WindowPrompt::ConfirmUninstall(const std::string& caption, const std::string& text, const std::string& ok,
                                    const std::string& cancel)
{
    // Labels given by the caller win; empty ones are filled from the answers, so both buttons have
    // a text.
    UninstallConfirmDialog dialog(m_owner, caption, text, ok.empty() ? Answer(2, "OK") : ok,
                                  cancel.empty() ? Answer(3, "Cancel") : cancel);
    return RunDialog(dialog) == QDialog::Accepted;
}

bool WindowPrompt::AcceptLicence(const std::string& title, const std::string& text, const std::string& accept,
                                 const std::string& decline, const std::string&)
{
    // An empty decline text is replaced here, so the licence asked this way has a refusing button.
    // LicenceDialog leaves that button out when it gets an empty text itself. The question
    // parameter is not used by this prompt.
    LicenceDialog dialog(m_owner, title, text, accept.empty() ? Answer(0, "Yes") : accept,
                         decline.empty() ? Answer(1, "No") : decline);
    return RunDialog(dialog) == QDialog::Accepted;
}

// Runs f on the thread that owns m_ui and returns its result. The lambda may capture locals by
// reference because the caller waits until it has run. The user-interface thread must not wait for
// the calling thread meanwhile, or both would hang.
template <class F> auto ThreadPrompt::OnUi(F f) -> decltype(f())
{
    // A blocking call queued to the caller's own thread would never return, so it is made
    // directly.
    if (QThread::currentThread() == m_ui->thread())
        return f();
    decltype(f()) result{};
    QMetaObject::invokeMethod(m_ui, [&] { result = f(); }, Qt::BlockingQueuedConnection);
    return result;
}

bool ThreadPrompt::AskRetry(const std::string& caption, const std::string& text)
{
    return OnUi([&] { return m_target.AskRetry(caption, text); });
}

void ThreadPrompt::ShowMessage(const std::string& caption, const std::string& text)
{
    // OnUi stores a result, which a void call does not have, so the lambda returns a dummy value.
    OnUi([&] {
        m_target.ShowMessage(caption, text);
        return true;
    });
}

bool ThreadPrompt::Confirm(const std::string& caption, const std::string& text)
{
    return OnUi([&] { return m_target.Confirm(caption, text); });
}

bool ThreadPrompt::ConfirmUninstall(const std::string& caption, const std::string& text, const std::string& ok,
                                    const std::string& cancel)
{
    return OnUi([&] { return m_target.ConfirmUninstall(caption, text, ok, cancel); });
}

bool ThreadPrompt::AcceptLicence(const std::string& title, const std::string& text, const std::string& accept,
                                 const std::string& decline, const std::string& question)
{
    return OnUi([&] { return m_target.AcceptLicence(title, text, accept, decline, question); });
}

LicenceDialog::LicenceDialog(QWidget* owner, const std::string& title, const std::string& text,
                             const std::string& accept, const std::string& decline)
    : QDialog(owner)
{
    setFont(DialogFont());
    setWindowTitle(FromInf(title));
    m_text = new QPlainTextEdit(this); // 94
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The licence is taken as UTF-8 as it stands, while the labels go through FromInf. Reading
    // from c_str() ends the text at the first null character.
    m_text->setPlainText(QString::fromUtf8(text.c_str()));
    m_accept = new QPushButton(FromInf(accept), this); // 1
    m_accept->setDefault(true);
    connect(m_accept, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_accept);
    // Without a decline text the dialog only shows the licence.
    if (!decline.empty()) {
        // Closing the window by other means also ends in Rejected, the same as this button.
        auto* refuse = new QPushButton(FromInf(decline), this); // 2
        connect(refuse, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(refuse);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    resize(520, 380);
}

UninstallConfirmDialog::UninstallConfirmDialog(QWidget* owner, const std::string& caption, const std::string& text,
                                               const std::string& ok, const std::string& cancel)
    : QDialog(owner)
{
    setFont(DialogFont());
    setWindowTitle(FromInf(caption));
    auto* label = new QLabel(FromInf(text), this); // 93
    label->setWordWrap(true);
    label->setMinimumWidth(240);
    m_ok = new QPushButton(FromInf(ok), this);
    auto* no = new QPushButton(FromInf(cancel), this);
    m_ok->setDefault(true);
    m_ok->setFocus();
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(label);
    layout->addSpacing(16);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 0, 16, 0);
    row->addWidget(m_ok);
    row->addStretch();
    row->addWidget(no);
    layout->addLayout(row);
}

UninstallProgressDialog::UninstallProgressDialog(const std::string& caption, const std::string& text)
{
    setFont(DialogFont());
    setWindowTitle(FromInf(caption));
    auto* label = new QLabel(FromInf(text), this); // 1001
    m_bar = new QProgressBar(this);                // 1000
    // A range of 0 to 0 would turn the bar into Qt's moving busy display; 0 to 1 shows an empty
    // bar until Reset.
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_bar);
    resize(320, 90);
}

// Starts the count again for a new total; zero or a negative total becomes 1, so the bar keeps a
// real range.
void UninstallProgressDialog::Reset(int totalSteps)
{
    m_count = 0;
    m_bar->setRange(0, totalSteps > 0 ? totalSteps : 1);
    m_bar->setValue(0);
    // The removal occupies the thread that paints this dialog, so pending events are handled here
    // and in Step to keep the bar moving.
    QApplication::processEvents();
}

void UninstallProgressDialog::Step()
{
    // More steps than announced leave the bar full: after Reset(3), a fourth Step counts 4 but
    // shows 3.
    m_bar->setValue(std::min(++m_count, m_bar->maximum()));
    QApplication::processEvents();
}

// Shows the dialog without a loop of its own and calls removal on the same thread, so Run returns
// when the removal is finished. The events handled in Reset and Step include the user's input.
void UninstallProgressDialog::Run(const std::function<void(IProgressTarget*)>& removal)
{
    show();
    QApplication::processEvents();
    removal(this);
    accept();
}

SplashWindow::SplashWindow(const std::string& text)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Setup"));
    auto* label = new QLabel(FromInf(text), this);
    label->setAlignment(Qt::AlignCenter);
    const QFontMetrics fm(label->font());
    QSize size = fm.size(0, label->text());
    // The label is at least 240 by 48 and the window adds 4 pixels on each side: a text of 300 by
    // 20 gives a label of 300 by 48 in a window of 308 by 56.
    size = size.expandedTo(QSize(240, 48));
    label->setGeometry(4, 4, size.width(), size.height());
    setFixedSize(size.width() + 8, size.height() + 8);
}

QCursor SetupCursor(int id)
{
    // Drawn here: a four-way arrow (normal), a pointing arrow (over a button),
    // an hourglass (busy), white with a black edge.
    QPixmap pixmap(32, 32);
    // A new pixmap has undefined contents; without this the area around the shape would not be
    // transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(0xf2, 0xc9, 0x4c));
    if (id == 101) {
        const QPointF arrow[] = {{16, 1}, {21, 7}, {18, 7}, {18, 14}, {25, 14}, {25, 11}, {31, 16}, {25, 21},
                                 {25, 18}, {18, 18}, {18, 25}, {21, 25}, {16, 31}, {11, 25}, {14, 25}, {14, 18},
                                 {7, 18}, {7, 21}, {1, 16}, {7, 11}, {7, 14}, {14, 14}, {14, 7}, {11, 7}};
        p.drawPolygon(arrow, 24);
        // The hot spot is the middle of the 32 by 32 picture, where the arrows cross.
        return QCursor(pixmap, 16, 16);
    }
    if (id == 102) {
        const QPointF arrow[] = {{1, 1}, {1, 22}, {7, 17}, {11, 26}, {15, 24}, {11, 16}, {18, 16}};
        p.drawPolygon(arrow, 7);
        // The hot spot is the arrow's tip, its first point.
        return QCursor(pixmap, 1, 1);
    }
    // Any id other than 101 and 102 ends up here, so an unknown one shows the busy cursor.
    const QPointF glass[] = {{6, 2}, {26, 2}, {26, 6}, {18, 16}, {26, 26}, {26, 30}, {6, 30}, {6, 26}, {14, 16},
                             {6, 6}};
    p.drawPolygon(glass, 10);
    return QCursor(pixmap, 16, 16);
}

} // namespace installer
