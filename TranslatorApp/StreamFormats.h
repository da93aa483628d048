// Stream formats of the text panes, shared by the rich edit and the document.
#pragma once
#include "WinTypes.h"

inline constexpr UINT SF_TEXT = 0x0001;
inline constexpr UINT SF_RTF = 0x0002;
// Plain text in a code page named in the high word (SF_USECODEPAGE); the
// documents use it for UTF-8 text files.
inline constexpr UINT SF_USECODEPAGE = 0x0020;
inline constexpr UINT CP_UTF8_CODEPAGE = 65001;
inline constexpr UINT SF_TEXT_UTF8 = SF_TEXT | SF_USECODEPAGE | (CP_UTF8_CODEPAGE << 16);
inline constexpr bool IsUtf8TextFormat(UINT format)
{
    return (format & SF_USECODEPAGE) && (format >> 16) == CP_UTF8_CODEPAGE;
}
