// CEngineLoader: loads the engine on a worker thread behind the shown main
// window, and holds the user's input until the load is over.
#pragma once

#include <QObject>

#include <functional>
#include <thread>

class CEngineLoader : public QObject {
public:
    CEngineLoader() = default;
    // Waits for a load still running (its finish step does not run).
    ~CEngineLoader() override;
    CEngineLoader(const CEngineLoader&) = delete;
    CEngineLoader& operator=(const CEngineLoader&) = delete;

    // Runs work on a worker thread; finish runs once on this object's (the
    // GUI) thread after work has returned: from the event loop, or from Wait
    // when something needs the engine sooner. work touches nothing of the
    // windows and reports through what it captures; it must not throw.
    // While the load runs, the application's key presses, mouse clicks, drops
    // and window closings wait for it, so that no command meets an engine
    // that is half there. finish returns false when the engine cannot be
    // used (the program is ending): from then on that input is dropped, window
    // closings excepted. One load at a time: false when one is running.
    bool Start(std::function<void()> work, std::function<bool()> finish);
    // Started and its finish step not yet run.
    bool IsLoading() const { return m_loading; }
    // The finish step said the engine cannot be used.
    bool IsUnusable() const { return m_unusable; }
    // Blocks until the worker has returned, then runs the finish step (at
    // once when it is running already, or when nothing loads).
    void Wait();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Finish();

    std::thread m_worker;
    std::function<bool()> m_finish;
    bool m_loading = false;
    bool m_unusable = false;
    bool m_filtering = false;
};
