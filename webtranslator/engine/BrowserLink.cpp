// DevTools protocol client: target list over HTTP, script evaluation over a
// web socket per page, the page document operations as script expressions.
#include "BrowserLink.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QRegularExpression>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <cstdio>

// Anything that is not a JSON array gives an empty list, the same as a browser with no pages.
// Entries are dropped one by one, so one unusable target doesn't hide the others, and the order of
// the list is kept because CBrowserLink addresses pages by index.
std::vector<CBrowserTarget> ParseTargetList(const std::string& json, int port)
{
    std::vector<CBrowserTarget> out;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json));
    if (!doc.isArray()) return out;
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        if (o.value("type").toString() != "page" || o.value("id").toString().isEmpty()) continue;
        CBrowserTarget t;
        t.id = o.value("id").toString().toStdString();
        t.url = o.value("url").toString().toStdU16String();
        t.title = o.value("title").toString().toStdU16String();
        // Only the browser we were pointed at: a list naming another host or
        // port must not make us connect there.
        const QUrl socket(o.value("webSocketDebuggerUrl").toString());
        // QUrl::port() gives -1 when the address names no port, so such an entry is dropped here
        // too.
        if (!socket.isValid() || socket.scheme() != "ws" || socket.port() != port) continue;
        if (socket.host() != "127.0.0.1" && socket.host() != "localhost") continue;
        if (!socket.userInfo().isEmpty() || !socket.path().startsWith("/devtools/")) continue;
        QUrl local(socket);
        // The host is written as the number even when the list said localhost, so the web socket
        // goes to the same address that HttpGet used and no name lookup is involved.
        local.setHost("127.0.0.1");
        t.webSocketUrl = local.toString().toStdString();
        out.push_back(std::move(t));
    }
    return out;
}

std::string JsStringLiteral(const std::u16string& text)
{
    std::string out = "\"";
    for (char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // An escape takes six characters and the closing zero, which fits in eight.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    return out + "\"";
}

// Nine digits, with or without the SK prefix, lose their quotes; one to eight digits keep them.
// The digit counts don't overlap, so no marker can match two patterns and the order of the
// replacements doesn't matter. Markup that matches none of the patterns passes unchanged.
std::u16string NormalizeMarkup(const std::u16string& html)
{
    // The browser writes tags in small letters with quoted attributes; the
    // page logic finds its frame and word markers in the form it wrote them.
    static const QRegularExpression frame(QStringLiteral("<b id=\"(SK\\d{9})\"></b>"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression meaning(QStringLiteral("<b id=\"(\\d{9})\"></b>"));
    static const QRegularExpression key(QStringLiteral("<b id=\"(\\d{1,8})\"></b>"));
    static const QRegularExpression empty(QStringLiteral("<b></b>"));
    QString text = QString::fromStdU16String(html);
    text.replace(frame, QStringLiteral("<B ID=\\1></B>"));
    text.replace(meaning, QStringLiteral("<B ID=\\1></B>"));
    text.replace(key, QStringLiteral("<B ID=\"\\1\"></B>"));
    text.replace(empty, QStringLiteral("<B></B>"));
    return text.toStdU16String();
}

// Hashes the target id byte by byte, so the same page gets the same handle in every list that is
// fetched. The handle is only a number to compare; it belongs to no window of the system and must
// not be passed to window calls.
HWND HandleForTarget(const std::string& id)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : id) h = (h ^ c) * 1099511628211ull;
    // A zero hash would read as a null handle.
    if (h == 0) h = 1;
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(h));
}

// One web socket to a page; evaluations wait for their answer.
class CDevToolsSession {
public:
    CDevToolsSession(const std::string& url, int timeoutMs) : m_url(url), m_timeoutMs(timeoutMs)
    {
        // Both limits are needed: a message can arrive in several frames, and the page decides how
        // long its markup is.
        m_socket.setMaxAllowedIncomingMessageSize(static_cast<quint64>(kMaxDevToolsMessage));
        m_socket.setMaxAllowedIncomingFrameSize(static_cast<quint64>(kMaxDevToolsMessage));
    }

