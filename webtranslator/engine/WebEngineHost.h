// The page operations' host made of the program's parts: a browser window
// source, the window records, the engine driver and the mini dictionaries.
#pragma once
#include "EngineDriver.h"
#include "Hint.h"
#include "PageTypes.h"

#include <functional>
#include <memory>

// Forwards translation and result requests to the driver and keeps replaceable sources and
// handlers for the rest. A source or record set not given yet reads as null, and a report without
// a handler has no effect, so the setters can be called in any order. The driver, the stop flag
// and the window records are not owned and have to outlive their use here.
class CWebEngineHost : public IPageEngineHost {
public:
    using BrowserSource = std::function<std::shared_ptr<IBrowserWindowCollection>()>;

    CWebEngineHost(CWebEngineDriver& driver, std::atomic<unsigned char>& stop) : m_driver(driver), m_stop(stop) {}

    void SetBrowserSource(BrowserSource source) { m_browsers = std::move(source); }
    void SetWindowRecords(IBrowserWindowRecords* records) { m_records = records; }
    // Stores a copy of the struct, so it has to be set again after the engine loads new mini
    // dictionaries.
    void SetMiniDictionaries(const CMiniDictionaries& dicts) { m_dicts = dicts; }
    void SetProgressHandler(std::function<void(int)> handler);
    void SetToolbarHandler(std::function<void()> handler) { m_toolbar = std::move(handler); }

    std::shared_ptr<IBrowserWindowCollection> OpenBrowserWindows() override;
    IBrowserWindowRecords* WindowRecords() override { return m_records; }
    bool TranslateText(const std::string& text, bool htmlPass) override;
    bool HintText(const std::string& text, int code) override;
    int GetResultLength() override { return m_driver.GetResultLength(); }
    std::string CopyResultText() override { return m_driver.CopyResultText(); }
    void ReportProgress(int percent) override { if (m_progress) m_progress(percent); }
    void RefreshToolbar() override { if (m_toolbar) m_toolbar(); }

private:
    CWebEngineDriver& m_driver;
    std::atomic<unsigned char>& m_stop;
    BrowserSource m_browsers;
    IBrowserWindowRecords* m_records = nullptr;
    CMiniDictionaries m_dicts;
    std::function<void(int)> m_progress;
    std::function<void()> m_toolbar;
};
