// The global hot key end to end on a real X server: the test starts Xvfb and
// a second program holding selected text, gives that program the keyboard,
// presses Ctrl+T as a user would (XTest), and DV3 must come up with the text
// in a document. Skipped, with a message, where no X server can be started.
#include <csignal>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Dv3EndToEnd.h"

#include <QClipboard>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

// After the Qt headers: the X headers define names (None, Bool) they use.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// The names Qt's events use.
#undef KeyPress
#undef KeyRelease

namespace {

// What the other program does with the keyboard.
enum class OtherProgram {
    Editor,   // copies its selection on Ctrl+C
    Terminal, // takes Ctrl+C for itself; its selection is the primary one
};

const char* const kEditorText = "The weather is good today.";
const char* const kTerminalText = "My brother works in a bank.";

// The other program, in a child process: one window with its text selected;
// its window id goes to the pipe once it is shown.
[[noreturn]] void RunOtherProgram(OtherProgram kind, int pipe)
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int argc = 1;
    char name[] = "other-program";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QLineEdit edit;
    if (kind == OtherProgram::Editor) {
        edit.setText(QString::fromUtf8(kEditorText));
        edit.selectAll();
    } else {
        // A terminal: Ctrl+C goes to the program running in it, and what the
        // mouse marked is the primary selection.
        edit.setText(QStringLiteral("$ "));
        edit.setReadOnly(true);
        edit.setContextMenuPolicy(Qt::NoContextMenu);
        struct NoCopy : QObject {
            bool eventFilter(QObject*, QEvent* event) override
            {
                return event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
            }
        };
        static NoCopy filter;
        edit.installEventFilter(&filter);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(kTerminalText), QClipboard::Selection);
    }
    edit.resize(400, 40);
    edit.show();
    edit.activateWindow();
    QTimer::singleShot(300, [&] {
        const unsigned long id = edit.winId();
        (void)!write(pipe, &id, sizeof id);
        close(pipe);
    });
    app.exec();
    _exit(0);
}

// The test's own executable, started again with these variables, is the
// other program (a fresh process: a copy of one running Qt cannot start Qt again).
const bool g_runsAsOtherProgram = [] {
    const char* kind = std::getenv("DV3_HOTKEY_OTHER");
    const char* pipe = std::getenv("DV3_HOTKEY_PIPE");
    if (kind && pipe)
        RunOtherProgram(std::string(kind) == "terminal" ? OtherProgram::Terminal : OtherProgram::Editor,
                        std::atoi(pipe));
    return false;
}();