    // The value of the expression, or false when it failed or threw.
    bool Evaluate(const std::string& expression, QJsonValue& value)
    {
        if (!Open()) return false;
        // The number ties an answer to its request. If request 3 timed out and its answer comes
        // while request 4 waits, the handler sees 3, ignores it and keeps waiting.
        const int id = ++m_nextId;
        // With returnByValue the browser sends the value itself as JSON rather than a reference to
        // an object in the page.
        QJsonObject params{{"expression", QString::fromStdString(expression)}, {"returnByValue", true}};
        QJsonObject request{{"id", id}, {"method", "Runtime.evaluate"}, {"params", params}};
        QJsonObject answer;
        bool got = false;
        // A local event loop makes the call look synchronous, but other events of this thread are
        // still handled while it runs, so callers can be re-entered before Evaluate returns.
        QEventLoop loop;
        auto connection = QObject::connect(&m_socket, &QWebSocket::textMessageReceived, &loop, [&](const QString& text) {
            const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
            if (o.value("id").toInt() != id) return;
            answer = o;
            got = true;
            loop.quit();
        });
        QTimer::singleShot(m_timeoutMs, &loop, &QEventLoop::quit);
        m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)));
        loop.exec();
        // The handler captures local variables by reference, so it must be gone before they are.
        QObject::disconnect(connection);
        if (!got) return false;
        const QJsonObject result = answer.value("result").toObject();
        // A script that threw still gets a regular answer; only this member tells it from a
        // success.
        if (result.contains("exceptionDetails")) return false;
        value = result.value("result").toObject().value("value");
        return true;
    }

private:
    // Connects on first use and again after the connection was lost, so a session can be created
    // without any traffic. Connecting has its own timeout, so one Evaluate can take up to about
    // twice m_timeoutMs.
    bool Open()
    {
        if (m_socket.state() == QAbstractSocket::ConnectedState) return true;
        QEventLoop loop;
        QObject::connect(&m_socket, &QWebSocket::connected, &loop, &QEventLoop::quit);
        QObject::connect(&m_socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
        QTimer::singleShot(m_timeoutMs, &loop, &QEventLoop::quit);
        m_socket.open(QUrl(QString::fromStdString(m_url)));
        loop.exec();
        // The loop ends on success, disconnection or timeout alike; the socket state tells which
        // it was.
        return m_socket.state() == QAbstractSocket::ConnectedState;
    }

    std::string m_url;
    int m_timeoutMs;
    int m_nextId = 0;
    QWebSocket m_socket;
};

namespace {

// The page's document ("document") or a frame's ("window.frames[i].document").
class CLinkDocument : public IPageDocument {
public:
    CLinkDocument(std::shared_ptr<CDevToolsSession> session, std::string path, bool top)
        : m_session(std::move(session)), m_path(std::move(path)), m_top(top) {}

