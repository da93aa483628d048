// Registered window messages and posting them to a window's receiver, without a window system.
#pragma once

#include "HookTypes.h"

#include <functional>

// A receiver is called on the posting thread and must only queue the message
// for its own thread (a queued call), so that the poster never waits on it.
using MessageReceiver = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;

// The id of the named message, the same for every call with that name in
// this process (names compare without regard to case): 0xC000..0xFFFF, or 0
// for a null or empty name or when the table is full.
SKM_API UINT RegisterWindowMessageA(const char* name);
// Posts to the receiver registered for the window; FALSE when there is none.
SKM_API BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Registers (or with an empty receiver removes) the receiver of a window.
SKM_API void SetMessageReceiver(HWND window, MessageReceiver receiver);
