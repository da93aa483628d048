// Browser windows reached over the DevTools protocol of a browser started
// with remote debugging on 127.0.0.1: the open pages as browser windows and
// their documents (and same-origin frames) as page documents.
#pragma once
#include "PageTypes.h"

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

// The page targets of the JSON target list; other kinds and malformed
// entries are left out.
std::vector<CBrowserTarget> ParseTargetList(const std::string& json);
// A JavaScript string literal holding the text.
std::string JsStringLiteral(const std::u16string& text);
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
    int GetCount() override;
    std::shared_ptr<IBrowserWindow> GetItem(int i) override;

private:
    std::vector<CBrowserTarget> m_targets;
    int m_timeoutMs;
    bool m_available = false;
};
