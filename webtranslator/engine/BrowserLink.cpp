// DevTools protocol client: target list over HTTP, script evaluation over a
// web socket per page, the page document operations as script expressions.
#include "BrowserLink.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <cstdio>

std::vector<CBrowserTarget> ParseTargetList(const std::string& json)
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
        t.webSocketUrl = o.value("webSocketDebuggerUrl").toString().toStdString();
        if (!t.webSocketUrl.empty()) out.push_back(std::move(t));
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
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    return out + "\"";
}

HWND HandleForTarget(const std::string& id)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : id) h = (h ^ c) * 1099511628211ull;
    if (h == 0) h = 1;
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(h));
}

// One web socket to a page; evaluations wait for their answer.
class CDevToolsSession {
public:
    CDevToolsSession(const std::string& url, int timeoutMs) : m_url(url), m_timeoutMs(timeoutMs) {}

    // The value of the expression, or false when it failed or threw.
    bool Evaluate(const std::string& expression, QJsonValue& value)
    {
        if (!Open()) return false;
        const int id = ++m_nextId;
        QJsonObject params{{"expression", QString::fromStdString(expression)}, {"returnByValue", true}};
        QJsonObject request{{"id", id}, {"method", "Runtime.evaluate"}, {"params", params}};
        QJsonObject answer;
        bool got = false;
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
        QObject::disconnect(connection);
        if (!got) return false;
        const QJsonObject result = answer.value("result").toObject();
        if (result.contains("exceptionDetails")) return false;
        value = result.value("result").toObject().value("value");
        return true;
    }

private:
    bool Open()
    {
        if (m_socket.state() == QAbstractSocket::ConnectedState) return true;
        QEventLoop loop;
        QObject::connect(&m_socket, &QWebSocket::connected, &loop, &QEventLoop::quit);
        QObject::connect(&m_socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
        QTimer::singleShot(m_timeoutMs, &loop, &QEventLoop::quit);
        m_socket.open(QUrl(QString::fromStdString(m_url)));
        loop.exec();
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
    bool GetBodyHtml(std::u16string& html) override { return Text(m_path + ".body.innerHTML", html); }
    bool GetBodyText(std::u16string& text) override { return Text(m_path + ".body.innerText", text); }
    bool PutBodyHtml(const std::u16string& html) override
    {
        return Bool("(" + m_path + ".body.innerHTML = " + JsStringLiteral(html) + ", true)");
    }
    // Page text reaches the browser as Unicode; there is no character set to set.
    bool PutCharset(const std::u16string&) override { return true; }
    int GetFrameCount() override
    {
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
        return std::make_shared<CLinkDocument>(m_session, path, false);
    }

private:
    bool Bool(const std::string& expression)
    {
        QJsonValue v;
        return m_session->Evaluate(expression, v) && v.toBool();
    }
    bool Text(const std::string& expression, std::u16string& out)
    {
        QJsonValue v;
        if (!m_session->Evaluate(expression, v) || !v.isString()) return false;
        out = v.toString().toStdU16String();
        return true;
    }

    std::shared_ptr<CDevToolsSession> m_session;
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
    bool GetLocationUrl(std::u16string& url) override { url = m_target.url; return true; }
    bool GetLocationName(std::u16string& title) override { title = m_target.title; return true; }
    std::shared_ptr<IPageDocument> GetDocument() override
    {
        return std::make_shared<CLinkDocument>(m_session, "document", true);
    }

private:
    CBrowserTarget m_target;
    std::shared_ptr<CDevToolsSession> m_session;
};

std::string HttpGet(int port, const std::string& path, int timeoutMs, bool& ok)
{
    ok = false;
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", static_cast<quint16>(port));
    if (!socket.waitForConnected(timeoutMs)) return {};
    socket.write(QByteArray::fromStdString("GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n"));
    QByteArray reply;
    while (socket.waitForReadyRead(timeoutMs)) reply += socket.readAll();
    reply += socket.readAll();
    const qsizetype body = reply.indexOf("\r\n\r\n");
    if (body < 0) return {};
    ok = true;
    return reply.mid(body + 4).toStdString();
}

}  // namespace

CBrowserLink::CBrowserLink(int port, int timeoutMs) : m_timeoutMs(timeoutMs)
{
    bool ok = false;
    const std::string list = HttpGet(port, "/json/list", timeoutMs, ok);
    m_available = ok;
    if (ok) m_targets = ParseTargetList(list);
}

CBrowserLink::~CBrowserLink() = default;

int CBrowserLink::GetCount()
{
    return m_available ? static_cast<int>(m_targets.size()) : -1;
}

std::shared_ptr<IBrowserWindow> CBrowserLink::GetItem(int i)
{
    if (i < 0 || i >= static_cast<int>(m_targets.size())) return nullptr;
    return std::make_shared<CLinkWindow>(m_targets[i], m_timeoutMs);
}
