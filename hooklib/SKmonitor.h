// The activation hook library's entry points: install and remove the watch that
// posts "SKActivate" to a target window whenever a top-level window becomes active.
#pragma once

#include "HookTypes.h"

// Installs the activation hook for the whole desktop. Every activation of a
// top-level window (the target's own and the panel's included) is posted to
// target as the registered message "SKActivate" with the activated window in
// wParam. Returns false when the message cannot be registered, when the
// handle does not fit the 32-bit shared record, or when the hook cannot be
// installed (no display); skmLastError() then
// says why. Call once per run; a second call while the hook is installed
// keeps that hook and only changes the target.
SKM_API bool skmInstallHooks(HWND target);
// Removes the hook when one is installed; the target window and message id
// of the shared record keep their values.
SKM_API void skmUninstallHooks();

// The hook procedure: for code HCBT_ACTIVATE posts the shared message id to
// the shared target window with wParam and lParam as received; for every code
// returns what the next hook answers.
SKM_API LRESULT CbtHookProc(int code, WPARAM wParam, LPARAM lParam);

// The library's cross-process record, zero at load: hook handle, reserved,
// target window, message id, reserved; one aligned 32-bit word each.
struct HookSharedData
{
    DWORD hook;
    DWORD reserved1;
    DWORD targetWindow;
    DWORD messageId;
    DWORD reserved2;
};
static_assert(sizeof(HookSharedData) == 20, "the shared record is 20 bytes");

// A copy of the shared record as it is now (for the receiver and for checks).
SKM_API HookSharedData skmGetSharedData();
// Why the last skmInstallHooks failed; "" after a successful one.
SKM_API const char* skmLastError();
// The library's module handle, stored when the library is loaded.
SKM_API void* skmGetInstance();
