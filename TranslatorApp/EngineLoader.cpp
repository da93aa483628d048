// The engine's load on a worker thread and the hold on input while it runs.
#include "EngineLoader.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMetaObject>

CEngineLoader::~CEngineLoader()
{
    if (m_worker.joinable())
        m_worker.join();
    if (m_filtering && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool CEngineLoader::Start(std::function<void()> work, std::function<bool()> finish)
{
    if (m_loading)
        return false;
    if (m_worker.joinable())
        m_worker.join();
    m_finish = std::move(finish);
    m_loading = true;
    m_unusable = false;
    if (QCoreApplication* application = QCoreApplication::instance(); application && !m_filtering) {
        application->installEventFilter(this);
        m_filtering = true;
    }
    m_worker = std::thread([this, work = std::move(work)] {
        work();
        // Queued to this object: dropped when the loader is gone first.
        QMetaObject::invokeMethod(this, [this] { Finish(); }, Qt::QueuedConnection);
    });
    return true;
}

void CEngineLoader::Wait()
{
    if (!m_loading)
        return;
    if (m_worker.joinable()) {
        const bool gui = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
        if (gui)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        m_worker.join();
        if (gui)
            QApplication::restoreOverrideCursor();
    }
    Finish();
}

void CEngineLoader::Finish()
{
    // The worker has returned when this runs: from its queued call, or
    // after the join in Wait.
    if (!m_loading)
        return;
    if (m_worker.joinable())
        m_worker.join();
    // Not loading any more before the finish step runs: what it shows (a
    // message box) runs events, and their input must pass.
    m_loading = false;
    std::function<bool()> finish = std::move(m_finish);
    m_finish = nullptr;
    m_unusable = finish && !finish();
    if (!m_unusable && m_filtering) {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeEventFilter(this);
        m_filtering = false;
    }
}

bool CEngineLoader::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Close:
        if (m_unusable)
            break;
        [[fallthrough]];
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::Drop:
        // The event goes on once the engine is there; without an engine no
        // command runs any more.
        Wait();
        if (m_unusable && event->type() != QEvent::Close) {
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
