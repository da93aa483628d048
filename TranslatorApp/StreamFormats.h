// Stream formats of the text panes, shared by the rich edit and the document.
#pragma once
#include "WinTypes.h"

inline constexpr UINT SF_TEXT = 0x0001;
inline constexpr UINT SF_RTF = 0x0002;