    bool HasBody() override { return Bool("!!(" + m_path + ".body)"); }
    bool GetBodyHtml(std::u16string& html) override
    {
        if (!Text(m_path + ".body.innerHTML", html)) return false;
        html = NormalizeMarkup(html);
        return true;
    }
    bool GetBodyText(std::u16string& text) override { return Text(m_path + ".body.innerText", text); }
    bool PutBodyHtml(const std::u16string& html) override
    {
        // The comma expression makes the result true instead of the assigned markup, which would
        // otherwise be sent back whole.
        return Bool("(" + m_path + ".body.innerHTML = " + JsStringLiteral(html) + ", true)");
    }
    // Page text reaches the browser as Unicode; there is no character set to set.
    bool PutCharset(const std::u16string&) override { return true; }
    // Finds the text node under the mouse and widens from the caret to white space on both sides:
    // in "Hello world" with the caret at 8, the word runs from 6 to 11. Bold elements are taken
    // only when the word ends its text node. The place is kept in the page as __skWord for
    // ReplaceWordAtCursor. Without a reported mouse position, or over white space or no text, the
    // script gives null and the method returns false.
    bool GetWordHtmlAtCursor(std::u16string& html) override
    {
        // The word under the last mouse position the page reported, with the
        // up to two empty bold elements right after it.
        const std::string script =
            "(function(d){var w=d.defaultView,m=w.__skMouse;if(!m||!d.caretRangeFromPoint)return null;"
            "var r=d.caretRangeFromPoint(m[0],m[1]);if(!r)return null;var n=r.startContainer;"
            "if(n.nodeType!==3)return null;var t=n.data,o=r.startOffset,ws=/\\s/;var b=o,e=o;"
            "while(b>0&&!ws.test(t[b-1]))b--;while(e<t.length&&!ws.test(t[e]))e++;if(b===e)return null;"
            "var parts=[t.substring(b,e).replace(/&/g,'&amp;').replace(/</g,'&lt;')],last=null;"
            "if(e===t.length){var s=n.nextSibling;for(var k=0;k<2&&s&&s.nodeType===1&&s.tagName==='B'&&"
            "!s.firstChild;k++){parts.push(s.outerHTML);last=s;s=s.nextSibling;}}"
            "w.__skWord={node:n,b:b,e:e,last:last};return parts.join('');})(" + m_path + ")";
        if (!Text(script, html)) return false;
        // Only the returned copy is rewritten; the place kept in the page refers to its nodes, not
        // to this text.
        html = NormalizeMarkup(html);
        return true;
    }
    // Needs a successful GetWordHtmlAtCursor before it, and uses up the place that call stored, so
    // a second replacement without a new lookup returns false. It also returns false when the text
    // node has left the document. The range covers the bold elements found after the word, so old
    // markers go together with the word.
    bool ReplaceWordAtCursor(const std::u16string& html) override
    {
        return Bool("(function(d,h){var w=d.defaultView,x=w.__skWord;if(!x||!x.node.parentNode)return false;"
                    "var r=d.createRange();r.setStart(x.node,x.b);if(x.last)r.setEndAfter(x.last);"
                    "else r.setEnd(x.node,x.e);var f=r.createContextualFragment(h);r.deleteContents();"
                    "r.insertNode(f);w.__skWord=null;return true;})(" + m_path + "," + JsStringLiteral(html) + ")");
    }
    // Lets the page remember where the mouse is, for the word change.
    void WatchMouse()
    {
        QJsonValue ignored;
        // The __skWatch flag on the page's window keeps repeated GetDocument calls from adding a
        // listener each time. The listener is registered for the capture phase, so it runs before
        // handlers on the elements below.
        m_session->Evaluate("(function(d){var w=d.defaultView;if(!w.__skWatch){w.__skWatch=1;"
                            "d.addEventListener('mousemove',function(e){w.__skMouse=[e.clientX,e.clientY];},true);}"
                            "return true;})(" + m_path + ")",
                            ignored);
    }
    int GetFrameCount() override
    {
        // Only the top document lists frames; a frame reports none, so frames inside frames are
        // not walked. -1 means that the page gave no count, which is different from a page with 0
        // frames.
        if (!m_top) return 0;
        QJsonValue v;
        if (!m_session->Evaluate("window.frames.length", v) || !v.isDouble()) return -1;
        return v.toInt();
    }
    std::shared_ptr<IPageDocument> GetFrameDocument(int i) override
    {
        const std::string path = "window.frames[" + std::to_string(i) + "].document";
        // A frame of another origin cannot be read and is skipped.
        if (!Bool("(function(){try{return !!" + path + ".body}catch(e){return false}})()")) return nullptr;
        // The frame shares the session of its page, because its path starts at the top window and
        // is evaluated there.
        return std::make_shared<CLinkDocument>(m_session, path, false);
    }

private:
    bool Bool(const std::string& expression)
    {
        QJsonValue v;
        // A failed evaluation and a false value look the same to the caller.
        return m_session->Evaluate(expression, v) && v.toBool();
    }
    bool Text(const std::string& expression, std::u16string& out)
    {
        QJsonValue v;
        // A script that returns null lands here as well, which is how the word lookup reports that
        // it found nothing.
        if (!m_session->Evaluate(expression, v) || !v.isString()) return false;
        out = v.toString().toStdU16String();
        return true;
    }