class HotKeyEndToEnd : public Dv3EndToEnd {
protected:
    static void SetUpTestSuite()
    {
        // The display first: the test's application must be made on it.
        for (int number = 70; number < 100 && s_display.empty(); ++number) {
            if (access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0)
                continue;
            const std::string name = ":" + std::to_string(number);
            const pid_t server = fork();
            if (server == 0) {
                prctl(PR_SET_PDEATHSIG, SIGTERM);
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, 1);
                dup2(null, 2);
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int i = 0; i < 100; ++i) {
                usleep(50000);
                int status = 0;
                if (waitpid(server, &status, WNOHANG) == server)
                    break; // it did not start (absent, or the number is taken)
                if (Display* display = XOpenDisplay(name.c_str())) {
                    XCloseDisplay(display);
                    s_display = name;
                    s_server = server;
                    break;
                }
            }
            if (s_display.empty() && waitpid(server, nullptr, WNOHANG) == 0) {
                kill(server, SIGTERM);
                waitpid(server, nullptr, 0);
            }
        }
        if (s_display.empty())
            return;
        setenv("DISPLAY", s_display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    static void TearDownTestSuite()
    {
        if (s_server > 0) {
            kill(s_server, SIGTERM);
            waitpid(s_server, nullptr, 0);
        }
    }
    void SetUp() override
    {
        if (s_display.empty())
            GTEST_SKIP() << "no X server could be started (is Xvfb installed?): the hot key is not tested";
        Dv3EndToEnd::SetUp();
        if (IsSkipped())
            return;
        StoreInt("HotKeyActive", 1);
        StoreInt("TranslateAfterHotkey", 1);
        StoreInt("AfterHotkey0NewDoc1Append", 0);
        m_x = XOpenDisplay(s_display.c_str());
        ASSERT_NE(m_x, nullptr);
    }
    void TearDown() override
    {
        if (m_other > 0) {
            kill(m_other, SIGTERM);
            waitpid(m_other, nullptr, 0);
        }
        if (m_x)
            XCloseDisplay(m_x);
        if (!s_display.empty())
            Dv3EndToEnd::TearDown();
    }

    // Starts the other program and gives it the keyboard.
    void StartOtherProgram(OtherProgram kind)
    {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        m_other = fork();
        if (m_other == 0) {
            close(fds[0]);
            setenv("DV3_HOTKEY_OTHER", kind == OtherProgram::Terminal ? "terminal" : "editor", 1);
            setenv("DV3_HOTKEY_PIPE", std::to_string(fds[1]).c_str(), 1);
            execl("/proc/self/exe", "other-program", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        unsigned long window = 0;
        // Its window id, once it is shown; DV3's events run meanwhile.
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        for (int i = 0; i < 200 && window == 0; ++i) {
            if (read(fds[0], &window, sizeof window) != static_cast<ssize_t>(sizeof window))
                window = 0;
            QTest::qWait(25);
        }
        close(fds[0]);
        ASSERT_NE(window, 0u) << "the other program did not show its window";
        XSetInputFocus(m_x, window, RevertToParent, CurrentTime);
        XSync(m_x, False);
        QTest::qWait(100);
    }

    // Ctrl+T as the keyboard gives it: Ctrl down, T down, T up, Ctrl up.
    void PressHotKey()
    {
        const KeyCode control = XKeysymToKeycode(m_x, XK_Control_L);
        const KeyCode t = XKeysymToKeycode(m_x, XK_t);
        XTestFakeKeyEvent(m_x, control, True, CurrentTime);
        XTestFakeKeyEvent(m_x, t, True, CurrentTime);
        XSync(m_x, False);
        QTest::qWait(60);
        XTestFakeKeyEvent(m_x, t, False, CurrentTime);
        XTestFakeKeyEvent(m_x, control, False, CurrentTime);
        XSync(m_x, False);
    }

    // The source text of the active document once one holds text (within the wait).
    QString WaitForDocumentText(int milliseconds)
    {
        for (int waited = 0; waited < milliseconds; waited += 50) {
            QTest::qWait(50);
            if (CChildFrame* frame = Frame().GetActiveChildFrame())
                if (!frame->GetSourcePane()->GetEdit().toPlainText().isEmpty() &&
                    !frame->GetTranslationPane()->GetEdit().toPlainText().isEmpty())
                    return frame->GetSourcePane()->GetEdit().toPlainText();
        }
        return QString();
    }

    static std::string s_display;
    static pid_t s_server;
    Display* m_x = nullptr;
    pid_t m_other = 0;
};

std::string HotKeyEndToEnd::s_display;
pid_t HotKeyEndToEnd::s_server = 0;

TEST_F(HotKeyEndToEnd, CtrlTCopiesTheOtherProgramsSelectionIntoANewDocumentAndTranslatesIt)
{
    Start();
    Frame().show();
    QTest::qWait(200);
    // No document with text yet.
    if (CChildFrame* frame = Frame().GetActiveChildFrame())
        frame->GetSourcePane()->GetEdit().clear();
    StartOtherProgram(OtherProgram::Editor);
    PressHotKey();
    const QString picked = WaitForDocumentText(4000);
    ASSERT_EQ(picked.toStdString(), std::string(kEditorText))
        << "the hot key did not bring the other program's selection into DV3";
    const QString translation = TranslationEdit().toPlainText();
    EXPECT_TRUE(translation.contains(QStringLiteral("Pogoda"))) << translation.toStdString();
}

TEST_F(HotKeyEndToEnd, ProgramThatKeepsCtrlCForItselfGivesItsPrimarySelection)
{
    Start();
    Frame().show();
    QTest::qWait(200);
    if (CChildFrame* frame = Frame().GetActiveChildFrame())
        frame->GetSourcePane()->GetEdit().clear();
    StartOtherProgram(OtherProgram::Terminal);
    PressHotKey();
    // The clipboard is waited for three seconds first.
    const QString picked = WaitForDocumentText(6000);
    ASSERT_EQ(picked.toStdString(), std::string(kTerminalText))
        << "the primary selection was not taken when nothing was copied";
    EXPECT_TRUE(TranslationEdit().toPlainText().contains(QStringLiteral("brat")));
}

} // namespace
