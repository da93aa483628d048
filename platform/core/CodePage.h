// Conversions between the single-byte code pages 1250/1252 and UTF-8/UTF-16,
// and CP1250(), through which engine code writes a non-ASCII literal.
#pragma once
#include <string>
#include <string_view>

namespace platform {

enum class CodePage { Cp1250 = 1250, Cp1252 = 1252 };

// Single-byte text to UTF-8. Bytes the code page leaves undefined pass
// through as the code point of the same value.
std::string ToUtf8(std::string_view text, CodePage cp = CodePage::Cp1250);
// UTF-8 to single-byte text. A character the code page cannot hold passes
// through untouched (its UTF-8 bytes are kept); invalid UTF-8 bytes are kept
// as they are.
std::string FromUtf8(std::string_view utf8, CodePage cp = CodePage::Cp1250);

std::u16string ToUtf16(std::string_view text, CodePage cp = CodePage::Cp1250);
// A character the code page cannot hold becomes '?'.
std::string FromUtf16(std::u16string_view text, CodePage cp = CodePage::Cp1250);

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);

// The code point of one code-page byte, and the byte of a code point (-1 when
// the code page has none).
char32_t ByteToCodePoint(unsigned char b, CodePage cp = CodePage::Cp1250);
int CodePointToByte(char32_t c, CodePage cp = CodePage::Cp1250);

// The code-page-1250 form of a UTF-8 literal, kept for the life of the
// program: CP1250("Błąd") gives a stable const char*.
const char* Cp1250Literal(const char* utf8);

}  // namespace platform

#define CP1250(utf8_literal) (::platform::Cp1250Literal(utf8_literal))