    std::shared_ptr<CDevToolsSession> m_session;
    // A script expression, not a reference to a document: it is evaluated anew in each call, so
    // after a navigation the same object works on the new page.
    std::string m_path;
    bool m_top;
};

class CLinkWindow : public IBrowserWindow {
public:
    CLinkWindow(const CBrowserTarget& target, int timeoutMs)
        : m_target(target), m_session(std::make_shared<CDevToolsSession>(target.webSocketUrl, timeoutMs)) {}
    bool GetHandle(HWND& window) override
    {
        window = HandleForTarget(m_target.id);
        return true;
    }
    // Address and title come from the target list as it was fetched; they don't follow later
    // navigation.
    bool GetLocationUrl(std::u16string& url) override { url = m_target.url; return true; }
    bool GetLocationName(std::u16string& title) override { title = m_target.title; return true; }
    std::shared_ptr<IPageDocument> GetDocument() override
    {
        auto document = std::make_shared<CLinkDocument>(m_session, "document", true);
        document->WatchMouse();
        return document;
    }

private:
    CBrowserTarget m_target;
    std::shared_ptr<CDevToolsSession> m_session;
};

// Returns the body, with ok set only when a reply with a complete header was received. An empty
// body with ok true is therefore a valid result. The status code is not looked at.
std::string HttpGet(int port, const std::string& path, int timeoutMs, bool& ok)
{
    ok = false;
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", static_cast<quint16>(port));
    if (!socket.waitForConnected(timeoutMs)) return {};
    socket.write(QByteArray::fromStdString("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nConnection: close\r\n\r\n"));
    // One deadline for the whole reply and a bound on its size: a listener
    // that keeps streaming is cut off instead of filling the memory. The
    // reply ends when the peer closes or when its Content-Length is in.
    QByteArray reply;
    QElapsedTimer clock;
    clock.start();
    // True once the header is complete and as many body bytes as Content-Length announces are in.
    // Without a usable length it stays false, and the reply then ends when the peer closes.
    auto complete = [&reply] {
        const qsizetype head = reply.indexOf("\r\n\r\n");
        if (head < 0) return false;
        const QByteArray header = reply.left(head).toLower();
        const qsizetype at = header.indexOf("\r\ncontent-length:");
        if (at < 0) return false;
        const qsizetype end = header.indexOf("\r\n", at + 2);
        bool number = false;
        // 17 is the length of the line break plus "content-length:". When this is the last header
        // line, no line break follows it and the rest of the header is taken.
        const qint64 length = header.mid(at + 17, end < 0 ? -1 : end - at - 17).trimmed().toLongLong(&number);
        return number && reply.size() - head - 4 >= length;
    };
    bool closed = false;
    while (!complete()) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0) return {};
        if (!socket.waitForReadyRead(static_cast<int>(left))) {
            closed = socket.state() != QAbstractSocket::ConnectedState;
            // Reading one byte past the limit is what lets the size check tell a reply that is too
            // long from one that just fits.
            reply += socket.read(kMaxDevToolsMessage + 1 - reply.size());
            if (!closed) return {};
            break;
        }
        reply += socket.read(kMaxDevToolsMessage + 1 - reply.size());
        if (reply.size() > kMaxDevToolsMessage) return {};
    }
    if (reply.size() > kMaxDevToolsMessage) return {};
    const qsizetype body = reply.indexOf("\r\n\r\n");
    if (body < 0) return {};
    ok = true;
    return reply.mid(body + 4).toStdString();
}

}  // namespace

// Blocks until the list is fetched or the timeout ends it. Availability depends on the HTTP reply
// alone, so a browser that answers with no usable page is available with a count of 0.
CBrowserLink::CBrowserLink(int port, int timeoutMs) : m_timeoutMs(timeoutMs)
{
    bool ok = false;
    const std::string list = HttpGet(port, "/json/list", timeoutMs, ok);
    m_available = ok;
    if (ok) m_targets = ParseTargetList(list, port);
}

// Takes a list that was fetched before; Run uses it to look for the front page without asking for
// the list again.
CBrowserLink::CBrowserLink(std::vector<CBrowserTarget> targets, bool available, int timeoutMs)
    : m_targets(std::move(targets)), m_timeoutMs(timeoutMs), m_available(available)
{
}

CBrowserLink::~CBrowserLink() = default;

// Returns the index of the focused page, else of the first visible one, else 0; -1 only for an
// empty list. Each page is asked over a connection of its own, so pages that don't answer add
// their timeouts up.
int CBrowserLink::FrontPage()
{
    if (m_targets.empty()) return -1;
    int visible = -1;
    for (size_t i = 0; i < m_targets.size(); ++i) {
        CDevToolsSession session(m_targets[i].webSocketUrl, m_timeoutMs);
        QJsonValue v;
        if (!session.Evaluate("document.hasFocus() ? 2 : (document.visibilityState === 'visible' ? 1 : 0)", v)) continue;
        if (v.toInt() == 2) return static_cast<int>(i);
        if (v.toInt() == 1 && visible < 0) visible = static_cast<int>(i);
    }
    return visible >= 0 ? visible : 0;
}

int CBrowserLink::GetCount()
{
    return m_available ? static_cast<int>(m_targets.size()) : -1;
}

std::shared_ptr<IBrowserWindow> CBrowserLink::GetItem(int i)
{
    if (i < 0 || i >= static_cast<int>(m_targets.size())) return nullptr;
    return std::make_shared<CLinkWindow>(m_targets[i], m_timeoutMs);
}

