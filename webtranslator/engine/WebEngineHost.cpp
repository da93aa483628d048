// Forwarding of the page operations' needs to the program's parts.
#include "WebEngineHost.h"

// Passes calls to the driver, the browser source and the global HintText, with one progress
// handler shared by translation and hinting.
void CWebEngineHost::SetProgressHandler(std::function<void(int)> handler)
{
    // Copies the handler, since the next line moves it away.
    m_progress = handler;
    m_driver.SetProgressHandler(std::move(handler));
}

std::shared_ptr<IBrowserWindowCollection> CWebEngineHost::OpenBrowserWindows()
{
    return m_browsers ? m_browsers() : nullptr;
}

bool CWebEngineHost::TranslateText(const std::string& text, bool htmlPass)
{
    return m_driver.TranslateText(text, htmlPass);
}

bool CWebEngineHost::HintText(const std::string& text, int code)
{
    return ::HintText(text, code, m_dicts, m_driver.ResultText(), m_stop, m_progress);
}
