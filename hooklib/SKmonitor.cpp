// The activation hook library: installs the desktop-wide activation hook and
// posts "SKActivate" with the activated window to the target window.
#include "SKmonitor.h"

#include "SystemHook.h"
#include "WindowMessages.h"

#include <atomic>
#include <string>

#include <dlfcn.h>

namespace {

// The shared record, one aligned 32-bit word per field. The hook procedure
// (on the watch thread) only reads it; install and uninstall (on the
// receiver's user-interface thread) are the only writers, so no lock.
struct SharedWords
{
    std::atomic<DWORD> hook{0};
    std::atomic<DWORD> reserved1{0};
    std::atomic<DWORD> targetWindow{0};
    std::atomic<DWORD> messageId{0};
    std::atomic<DWORD> reserved2{0};
};
static_assert(sizeof(SharedWords) == sizeof(HookSharedData), "the shared record keeps its layout");
static_assert(std::atomic<DWORD>::is_always_lock_free, "each field is one lock-free word");

SharedWords g_shared;
void* g_hookInstance = nullptr;
std::string g_lastError;

// Stores the library's module handle when it is loaded, and does nothing else.
__attribute__((constructor)) void StoreInstance()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&StoreInstance), &info) != 0)
        g_hookInstance = info.dli_fbase;
}

} // namespace

bool skmInstallHooks(HWND target)
{
    std::uintptr_t value = HandleValue(target);
    if (value > 0xFFFFFFFFu) {
        // The record holds 32-bit handles; a wider one would be cut and
        // notifications would go to another window.
        g_lastError = "the target window handle does not fit 32 bits";
        return false;
    }
    g_shared.targetWindow.store(static_cast<DWORD>(value));
    UINT id = RegisterWindowMessageA("SKActivate");
    g_shared.messageId.store(id);
    if (id == 0) {
        g_lastError = "the message \"SKActivate\" cannot be registered";
        return false;
    }
    if (g_shared.hook.load() != 0) {
        // The watch is one per process: a second install keeps the running hook,
        // which now posts to the new target, instead of losing its handle.
        g_lastError.clear();
        return true;
    }
    g_shared.hook.store(0);
    HHOOK hook = SetWindowsHookExA(WH_CBT, &CbtHookProc, g_hookInstance, 0);
    g_shared.hook.store(hook);
    if (hook == 0) {
        g_lastError = GetHookError();
        skmUninstallHooks();
        return false;
    }
    g_lastError.clear();
    return true;
}

void skmUninstallHooks()
{
    DWORD hook = g_shared.hook.load();
    if (hook != 0)
        UnhookWindowsHookEx(hook);
    g_shared.hook.store(0);
}

LRESULT CbtHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE)
        PostMessageA(HandleFromValue(g_shared.targetWindow.load()), g_shared.messageId.load(), wParam, lParam);
    return CallNextHookEx(g_shared.hook.load(), code, wParam, lParam);
}

HookSharedData skmGetSharedData()
{
    return HookSharedData{g_shared.hook.load(), g_shared.reserved1.load(), g_shared.targetWindow.load(),
                          g_shared.messageId.load(), g_shared.reserved2.load()};
}

const char* skmLastError()
{
    return g_lastError.c_str();
}

void* skmGetInstance()
{
    return g_hookInstance;
}