// "X/120.0.1" gives 120. A missing slash, text that is no number or other JSON gives 0, which Run
// takes as not known yet.
int ParseBrowserMajorVersion(const std::string& versionJson)
{
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(versionJson)).object();
    const QString browser = o.value(QStringLiteral("Browser")).toString();
    const qsizetype slash = browser.indexOf(QLatin1Char('/'));
    if (slash < 0) return 0;
    bool ok = false;
    const int major = browser.mid(slash + 1).section(QLatin1Char('.'), 0, 0).toInt(&ok);
    return ok && major > 0 ? major : 0;
}

CBrowserWatch::CBrowserWatch(int port, int deadlineMs) : m_port(port), m_deadlineMs(deadlineMs)
{
    m_thread.reset(QThread::create([this] { Run(); }));
    m_thread->start();
}

// The flag is set under the mutex so that the thread can't miss it between testing its condition
// and going to sleep. A round in progress is finished first, so destruction can last as long as
// its network calls and callbacks.
CBrowserWatch::~CBrowserWatch()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread->wait();
}

CBrowserWatch::Snapshot CBrowserWatch::Current() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_snapshot;
}

void CBrowserWatch::PollSoon()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pollSoon = true;
    }
    m_wake.notify_all();
}

// The answer is called once, on the watch thread, with the id of the front page or an empty string
// when there is none. Setting m_pollSoon saves the request from sitting out the current wait.
void CBrowserWatch::RequestFrontPage(std::function<void(const std::string&)> answer)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frontRequests.push_back(std::move(answer));
        m_pollSoon = true;
    }
    m_wake.notify_all();
}

// Run copies the listener before calling it, so a round already past that point can still call the
// old one after this returns.
void CBrowserWatch::SetListener(std::function<void()> listener)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listener = std::move(listener);
}

void CBrowserWatch::Run()
{
    int waitMs = 1000;
    while (true) {
        bool ok = false;
        const std::string list = HttpGet(m_port, "/json/list", m_deadlineMs, ok);
        std::vector<CBrowserTarget> targets;
        Status status = Status::Answering;
        if (ok) {
            targets = ParseTargetList(list, m_port);
        } else {
            // A refused connection is no browser; one accepted and left
            // without a whole reply is a silent one.
            QTcpSocket probe;
            probe.connectToHost("127.0.0.1", static_cast<quint16>(m_port));
            status = probe.waitForConnected(std::min(m_deadlineMs, 500)) ? Status::Silent : Status::NoBrowser;
        }
        int major = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            major = m_snapshot.majorVersion;
        }
        // The version is asked for only until a number is known, which saves a second request in
        // later rounds.
        if (ok && major == 0) {
            bool versionOk = false;
            const std::string version = HttpGet(m_port, "/json/version", m_deadlineMs, versionOk);
            if (versionOk) major = ParseBrowserMajorVersion(version);
        }
        std::vector<std::function<void(const std::string&)>> requests;
        std::function<void()> listener;
        {
            // Status, targets and generation change together under one lock, so Current() can't
            // return a mix of two rounds. The generation grows every round, even when nothing else
            // changed.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_snapshot.status = status;
            m_snapshot.targets = targets;
            if (ok) m_snapshot.majorVersion = major;
            ++m_snapshot.generation;
            // Swapping empties the queue, so each request is answered once; those that come later
            // wait for the next round.
            requests.swap(m_frontRequests);
            listener = m_listener;
        }
        if (!requests.empty()) {
            std::string front;
            if (ok) {
                CBrowserLink link(targets, true, m_deadlineMs);
                const int i = link.FrontPage();
                if (i >= 0) front = targets[static_cast<size_t>(i)].id;
            }
            // Answers and listener run without the mutex, so they may call Current() or PollSoon()
            // without a deadlock. They run on this thread and hold up the next round until they
            // return.
            for (auto& answer : requests) answer(front);
        }
        if (listener) listener();
        // A failure doubles the wait: 2000, 4000, 8000, then 16000 ms at most. The first good
        // reply brings it back to 1000.
        waitMs = ok ? 1000 : std::min(waitMs * 2, 16000);
        std::unique_lock<std::mutex> lock(m_mutex);
        // The condition is tested before sleeping, so a PollSoon() that came during the round
        // starts the next one at once instead of being lost.
        m_wake.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return m_stop || m_pollSoon; });
        if (m_stop) return;
        m_pollSoon = false;
    }
}
