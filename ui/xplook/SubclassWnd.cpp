// The process-wide map of hooked widgets, the shared event filter and the hook chain.
#include "SubclassWnd.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <unordered_map>

IMPLEMENT_DYNAMIC(CSubclassWnd, CObject)

namespace
{
QWidget* s_currentWindow = nullptr;
QEvent* s_currentEvent = nullptr;
int s_dispatchDepth = 0;

// The shared hook procedure of one widget: sends the widget's events to its newest hook.
class HookFilter : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
} // namespace

// Widget -> newest hook, plus the filter installed on the widget for the whole chain.
class CSubclassWndMap
{
public:
    struct Entry
    {
        CSubclassWnd* newest = nullptr;
        HookFilter* filter = nullptr;
        QMetaObject::Connection destroyedConnection;
    };

    static std::unordered_map<QWidget*, Entry>& Map()
    {
        static std::unordered_map<QWidget*, Entry> map;
        return map;
    }

    static CSubclassWnd* Newest(QWidget* wnd)
    {
        auto& map = Map();
        const auto it = map.find(wnd);
        return it == map.end() ? nullptr : it->second.newest;
    }

    static void Install(QWidget* wnd, CSubclassWnd* hook)
    {
        auto& map = Map();
        auto it = map.find(wnd);
        if (it != map.end())
        {
            hook->m_pNext = it->second.newest;
            it->second.newest = hook;
            return;
        }
        // The first hook of the widget puts the shared filter in place.
        Entry entry;
        entry.newest = hook;
        entry.filter = new HookFilter;
        hook->m_pNext = nullptr;
        wnd->installEventFilter(entry.filter);
        entry.destroyedConnection =
            QObject::connect(wnd, &QObject::destroyed, [wnd]() { WindowDestroyed(wnd); });
        map.emplace(wnd, entry);
    }

    static void Remove(CSubclassWnd* hook)
    {
        QWidget* wnd = hook->m_pWndHooked;
        auto& map = Map();
        auto it = map.find(wnd);
        if (it == map.end())
            return;
        Entry& entry = it->second;
        if (entry.newest != hook)
        {
            // Unlink from inside the chain; the widget keeps its filter.
            for (CSubclassWnd* h = entry.newest; h != nullptr; h = h->m_pNext)
            {
                if (h->m_pNext == hook)
                {
                    h->m_pNext = hook->m_pNext;
                    break;
                }
            }
        }
        else if (hook->m_pNext != nullptr)
        {
            entry.newest = hook->m_pNext;
        }
        else
        {
            // The only hook: the widget gets its own event handling back.
            QObject::disconnect(entry.destroyedConnection);
            wnd->removeEventFilter(entry.filter);
            DeleteFilter(entry.filter);
            map.erase(it);
        }
        hook->m_pNext = nullptr;
    }

private:
    static void DeleteFilter(HookFilter* filter)
    {
        // A filter may be taken away from inside its own dispatch.
        if (s_dispatchDepth > 0)
            filter->deleteLater();
        else
            delete filter;
    }

    // The widget is going away: every hook of it is removed and reports no window.
    static void WindowDestroyed(QWidget* wnd)
    {
        auto& map = Map();
        auto it = map.find(wnd);
        if (it == map.end())
            return;
        for (CSubclassWnd* h = it->second.newest; h != nullptr;)
        {
            CSubclassWnd* next = h->m_pNext;
            h->m_pWndHooked = nullptr;
            h->m_pNext = nullptr;
            h = next;
        }
        DeleteFilter(it->second.filter);
        map.erase(it);
    }
};

bool HookFilter::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* wnd = static_cast<QWidget*>(watched);
    CSubclassWnd* hook = CSubclassWndMap::Newest(wnd);
    if (hook == nullptr)
        return false;
    // Keep a record of the current event so that Default() from a hook sees the right one.
    QWidget* savedWindow = s_currentWindow;
    QEvent* savedEvent = s_currentEvent;
    s_currentWindow = wnd;
    s_currentEvent = event;
    ++s_dispatchDepth;
    hook->WindowProc(event);
    --s_dispatchDepth;
    s_currentWindow = savedWindow;
    s_currentEvent = savedEvent;
    // The chain has either answered the event or delivered it to the widget already.
    return true;
}

CSubclassWnd::~CSubclassWnd()
{
    if (m_pWndHooked != nullptr)
        HookWindow(nullptr);
}

bool CSubclassWnd::HookWindow(QWidget* wnd)
{
    if (m_pWndHooked != nullptr)
        CSubclassWndMap::Remove(this);
    if (wnd != nullptr)
        CSubclassWndMap::Install(wnd, this);
    m_pWndHooked = wnd;
    return true;
}

bool CSubclassWnd::WindowProc(QEvent* event)
{
    if (m_pNext != nullptr)
        return m_pNext->WindowProc(event);
    // The end of the chain: the widget's own handling (QObject::event is public, and
    // dispatches to the widget's override). A hook taken off during the dispatch still
    // delivers to the widget of the current event.
    QObject* target = m_pWndHooked != nullptr ? static_cast<QObject*>(m_pWndHooked)
                                              : static_cast<QObject*>(s_currentWindow);
    return target != nullptr ? target->event(event) : false;
}

bool CSubclassWnd::Default()
{
    if (s_currentEvent == nullptr)
        return false;
    // The base WindowProc, so that an override calling Default() does not call itself.
    return CSubclassWnd::WindowProc(s_currentEvent);
}

QWidget* CSubclassWnd::GetCurrentWindow()
{
    return s_currentWindow;
}

QEvent* CSubclassWnd::GetCurrentEvent()
{
    return s_currentEvent;
}
