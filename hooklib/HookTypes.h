// Window handles, message parameters and the export marker of the activation hook library.
#pragma once

#include "WinTypes.h"

#include <cstdint>

#if defined(SKMONITOR_BUILDING)
#define SKM_API __attribute__((visibility("default")))
#else
#define SKM_API
#endif

// A window handle: an opaque value of 32 significant bits (an X11 window id,
// or a value the receiver chose when it registered itself).
struct HWND__;
using HWND = HWND__*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
// A hook handle; 0 is none.
using HHOOK = DWORD;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

// Hook type and the one hook code the library acts on, numbered as the system numbers them.
constexpr int WH_CBT = 5;
constexpr int HCBT_ACTIVATE = 5;

inline HWND HandleFromValue(std::uintptr_t value) { return reinterpret_cast<HWND>(value); }
inline std::uintptr_t HandleValue(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }
