// Registered window messages and posting them to a window's receiver, without a window system.
#include "WindowMessages.h"

#include <cctype>
#include <map>
#include <mutex>
#include <string>

namespace {

constexpr UINT kFirstRegistered = 0xC000;
constexpr UINT kLastRegistered = 0xFFFF;

// This and the two tables are created on first use, so that calls made while other static objects
// are being set up find them ready.
std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

std::map<std::string, UINT>& Names()
{
    static std::map<std::string, UINT> names;
    return names;
}

std::map<std::uintptr_t, MessageReceiver>& Receivers()
{
    static std::map<std::uintptr_t, MessageReceiver> receivers;
    return receivers;
}

} // namespace

UINT RegisterWindowMessageA(const char* name)
{
    if (name == nullptr || *name == '\0')
        return 0;
    std::string key;
    // The cast matters: tolower is undefined for negative values, which a plain char above 127 may
    // have.
    for (const char* p = name; *p; ++p)
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    std::lock_guard<std::mutex> guard(Lock());
    auto& names = Names();
    auto found = names.find(key);
    if (found != names.end())
        return found->second;
    // Ids come from the number of names, so a name must not be removed from the table. With 0x3FFF
    // names present the next id is 0xFFFF, the last one; with 0x4000 the table is full.
    if (names.size() > kLastRegistered - kFirstRegistered)
        return 0;
    UINT id = kFirstRegistered + static_cast<UINT>(names.size());
    names.emplace(key, id);
    return id;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A copy is called, so it stays valid when the receiver is removed meanwhile; that receiver
    // can still get this one message.
    MessageReceiver receiver;
    {
        std::lock_guard<std::mutex> guard(Lock());
        auto found = Receivers().find(HandleValue(window));
        if (found == Receivers().end())
            return FALSE;
        receiver = found->second;
    }
    // Called outside the lock: a receiver may register or remove receivers.
    receiver(message, wParam, lParam);
    return TRUE;
}

void SetMessageReceiver(HWND window, MessageReceiver receiver)
{
    std::lock_guard<std::mutex> guard(Lock());
    // Empty receivers are not stored, so PostMessageA can call what it finds without a test.
    if (receiver)
        Receivers()[HandleValue(window)] = std::move(receiver);
    else
        Receivers().erase(HandleValue(window));
}
