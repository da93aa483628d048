// The browser link's target list, script literals and window handles.
#if __has_include(<QWebSocket>)
#include "BrowserLink.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// A listener on 127.0.0.1 that answers one connection with a fixed head and
// then, when stream is set, keeps sending until the client goes away.
class FakeListener {
public:
    FakeListener(std::string reply, bool stream) : m_reply(std::move(reply)), m_stream(stream)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, so the system picks a free one at bind and
        // getsockname reads it back. No fixed port can then clash with another program.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        ::listen(m_fd, 4);
        // Started last, when the socket is listening and every member it uses has been
        // initialised.
        m_thread = std::thread([this] { Serve(); });
    }
    // On Linux the shutdown wakes a thread still waiting in accept. Without it, join would wait
    // for ever in a test whose client never connected.
    ~FakeListener()
    {
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_thread.join();
    }
    int Port() const { return m_port; }
    long long Sent() const { return m_sent; }

private:
    void Serve()
    {
        const int c = ::accept(m_fd, nullptr, nullptr);
        if (c < 0) return;
        // The request is read once and ignored; the reply is the same whatever was asked.
        char request[1024];
        (void)::recv(c, request, sizeof request, 0);
        ::send(c, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
        const std::string chunk(64 * 1024, ' ');
        while (m_stream) {
            // MSG_NOSIGNAL turns writing to a closed connection into an error result. Otherwise
            // SIGPIPE would end the whole test program when the client hangs up, which is the
            // normal end of this loop.
            const ssize_t n = ::send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (n <= 0) break;
            m_sent += n;
        }
        ::close(c);
    }
    std::string m_reply;
    bool m_stream;
    int m_fd = -1;
    int m_port = 0;
    // Written by the serving thread while the test reads it, hence atomic.
    std::atomic<long long> m_sent{0};
    std::thread m_thread;
};

QCoreApplication& App()
{
    // Static because QCoreApplication keeps a reference to argc for its whole life. The
    // application is also built once and shared, since only one may exist.
    static int argc = 0;
    static QCoreApplication app(argc, nullptr);
    return app;
}

TEST(BrowserLink, TargetListKeepsPagesOnly)
{
    const std::string json = R"([
      {"id":"A1","type":"page","url":"http://x/a.txt","title":"Strona","webSocketDebuggerUrl":"ws://127.0.0.1:9222/devtools/page/A1"},
      {"id":"W","type":"service_worker","url":"http://x/","webSocketDebuggerUrl":"ws://w"},
      {"id":"B","type":"page","url":"http://y/"}
    ])";
    // W is dropped for its type and B for having no debugger address, which leaves A1. Text that
    // is not JSON gives an empty list and no error.
    const std::vector<CBrowserTarget> targets = ParseTargetList(json, 9222);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].id, "A1");
    EXPECT_EQ(targets[0].url, u"http://x/a.txt");
    EXPECT_EQ(targets[0].title, u"Strona");
    EXPECT_TRUE(ParseTargetList("not json", 9222).empty());
}

