// The browser word under the mouse over the DevTools protocol.
#include "BrowserWord.h"

#include "CodePage.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#ifdef POPUPDICT_HAVE_WEBSOCKETS
#include <QWebSocket>
#endif

// Finds the word under a screen point by asking each open page of a browser that offers a DevTools
// port. WordAt fetches the list of targets over HTTP, then Evaluate runs the script built here in
// one page after another over a web socket. The script answers whether the point hits its page and
// which word lies there, and the first page hit decides the result. Both network steps block the
// caller and work with time limits.
std::string BrowserWordScript(int x, int y)
{
    // The script turns the screen point into page coordinates by splitting the extra window width
    // evenly between both sides and placing all the extra height on top. With the window at x 100,
    // 1216 wide outside and 1200 inside, screen x 500 becomes 500 - 100 - 8 = 392. From the caret
    // position there it widens both ways over letters, digits, apostrophes and hyphens.
    return "(function(sx,sy){"
           "if(document.visibilityState!=='visible')return {hit:false};"
           "var bx=window.screenX,by=window.screenY;"
           "if(sx<bx||sy<by||sx>=bx+window.outerWidth||sy>=by+window.outerHeight)return {hit:false};"
           "if(/\\.txt$/i.test(location.pathname)||!document.body)return {hit:true,plain:true};"
           "var cx=sx-bx-(window.outerWidth-window.innerWidth)/2,cy=sy-by-(window.outerHeight-window.innerHeight);"
           "var r=document.caretRangeFromPoint?document.caretRangeFromPoint(cx,cy):null;"
           "if(!r||!r.startContainer||r.startContainer.nodeType!==3)return {hit:true,word:''};"
           "var t=r.startContainer.data,i=r.startOffset,a=i,b=i,re=/[\\p{L}\\p{N}'\\-]/u;"
           "while(a>0&&re.test(t[a-1]))a--;while(b<t.length&&re.test(t[b]))b++;"
           "return {hit:true,word:t.substring(a,b)};"
           "})(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

namespace {

// GET /json/list from 127.0.0.1:port; false when nothing answers or the
// reply is too long.
bool ReadTargetList(int port, QByteArray& body)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
    if (!socket.waitForConnected(CDevToolsBrowserWord::kTimeoutMs))
        return false;
    socket.write("GET /json/list HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray reply;
    // With an HTTP/1.0 request the end of the reply is marked by the server closing the
    // connection, so the loop reads until the wait fails, by closing or by time-out.
    while (socket.waitForReadyRead(CDevToolsBrowserWord::kTimeoutMs)) {
        // Reading at most one byte over the limit is enough to recognise a reply that is too long
        // without storing more of it.
        reply += socket.read(CDevToolsBrowserWord::kMaxReply + 1 - reply.size());
        if (reply.size() > CDevToolsBrowserWord::kMaxReply)
            return false;
    }
    const int start = reply.indexOf("\r\n\r\n");
    if (start < 0)
        return false;
    body = reply.mid(start + 4);
    return true;
}

#ifdef POPUPDICT_HAVE_WEBSOCKETS
// Evaluates the script in the page; false on failure or time-out.
bool Evaluate(int port, const QString& targetId, const std::string& script, QJsonObject& value)
{
    QWebSocket socket;
    socket.setMaxAllowedIncomingMessageSize(static_cast<quint64>(CDevToolsBrowserWord::kMaxReply));
    socket.setMaxAllowedIncomingFrameSize(static_cast<quint64>(CDevToolsBrowserWord::kMaxReply));
    QEventLoop loop;
    // One timer covers connecting and waiting for the answer together, and it starts anew for each
    // page tried.
    QTimer::singleShot(CDevToolsBrowserWord::kTimeoutMs, &loop, &QEventLoop::quit);
    bool got = false;
    QObject::connect(&socket, &QWebSocket::connected, &loop, [&] {
        // With returnByValue the script's object comes back as JSON in the answer itself, not as a
        // reference to an object in the page.
        const QJsonObject params{{"expression", QString::fromStdString(script)}, {"returnByValue", true}};
        const QJsonObject request{{"id", 1}, {"method", "Runtime.evaluate"}, {"params", params}};
        socket.sendTextMessage(QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)));
    });
    QObject::connect(&socket, &QWebSocket::textMessageReceived, &loop, [&](const QString& text) {
        const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
        // Other protocol messages may arrive on the socket; only the one carrying the id of the
        // request ends the wait.
        if (o.value("id").toInt() != 1)
            return;
        value = o.value("result").toObject().value("result").toObject().value("value").toObject();
        got = true;
        loop.quit();
    });
    QObject::connect(&socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
    // The page's socket is addressed by its id on the same host and port,
    // whatever the list says.
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/devtools/page/%2").arg(port).arg(targetId)));
    loop.exec();
    return got;
}
#endif

} // namespace

CDevToolsBrowserWord::CDevToolsBrowserWord(int port, std::function<void(const QString&)> note)
    : m_port(port), m_note(std::move(note))
{
}

IBrowserWordSource::Result CDevToolsBrowserWord::WordAt(const QPoint& p, std::string& word)
{
    // The explanation is given once per object, however often WordAt is called.
    auto noteOnce = [this](const QString& why) {
        if (!m_noted && m_note)
            m_note(why);
        m_noted = true;
    };
#ifndef POPUPDICT_HAVE_WEBSOCKETS
    noteOnce(QStringLiteral("Słowa spod myszy w przeglądarce są niedostępne: program zbudowano bez gniazd WWW."));
    return NotBrowser;
#else
    QByteArray body;
    if (!ReadTargetList(m_port, body)) {
        noteOnce(QStringLiteral("Słowa spod myszy w przeglądarce są odczytywane tylko w Chromium uruchomionym z "
                                "opcją --remote-debugging-port=%1; w innych programach słowo jest zaznaczane i "
                                "kopiowane.")
                     .arg(m_port));
        return NotBrowser;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject target = v.toObject();
        const QString id = target.value("id").toString();
        // The id becomes part of the socket's address, so one with a slash or question mark, which
        // would change the path, is passed over, as is an overlong one.
        if (target.value("type").toString() != "page" || id.isEmpty() || id.size() > 64
            || id.contains(QLatin1Char('/')) || id.contains(QLatin1Char('?')))
            continue;
        QJsonObject answer;
        // Hidden tabs and windows elsewhere answer without a hit, and a page that does not answer
        // in time is treated alike: the next one is tried.
        if (!Evaluate(m_port, id, BrowserWordScript(p.x(), p.y()), answer) || !answer.value("hit").toBool())
            continue;
        if (answer.value("plain").toBool())
            return NotBrowser;
        const QString text = answer.value("word").toString().trimmed();
        // The point is in the page but on no word, which is reported differently from no page
        // being hit. The caller's string is changed only when a word is found.
        if (text.isEmpty())
            return Failed;
        word = platform::FromUtf8(text.toStdString());
        return Found;
    }
    return NotBrowser;
#endif
}
