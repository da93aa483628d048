// Browser windows reached over the DevTools protocol of a browser started
// with remote debugging on 127.0.0.1: the open pages as browser windows and
// their documents (and same-origin frames) as page documents.
#pragma once
#include "PageTypes.h"

#include <QtGlobal>

class QThread;

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// One page target of the browser's target list.
struct CBrowserTarget {
    std::string id;
    std::u16string url;
    std::u16string title;
    std::string webSocketUrl;
};

// The most bytes one reply or message of the browser may take; a longer one
// is refused, so that a misbehaving listener cannot grow the process.
constexpr qint64 kMaxDevToolsMessage = 64 * 1024 * 1024;

// The page targets of the JSON target list whose web socket is on 127.0.0.1
// (or localhost) at the given port; the socket address kept always names
// 127.0.0.1. Other kinds, other hosts or ports and malformed entries are
// left out.
std::vector<CBrowserTarget> ParseTargetList(const std::string& json, int port);
// A JavaScript string literal holding the text.
std::string JsStringLiteral(const std::u16string& text);
// The browser's serialisation of the page's frame and word markers turned
// back into the form the page logic writes ("<B ID=SK000000001></B>",
// "<B ID=\"12\"></B>", "<B ID=000000042></B>", "<B></B>").
std::u16string NormalizeMarkup(const std::u16string& html);
// A stable non-null window handle for a target id.
HWND HandleForTarget(const std::string& id);

class CDevToolsSession;

// The open pages of the browser listening on the port. The target list is
// read when the collection is created; a Qt application object must exist.
class CBrowserLink : public IBrowserWindowCollection {
public:
    explicit CBrowserLink(int port = 9222, int timeoutMs = 5000);
    // The pages of a target list read before (by CBrowserWatch): no call to
    // the browser until a page document is asked for.
    CBrowserLink(std::vector<CBrowserTarget> targets, bool available, int timeoutMs);
    ~CBrowserLink() override;
    // False when the browser did not answer.
    bool IsAvailable() const { return m_available; }
    // The page targets as listed, in the browser's order.
    const std::vector<CBrowserTarget>& Targets() const { return m_targets; }
    // The page the browser shows in front: the first with the focus, else the
    // first visible one, else the first; -1 without pages.
    int FrontPage();
    int GetCount() override;
    std::shared_ptr<IBrowserWindow> GetItem(int i) override;

private:
    std::vector<CBrowserTarget> m_targets;
    int m_timeoutMs;
    bool m_available = false;
};

// The major version of the browser in the "Browser" field of the DevTools
// version reply ("Chrome/156.0.8078.73", "HeadlessChrome/120.0"); 0 when the
// reply names none.
int ParseBrowserMajorVersion(const std::string& versionJson);

// Watches the browser's DevTools endpoint on a thread of its own, so that a
// browser that is missing, slow or silent never holds up the window: the
// target list is read there with a deadline and kept for the window to take
// at once. While the browser answers the list is read every second; while it
// does not, the wait doubles up to 16 seconds.
class CBrowserWatch {
public:
    enum class Status { Unknown, Answering, NoBrowser, Silent };
    struct Snapshot {
        Status status = Status::Unknown;
        std::vector<CBrowserTarget> targets;
        int majorVersion = 0;     // 0 until a version reply was read
        unsigned generation = 0;  // counts the lists read
    };
    // deadlineMs bounds each call to the browser.
    explicit CBrowserWatch(int port, int deadlineMs = 1500);
    ~CBrowserWatch();
    CBrowserWatch(const CBrowserWatch&) = delete;
    CBrowserWatch& operator=(const CBrowserWatch&) = delete;

    int Port() const { return m_port; }
    Snapshot Current() const;
    // Reads the list again now instead of at the next turn.
    void PollSoon();
    // Asks which page the browser shows in front; the answer (a target id,
    // empty when none) is given on the watch's thread.
    void RequestFrontPage(std::function<void(const std::string&)> answer);
    // Called on the watch's thread after each list read (also when it failed).
    void SetListener(std::function<void()> listener);

private:
    void Run();
    const int m_port;
    const int m_deadlineMs;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    Snapshot m_snapshot;
    bool m_stop = false;
    bool m_pollSoon = false;
    std::vector<std::function<void(const std::string&)>> m_frontRequests;
    std::function<void()> m_listener;
    std::unique_ptr<QThread> m_thread;  // a Qt thread: page sessions run local event loops
};