TEST(BrowserLink, TargetListNamesOnlyTheGivenLocalPort)
{
    // A list that names another host must never make us open a socket there.
    struct Row { const char* name; const char* socket; bool kept; };
    const Row rows[] = {
        {"loopback_same_port", "ws://127.0.0.1:9222/devtools/page/A", true},
        {"localhost_same_port", "ws://localhost:9222/devtools/page/A", true},
        {"other_host", "ws://10.0.0.7:9222/devtools/page/A", false},
        {"other_name", "ws://example.org:9222/devtools/page/A", false},
        {"other_port", "ws://127.0.0.1:9333/devtools/page/A", false},
        {"no_port", "ws://127.0.0.1/devtools/page/A", false},
        {"secure_scheme", "wss://127.0.0.1:9222/devtools/page/A", false},
        {"user_info", "ws://x@127.0.0.1:9222/devtools/page/A", false},
        {"other_path", "ws://127.0.0.1:9222/evil", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string json = std::string(R"([{"id":"A","type":"page","url":"u","title":"t","webSocketDebuggerUrl":")") +
                                 row.socket + "\"}]";
        const std::vector<CBrowserTarget> targets = ParseTargetList(json, 9222);
        ASSERT_EQ(targets.size(), row.kept ? 1u : 0u);
        if (row.kept) {
            // The same text is expected for both kept rows, so an address given with localhost
            // comes out rewritten to 127.0.0.1.
            EXPECT_EQ(targets[0].webSocketUrl, "ws://127.0.0.1:9222/devtools/page/A");
        }
    }
}

TEST(BrowserLink, EndlessReplyIsCutOff)
{
    App();
    // A listener that streams without end once grew the process by gigabytes.
    FakeListener endless("HTTP/1.0 200 OK\r\n\r\n[", true);
    // The head names no Content-Length, so the body would end only when the connection closes, and
    // this listener does not close it first. The link has to stop by its own size limit.
    CBrowserLink link(endless.Port(), 20000);
    EXPECT_FALSE(link.IsAvailable());
    // Sent counts what the system accepted, including bytes still in socket buffers that the link
    // never read, so the bound leaves room above one message.
    EXPECT_LE(endless.Sent(), 4 * kMaxDevToolsMessage);
}

TEST(BrowserLink, ListReadAndForeignPortDropped)
{
    App();
    const std::string body =
        R"([{"id":"A","type":"page","url":"http://x/","title":"T","webSocketDebuggerUrl":"ws://127.0.0.1:)";
    // The port is only known after the listener is up; a list naming port 1 is read and dropped.
    const std::string list = body + "1/devtools/page/A\"}]";
    FakeListener once("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(list.size()) + "\r\n\r\n" + list, false);
    CBrowserLink link(once.Port(), 5000);
    // Available means that the list could be read, even if no page in it may be used. Hence a
    // count of 0 here, against -1 when no browser answers at all.
    EXPECT_TRUE(link.IsAvailable());
    EXPECT_EQ(link.GetCount(), 0);
}

TEST(BrowserLink, ScriptLiterals)
{
    struct Row { const char* name; std::u16string text; std::string literal; };
    // Quotes and backslashes get a backslash; the line feed and the Polish letter become
    // four-digit escapes, so these literals hold plain ASCII only.
    const Row rows[] = {
        {"plain", u"abc", "\"abc\""},
        {"quote_and_backslash", u"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line_break_and_polish", u"\n\u0142", "\"\\u000a\\u0142\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(JsStringLiteral(row.text), row.literal);
    }
}

TEST(BrowserLink, MarkersBackInTheFormThePageLogicWrote)
{
    struct Row { const char* name; std::u16string browser; std::u16string page; };
    // A browser returns tags in lower case with quoted ids. The markers go back to upper case:
    // SK000000012 and 000132723 lose their quotes, while 27075 keeps them. Only empty b elements
    // without an id, or with an id of these forms, are changed; real bold text and the id "x" stay
    // as they are.
    const Row rows[] = {
        {"frame_marker", u"<b id=\"SK000000012\"></b><p>x</p>", u"<B ID=SK000000012></B><p>x</p>"},
        {"word_markers", u"kot<b id=\"27075\"></b><b id=\"000132723\"></b>",
         u"kot<B ID=\"27075\"></B><B ID=000132723></B>"},
        {"word_without_key", u"a<b></b><b></b>", u"a<B></B><B></B>"},
        {"bold_text_untouched", u"<b>big</b> <b id=\"x\"></b>", u"<b>big</b> <b id=\"x\"></b>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NormalizeMarkup(row.browser), row.page);
    }
}

TEST(BrowserLink, HandlesStableAndDistinct)
{
    EXPECT_EQ(HandleForTarget("A1"), HandleForTarget("A1"));
    EXPECT_NE(HandleForTarget("A1"), HandleForTarget("A2"));
    // Even an empty id gets a real handle, so null stays free to mean no window.
    EXPECT_NE(HandleForTarget(""), nullptr);
}

TEST(BrowserLink, NoBrowserListening)
{
    App();
    // Port 1 stands for a browser that is not running: the connection fails, and GetItem must
    // answer null rather than index into a list that was never read.
    CBrowserLink link(1, 1000);
    EXPECT_FALSE(link.IsAvailable());
    EXPECT_EQ(link.GetCount(), -1);
    EXPECT_EQ(link.GetItem(0), nullptr);
}

}  // namespace
#endif
