// Browser windows reached over the DevTools protocol of a browser started
// with remote debugging on 127.0.0.1: the open pages as browser windows and
// their documents (and same-origin frames) as page documents.
#pragma once
#include "PageTypes.h"

#include <QtGlobal>

#include <memory>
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
