// Conversions between the single-byte code pages 1250/1252 and UTF-8/UTF-16,
// and CP1250(), through which engine code writes a non-ASCII literal.
#pragma once
#include <string>
#include <string_view>

namespace platform {

enum class CodePage { Cp1250 = 1250, Cp1252 = 1252 };

// Characters that code page 1250 lacks ("ñ", "п", "東", "😀", "−") are carried
// through engine text as marks: a start byte followed by the code point in
// base 3, most significant digit first, one digit byte each (kMarkDigits).
// A letter's mark starts with kMarkStart, a symbol's (punctuation, currency,
// arrows, emoji, invisible controls) with kSymbolMarkStart. The five bytes are
// those the code page leaves undefined, so that no character of the code page
// is taken for a mark. The tokenizer counts a letter's mark as a letter, so it
// stays inside its word ("Muñoz" is one word) and a word of marks passes
// through the engine as a name; a symbol's mark is a symbol.
inline constexpr unsigned char kMarkStart = 0x81;
inline constexpr unsigned char kSymbolMarkStart = 0x83;
inline constexpr unsigned char kMarkDigits[3] = {0x88, 0x90, 0x98};

// Whether engine text holds a mark, that is, a character code page 1250 lacks.
inline bool HoldsMark(std::string_view text) {
    return text.find_first_of(std::string_view("\x81\x83", 2)) != std::string_view::npos;
}

// Whether a character the code page lacks goes as a symbol's mark.
bool IsSymbolCodePoint(char32_t c);

// The number of bytes a code point takes in code-page-1250 engine text: 1, or
// the length of its mark.
int EngineLength(char32_t c);

// Single-byte text to UTF-8. In code page 1250 a mark gives back its
// character; other bytes the code page leaves undefined pass through as the
// code point of the same value.
std::string ToUtf8(std::string_view text, CodePage cp = CodePage::Cp1250);
// UTF-8 to single-byte text. In code page 1250 a character the code page
// cannot hold (and one of the undefined bytes' own code points) becomes a
// mark; in code page 1252 its UTF-8 bytes are kept. Invalid UTF-8 bytes are
// kept as they are.
std::string FromUtf8(std::string_view utf8, CodePage cp = CodePage::Cp1250);

// As ToUtf8 and FromUtf8, to and from UTF-16; in code page 1252 a character
// the code page cannot hold becomes '?'.
std::u16string ToUtf16(std::string_view text, CodePage cp = CodePage::Cp1250);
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
