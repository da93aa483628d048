// The pop-up dictionary's outside services: without a display the click
// catching and the hot key say so once; the browser word is read only from
// a DevTools listener on 127.0.0.1 and only within bounded replies.
#if __has_include("PopupDictX11Services.h")
#include "BrowserWord.h"
#include "PopupDictX11Services.h"

#include "ScopedEnv.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QCoreApplication>
#include <QThread>

#ifdef POPUPDICT_HAVE_WEBSOCKETS
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>
#endif

#include <gtest/gtest.h>

#include <atomic>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace {

// A listening socket on 127.0.0.1 at a free port; -1 on failure.
int Listen(int& port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero from the value initialisation, so bind picks a free one and getsockname
    // has to report which it was.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 1) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return -1;
    // The kernel fills in the address in network byte order. On failure the caller's port keeps
    // its old value.
    port = ntohs(a.sin_port);
    return fd;
}

TEST(PopupDictServicesTest, WithoutADisplayEachServiceSaysSoOnce)
{
    TestApp();
    // This comes before the hook and the hot key are built, so neither of them ever sees a
    // display.
    ScopedEnv display("DISPLAY", nullptr);
    std::vector<QString> notes;
    auto note = [&](const QString& text) { notes.push_back(text); };
    int clicks = 0, presses = 0;
    CX11ClickHook hook([&] { ++clicks; }, note);
    CX11HotKey hotKey([&] { ++presses; }, note);
    EXPECT_FALSE(hook.IsAvailable());
    hook.setHookInfo(0, 1);
    // Two hook attempts and, below, two registrations give four failures but only two notes: each
    // service reports its first failure and then stays quiet.
    hook.setHook(nullptr);
    hook.setHook(nullptr);
    EXPECT_FALSE(hotKey.Register(33, "D"));
    EXPECT_FALSE(hotKey.Register(33, "F2"));
    // The two lines below index the vector, so a wrong count has to end the test here.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_TRUE(notes[0].contains("mouse")) << notes[0].toStdString();
    EXPECT_TRUE(notes[1].contains("hot key")) << notes[1].toStdString();
    // Neither counter can go down, so a sum of zero shows that neither callback ran.
    EXPECT_EQ(clicks + presses, 0);
    // Function keys count up from 0x70 for F1, so F3 is 0x70 + 2 = 0x72. A name that gives no key
    // yields 0.
    EXPECT_EQ(HotKeyVirtualKey("F3"), 0x72u);
    EXPECT_EQ(HotKeyVirtualKey("X"), 0u);
}

TEST(PopupDictServicesTest, BrowserWordNeedsALocalListenerWithBoundedReplies)
{
    TestApp();
    std::vector<QString> notes;
    auto note = [&](const QString& text) { notes.push_back(text); };

    // Nothing listening: the selection is used, and that is said once.
    int freePort = 0;
    // The socket is opened only to learn a port number that was free a moment ago. Once it is
    // closed, nothing answers there.
    const int closed = Listen(freePort);
    ASSERT_GE(closed, 0);
    ::close(closed);
    CDevToolsBrowserWord none(freePort, note);
    std::string word;
    EXPECT_EQ(none.WordAt(QPoint(10, 10), word), IBrowserWordSource::NotBrowser);
    EXPECT_EQ(none.WordAt(QPoint(10, 10), word), IBrowserWordSource::NotBrowser);
    // Both calls fell back to the selection, but only the first one added a note.
    EXPECT_EQ(notes.size(), 1u);

    // A listener that streams without end is cut off at the bound.
    int port = 0;
    const int flood = Listen(port);
    ASSERT_GE(flood, 0);
    // A plain counter is enough although the server thread writes it: this thread reads it only
    // after join.
    long long sent = 0;
    std::thread server([flood, &sent] {
        // The connection waits in the listen backlog, so it does not matter whether the thread or
        // the reader gets going first.
        const int c = ::accept(flood, nullptr, nullptr);
        if (c < 0)
            return;
        char request[512];
        (void)::recv(c, request, sizeof request, 0);
        // Without a Content-Length the body ends only when the connection closes. The reader can't
        // refuse it by its announced size and has to count what arrives.
        const std::string head = "HTTP/1.0 200 OK\r\n\r\n[";
        (void)::send(c, head.data(), head.size(), MSG_NOSIGNAL);
        const std::string chunk(64 * 1024, 'x');
        // Sixteen times the bound ends the loop even if the reader never stops, so the test fails
        // instead of hanging. The margin is wide because sent also counts bytes that are still in
        // socket buffers.
        while (sent < 16 * CDevToolsBrowserWord::kMaxReply) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error return. Without it
            // SIGPIPE would end the whole test program.
            const ssize_t n = ::send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += n;
        }
        ::close(c);
    });
    CDevToolsBrowserWord flooded(port, note);
    EXPECT_EQ(flooded.WordAt(QPoint(10, 10), word), IBrowserWordSource::NotBrowser);
    // The join makes the last value of sent visible here, and the listener is closed only when the
    // thread no longer uses it.
    server.join();
    ::close(flood);
    EXPECT_LT(sent, 16 * CDevToolsBrowserWord::kMaxReply) << "the reader stopped reading";

    // The word-picking script carries the point and asks for the word there.
    const std::string script = BrowserWordScript(120, 45);
    EXPECT_NE(script.find("(120,45)"), std::string::npos);
    EXPECT_NE(script.find("caretRangeFromPoint"), std::string::npos);
}

