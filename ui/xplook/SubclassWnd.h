// Hooks that watch and answer the events of any widget, chained newest first.
#pragma once

#include "CObject.h"

class QEvent;
class QWidget;

// A hook on a widget that is not itself that widget's class. Several hooks may sit on one
// widget; each event goes to the newest hook's WindowProc, whose default passes it to the
// next (older) hook and, at the end of the chain, to the widget's own event handling.
// The hooks see every event before the widget does. A destroyed widget drops all its hooks,
// which then report no window. For use on the user-interface thread only.
class CSubclassWnd : public CObject
{
    DECLARE_DYNAMIC(CSubclassWnd)
public:
    CSubclassWnd() = default;
    ~CSubclassWnd() override; // unhooks when still hooked
    CSubclassWnd(const CSubclassWnd&) = delete;
    CSubclassWnd& operator=(const CSubclassWnd&) = delete;

    // With a widget: installs this object as the widget's newest hook (a hook already on
    // another widget is taken off it first). With null: takes this object off its widget.
    // Always returns true.
    bool HookWindow(QWidget* wnd);
    bool IsHooked() const { return m_pWndHooked != nullptr; }
    QWidget* GetHookedWindow() const { return m_pWndHooked; }

    // Handles one event of the hooked widget; returns the widget's result for it (true when
    // handled). The default passes the event on down the chain; overrides call it for what
    // they do not handle themselves.
    virtual bool WindowProc(QEvent* event);

    // Passes the event that is being dispatched now on down the chain (the default
    // WindowProc of this hook). Returns false when no event is being dispatched.
    bool Default();

    // The widget and event being dispatched to hooks now (null outside a dispatch).
    static QWidget* GetCurrentWindow();
    static QEvent* GetCurrentEvent();

private:
    friend class CSubclassWndMap;

    QWidget* m_pWndHooked = nullptr;
    CSubclassWnd* m_pNext = nullptr; // the hook installed before this one on the same widget
};
