// CDevToolsBrowserWord: the word of a browser page under a screen point, read
// over the DevTools protocol of a browser listening on 127.0.0.1 (only that
// address and the given port; every reply bounded in size).
#pragma once

#include "PopupDictServices.h"

#include <QString>

#include <functional>
#include <string>

// The word-picking script for a screen point: answers {hit:false} when the
// page's window does not hold the point, {hit:true,plain:true} for a plain
// text document or a page without a body, else {hit:true,word:"..."}.
std::string BrowserWordScript(int screenX, int screenY);

class CDevToolsBrowserWord : public IBrowserWordSource
{
public:
    // note: called once, the first time no browser answers, with the reason.
    explicit CDevToolsBrowserWord(int port = 9222, std::function<void(const QString&)> note = {});
    Result WordAt(const QPoint& screenPoint, std::string& word) override;

    static constexpr qint64 kMaxReply = 1 << 20; // bytes of one reply
    static constexpr int kTimeoutMs = 800;

private:
    int m_port;
    std::function<void(const QString&)> m_note;
    bool m_noted = false;
};