#ifdef POPUPDICT_HAVE_WEBSOCKETS
// A DevTools listener on 127.0.0.1 in a thread of its own: the target list
// over HTTP and one page's web socket, which answers every evaluation with
// the given word.
class FakeDevTools : public QObject
{
public:
    // The address goes into the target list as given and need not lead to this listener.
    explicit FakeDevTools(QString listTargetUrl) : m_listUrl(std::move(listTargetUrl)) {}
    // Must run in the thread the object lives in: the servers become its children and their
    // signals are handled by that thread's event loop.
    void Start()
    {
        m_tcp = new QTcpServer(this);
        m_tcp->listen(QHostAddress::LocalHost);
        m_ws = new QWebSocketServer(QStringLiteral("fake"), QWebSocketServer::NonSecureMode, this);
        connect(m_tcp, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* s = m_tcp->nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    // This handler stays connected after the socket has gone to the web socket
                    // server. Without the check it would go on inspecting bytes that are web
                    // socket frames.
                    if (s->property("ws").toBool())
                        return;
                    // The 14 characters are only peeked at, because a web socket handshake has to
                    // reach handleConnection with its request still unread.
                    if (s->peek(14) == "GET /json/list") {
                        s->readAll();
                        const QByteArray body = "[{\"type\":\"page\",\"id\":\"abc\",\"webSocketDebuggerUrl\":\"" +
                                                m_listUrl.toUtf8() + "\"}]";
                        // The reply gives no length, so closing the connection marks its end.
                        // disconnectFromHost sends what is still buffered before it closes.
                        s->write("HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\n" + body);
                        s->disconnectFromHost();
                    } else {
                        // Marked before the handover, so data arriving from then on is left to the
                        // web socket server.
                        s->setProperty("ws", true);
                        m_ws->handleConnection(s);
                    }
                });
            }
        });
        connect(m_ws, &QWebSocketServer::newConnection, this, [this] {
            QWebSocket* page = m_ws->nextPendingConnection();
            // Kept so that the test can check which page was asked for.
            path = page->requestUrl().path().toStdString();
            connect(page, &QWebSocket::textMessageReceived, this, [page](const QString&) {
                // The word ends in a space, while the test expects "house": trimming is the
                // client's work.
                page->sendTextMessage(QStringLiteral(
                    "{\"id\":1,\"result\":{\"result\":{\"type\":\"object\",\"value\":{\"hit\":true,\"word\":\"house \"}}}}"));
            });
        });
        // Set last, when both servers exist. It stays 0 if listening failed, and the test checks
        // for that.
        port = m_tcp->serverPort();
    }
    std::atomic<int> port{0};
    // Not atomic, so the test reads it only after the thread has ended.
    std::string path;

private:
    QString m_listUrl;
    QTcpServer* m_tcp = nullptr;
    QWebSocketServer* m_ws = nullptr;
};

TEST(PopupDictServicesTest, BrowserWordComesFromThePageOnTheGivenPortOnly)
{
    TestApp();
    QThread thread;
    // The list names another host; the page is still asked on 127.0.0.1.
    FakeDevTools devTools(QStringLiteral("ws://203.0.113.9:9/devtools/page/abc"));
    devTools.moveToThread(&thread);
    thread.start();
    // The blocking call returns only when Start has finished, so the port is set by the next line.
    // It would deadlock if the object still lived in the calling thread.
    QMetaObject::invokeMethod(&devTools, [&devTools] { devTools.Start(); }, Qt::BlockingQueuedConnection);
    ASSERT_GT(devTools.port.load(), 0);
    CDevToolsBrowserWord browser(devTools.port.load());
    std::string word;
    EXPECT_EQ(browser.WordAt(QPoint(100, 200), word), IBrowserWordSource::Found);
    EXPECT_EQ(word, "house");
    // An object can only be moved away by the thread it lives in, so this runs there. Afterwards
    // the object and its child servers can be destroyed in the main thread, once the other thread
    // is gone.
    QMetaObject::invokeMethod(&devTools, [&devTools] { devTools.moveToThread(QCoreApplication::instance()->thread()); },
                              Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    // The path comes from the listed address, while the host and port in that address were not
    // used.
    EXPECT_EQ(devTools.path, "/devtools/page/abc");
}
#endif

} // namespace

#endif
