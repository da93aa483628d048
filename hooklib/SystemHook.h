// The desktop-wide activation hook: a source of window activations (the X11
// active-window watch by default) that calls an installed hook procedure.
#pragma once

#include "HookTypes.h"

#include <functional>
#include <string>

// Reports top-level window activations. Start runs the watch (on a thread of
// its own) and calls onActivate with each newly active window; Stop ends it
// and returns only when onActivate is no longer running.
class IActivationSource
{
public:
    virtual ~IActivationSource() = default;
    // False with error set when the watch cannot run.
    virtual bool Start(std::function<void(std::uintptr_t window)> onActivate, std::string& error) = 0;
    virtual void Stop() = 0;
};

// The watch of the X display named by $DISPLAY: the root window's
// _NET_ACTIVE_WINDOW property. Fails to start without a display; without a
// window manager that keeps the property it runs and reports nothing.
SKM_API IActivationSource* CreateX11ActivationSource();

// Installs proc for the hook type: only WH_CBT with a procedure is taken;
// the watch then calls proc(HCBT_ACTIVATE, window, 0) for each activation.
// One hook at a time: while one is installed a second call fails. Returns
// the hook handle, 0 on failure (GetHookError() says why).
SKM_API HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, void* instance, DWORD threadId);
// Removes the hook; FALSE when the handle is not the installed hook.
SKM_API BOOL UnhookWindowsHookEx(HHOOK hook);
// Passes the call on to the next hook of the chain; with none, 0.
SKM_API LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
SKM_API const char* GetHookError();

// Test seams: the activation source used by the next installation (nullptr:
// the X11 watch; the caller keeps ownership), and the next hook of the chain.
SKM_API void SetActivationSourceForTesting(IActivationSource* source);
SKM_API void SetNextHookForTesting(HOOKPROC next);
