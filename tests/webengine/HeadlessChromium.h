// A headless Chromium started for a test, its DevTools endpoint on 127.0.0.1
// at a free port, with a fresh profile; stopped and its profile removed when
// the object goes. Also a minimal DevTools client for the test's own checks.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Gives tests a browser process and a small blocking DevTools client. HeadlessChromium owns the
// process and its profile folder from constructor to destructor, and a failed start shows only in
// Started(). DevToolsProbe makes each request wait in its own event loop until the answer with the
// same id arrives or a timer ends it, so a QCoreApplication has to exist first. Text, Number and
// MoveMouse all go through Call.
extern char** environ;

class HeadlessChromium {
public:
    // The browser program: $CHROMIUM, else the Debian package's; "" when absent.
    static std::string Program()
    {
        if (const char* env = std::getenv("CHROMIUM")) return env;
        for (const char* p : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
            if (::access(p, X_OK) == 0) return p;
        return {};
    }

    // Starts the browser on the page; Started() tells whether it came up.
    explicit HeadlessChromium(const std::string& url)
    {
        const std::string program = Program();
        if (program.empty()) return;
        m_port = FreePort();
        char folder[] = "/tmp/sk3_chromium_XXXXXX";
        if (!::mkdtemp(folder)) return;
        m_profile = folder;
        std::vector<std::string> args = {program,
                                         "--headless",
                                         "--no-sandbox",
                                         "--disable-gpu",
                                         "--disable-quic",
                                         "--no-first-run",
                                         "--disable-background-networking",
                                         "--disable-component-update",
                                         "--disable-sync",
                                         "--disable-extensions",
                                         "--disable-dev-shm-usage",
                                         "--user-data-dir=" + m_profile,
                                         "--remote-debugging-address=127.0.0.1",
                                         "--remote-debugging-port=" + std::to_string(m_port),
                                         "--window-size=1000,800",
                                         url};
        // argv points into the strings of args, which therefore must not change before the spawn;
        // the closing null marks the end of the list.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // posix_spawn returns an error number and may leave m_pid undefined, hence the reset to
        // -1.
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~HeadlessChromium()
    {
        // The check matters: kill with -1 would signal every process the user may signal.
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            for (int i = 0; i < 50; ++i) {
                // WNOHANG lets the loop look without blocking, and a match also reaps the child.
                // After 50 waits of 100 ms, about 5 seconds, SIGKILL follows.
                if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                    m_pid = -1;
                    break;
                }
                ::usleep(100 * 1000);
            }
            if (m_pid > 0) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, nullptr, 0);
            }
        }
        if (!m_profile.empty()) {
            // The folder goes only after the process has ended, since the browser writes into it.
            std::error_code ignored;
            std::filesystem::remove_all(m_profile, ignored);
        }
    }
    HeadlessChromium(const HeadlessChromium&) = delete;
    HeadlessChromium& operator=(const HeadlessChromium&) = delete;

    // True once the process is spawned; the DevTools port may not answer yet, so callers have to
    // wait for it.
    bool Started() const { return m_pid > 0; }
    int Port() const { return m_port; }

private:
    static int FreePort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0 here, which makes bind pick a free one; getsockname then reads it back.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        ::close(fd);
        return ntohs(a.sin_port);
    }

    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_profile;
};

// The test's own DevTools session to one page: script values and input events.
class DevToolsProbe {
public:
    explicit DevToolsProbe(const std::string& webSocketUrl)
    {
        QEventLoop loop;
        QObject::connect(&m_socket, &QWebSocket::connected, &loop, &QEventLoop::quit);
        // Ends the wait after 5 seconds without a connection, so the caller has to ask
        // Connected().
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        m_socket.open(QUrl(QString::fromStdString(webSocketUrl)));
        loop.exec();
    }
    bool Connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    // The JSON result of a call, or an empty object.
    QJsonObject Call(const QString& method, const QJsonObject& params)
    {
        const int id = ++m_id;
        QJsonObject answer;
        QEventLoop loop;
        auto c = QObject::connect(&m_socket, &QWebSocket::textMessageReceived, &loop, [&](const QString& text) {
            const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
            // Ids start at 1. An event has no id and reads as 0, so it never matches and the wait
            // goes on.
            if (o.value("id").toInt() != id) return;
            // An error answer has no result, which gives an empty object at once rather than after
            // the 10 second timer.
            answer = o.value("result").toObject();
            loop.quit();
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        const QJsonObject request{{"id", id}, {"method", method}, {"params", params}};
        m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)));
        loop.exec();
        // The handler refers to locals of this call and must be off the socket before they go.
        QObject::disconnect(c);
        return answer;
    }
    // The value of a script expression as text ("" for other values).
    QString Text(const QString& expression)
    {
        // The value sits two levels down: Call takes off the outer result, and
        // {"result":{"value":"John"}} is left to unwrap.
        const QJsonObject r = Call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}});
        return r.value("result").toObject().value("value").toString();
    }
    double Number(const QString& expression)
    {
        const QJsonObject r = Call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}});
        // A value that is not a number, or a failed call, reads as 0.
        return r.value("result").toObject().value("value").toDouble();
    }
    void MoveMouse(double x, double y)
    {
        Call("Input.dispatchMouseEvent", {{"type", "mouseMoved"}, {"x", x}, {"y", y}});
    }

private:
    QWebSocket m_socket;
    int m_id = 0;
};
