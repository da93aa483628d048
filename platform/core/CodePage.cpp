// Code-page conversions and the interned CP1250 literals.
#include "CodePage.h"

#include "ConstantText.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "CodePageTables.inc"

namespace platform {
namespace {

const char16_t* HighTable(CodePage cp) { return cp == CodePage::Cp1252 ? kCp1252High : kCp1250High; }

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; answers its length, 0 when invalid.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& c) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    size_t len;
    if (b < 0x80) { c = b; return 1; }
    if ((b & 0xE0) == 0xC0) { len = 2; c = b & 0x1F; }
    else if ((b & 0xF0) == 0xE0) { len = 3; c = b & 0x0F; }
    else if ((b & 0xF8) == 0xF0) { len = 4; c = b & 0x07; }
    else return 0;
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        unsigned char n = static_cast<unsigned char>(text[i + k]);
        if ((n & 0xC0) != 0x80) return 0;
        c = (c << 6) | (n & 0x3F);
    }
    // Reject overlong forms and surrogates.
    if ((len == 2 && c < 0x80) || (len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return len;
}

}  // namespace

char32_t ByteToCodePoint(unsigned char b, CodePage cp) {
    if (b < 0x80) return b;
    char16_t c = HighTable(cp)[b - 0x80];
    return c ? c : b;
}

namespace {

// The byte of every code point below 0x10000 (-1: none), as the scan of the
// code page's table answers it, built once per code page: converting Polish
// text asks for a byte of nearly every letter.
struct ByteTable {
    int16_t bytes[0x10000];
    explicit ByteTable(const char16_t* t) {
        for (int16_t& b : bytes) b = -1;
        // Undefined bytes decode to their own value; let them round-trip.
        for (int i = 0; i < 128; ++i)
            if (t[i] == 0) bytes[0x80 + i] = static_cast<int16_t>(0x80 + i);
        // Downwards, so that the first byte of a code point found twice wins.
        for (int i = 127; i >= 0; --i)
            if (t[i] != 0) bytes[t[i]] = static_cast<int16_t>(0x80 + i);
        for (int c = 0; c < 0x80; ++c) bytes[c] = static_cast<int16_t>(c);
    }
};

const ByteTable& BytesOf(CodePage cp) {
    static const auto* cp1250 = new ByteTable(kCp1250High);
    static const auto* cp1252 = new ByteTable(kCp1252High);
    return cp == CodePage::Cp1252 ? *cp1252 : *cp1250;
}

}  // namespace

int CodePointToByte(char32_t c, CodePage cp) {
    if (c < 0x80) return static_cast<int>(c);
    if (c >= 0x10000) return -1;
    return BytesOf(cp).bytes[c];
}

namespace {

// The length of the run of ASCII bytes at text[i]: those convert to
// themselves both ways and are copied as one piece.
size_t AsciiRun(std::string_view text, size_t i) {
    size_t k = i;
    while (k < text.size() && static_cast<unsigned char>(text[k]) < 0x80) ++k;
    return k - i;
}

}  // namespace

namespace {

// The digit of a mark's digit byte, -1 for any other byte.
int MarkDigit(unsigned char b) {
    for (int d = 0; d < 3; ++d)
        if (kMarkDigits[d] == b) return d;
    return -1;
}

// The digits a code point takes in a mark.
int MarkDigitCount(char32_t c) {
    int n = 0;
    do {
        ++n;
        c /= 3;
    } while (c != 0);
    return n;
}

// A code point as a mark.
void AppendMark(std::string& out, char32_t c) {
    char digits[16];
    int n = 0;
    const bool symbol = IsSymbolCodePoint(c);
    do {
        digits[n++] = static_cast<char>(kMarkDigits[c % 3]);
        c /= 3;
    } while (c != 0);
    out += static_cast<char>(symbol ? kSymbolMarkStart : kMarkStart);
    while (n > 0) out += digits[--n];
}

// The code point of a mark at text[i]; answers its length, 0 when no valid
// mark starts there (a lone start byte, a surrogate, beyond U+10FFFF).
size_t ReadMark(std::string_view text, size_t i, char32_t& c) {
    const unsigned char start = static_cast<unsigned char>(text[i]);
    if (start != kMarkStart && start != kSymbolMarkStart) return 0;
    size_t k = i + 1;
    char32_t value = 0;
    while (k < text.size() && k - i <= 13) {
        const int d = MarkDigit(static_cast<unsigned char>(text[k]));
        if (d < 0) break;
        value = value * 3 + static_cast<char32_t>(d);
        ++k;
    }
    if (k == i + 1 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    c = value;
    return k - i;
}

// The byte of a code point in engine text, -1 when it goes as a mark: the
// code page lacks it, or it is an undefined byte's own code point (which
// would read as a mark or a mark's digit).
int EngineByte(char32_t c, CodePage cp) {
    const int b = CodePointToByte(c, cp);
    if (cp == CodePage::Cp1250 && b >= 0x80 && HighTable(cp)[b - 0x80] == 0) return -1;
    return b;
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c >= 0x10000) {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
        out += static_cast<char16_t>(c);
    }
}

}  // namespace

bool IsSymbolCodePoint(char32_t c) {
    // Latin-1's controls and signs ("£", "¥", "½"), the times and division
    // signs; the blocks of punctuation, currency, arrows, mathematical and
    // technical signs, shapes and dingbats; CJK and full-width punctuation;
    // the specials, and the emoji and pictographs.
    return (c >= 0x80 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) ||
           (c >= 0x2E00 && c <= 0x2E7F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) ||
           (c >= 0xFFF0 && c <= 0xFFFF) || (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0xE0000 && c <= 0xE007F);
}

int EngineLength(char32_t c) {
    if (EngineByte(c, CodePage::Cp1250) >= 0) return 1;
    return 1 + MarkDigitCount(c);
}

std::string ToUtf8(std::string_view text, CodePage cp) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (size_t i = 0; i < text.size();) {
        if (const size_t run = AsciiRun(text, i)) {
            out.append(text.data() + i, run);
            i += run;
            continue;
        }
        char32_t c;
        if (const size_t mark = cp == CodePage::Cp1250 ? ReadMark(text, i, c) : 0) {
            AppendUtf8(out, c);
            i += mark;
            continue;
        }
        AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(text[i]), cp));
        ++i;
    }
    return out;
}

std::string FromUtf8(std::string_view utf8, CodePage cp) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        if (const size_t run = AsciiRun(utf8, i)) {
            out.append(utf8.data() + i, run);
            i += run;
            continue;
        }
        char32_t c;
        size_t len = DecodeUtf8(utf8, i, c);
        if (len == 0) {
            out += utf8[i++];
            continue;
        }
        int b = EngineByte(c, cp);
        if (b >= 0)
            out += static_cast<char>(b);
        else if (cp == CodePage::Cp1250)
            AppendMark(out, c);
        else
            out.append(utf8.substr(i, len));
        i += len;
    }
    return out;
}

std::u16string ToUtf16(std::string_view text, CodePage cp) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c;
        if (const size_t mark = cp == CodePage::Cp1250 ? ReadMark(text, i, c) : 0) {
            AppendUtf16(out, c);
            i += mark;
            continue;
        }
        out += static_cast<char16_t>(ByteToCodePoint(static_cast<unsigned char>(text[i]), cp));
        ++i;
    }
    return out;
}

std::string FromUtf16(std::u16string_view text, CodePage cp) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        const int b = c < 0x10000 && !(c >= 0xD800 && c <= 0xDFFF) ? EngineByte(c, cp) : -1;
        if (b >= 0)
            out += static_cast<char>(b);
        else if (cp == CodePage::Cp1250 && !(c >= 0xD800 && c <= 0xDFFF))
            AppendMark(out, c);
        else
            out += '?';
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        char32_t c;
        size_t len = DecodeUtf8(utf8, i, c);
        if (len == 0) {
            c = 0xFFFD;
            len = 1;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += len;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

namespace {

// A literal's converted text remembered for its address.
struct RecentLiteral {
    const char* utf8 = nullptr;
    const char* converted = nullptr;
};

// The per-thread table of converted literals: open addressing over a power
// of two of slots; a literal's home slot is given by a multiplicative hash of
// its address, and one that finds it taken goes to the next free slot of a
// short run after it, so that two hot literals sharing a home slot do not
// take it from each other.
constexpr unsigned kRecentBits = 12;
constexpr size_t kRecent = size_t{1} << kRecentBits;
constexpr size_t kRecentProbes = 8;

inline size_t RecentHome(const char* utf8) {
    return static_cast<size_t>((static_cast<uint64_t>(reinterpret_cast<uintptr_t>(utf8)) * 0x9E3779B97F4A7C15ull) >>
                               (64 - kRecentBits));
}

// The converted text of a literal not found in its home slot: looked for in
// the slots after it, else converted and remembered there (in the first free
// one; the home slot when the run is full) when the text is constant. Apart
// from Cp1250Literal, so that the answer from the home slot stays a few
// instructions.
[[gnu::noinline]] const char* ConvertLiteral(const char* utf8, RecentLiteral* table, size_t home) {
    // Slots are filled in the order of the run and never emptied, so the
    // literal is not in the run once a free slot is met.
    RecentLiteral* free = table[home].utf8 ? nullptr : &table[home];
    for (size_t i = 1; !free && i < kRecentProbes; ++i) {
        RecentLiteral& slot = table[(home + i) & (kRecent - 1)];
        if (slot.utf8 == utf8) return slot.converted;
        if (!slot.utf8) free = &slot;
    }
    // Interned by content: equal literals share one converted copy, which
    // lives until the program ends.
    static std::mutex mutex;
    static std::map<std::string, const char*, std::less<>> interned;
    const char* converted = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = interned.find(std::string_view(utf8));
        if (it == interned.end()) {
            const std::string cp = FromUtf8(utf8, CodePage::Cp1250);
            char* copy = AllocateConstantText(cp.size() + 1);
            std::memcpy(copy, cp.c_str(), cp.size() + 1);
            it = interned.emplace(utf8, copy).first;
        }
        converted = it->second;
    }
    if (IsConstantText(utf8)) *(free ? free : &table[home]) = {utf8, converted};
    return converted;
}

}  // namespace

const char* Cp1250Literal(const char* utf8) {
    if (!utf8) return "";
    // The rules convert the same literals for every word: a literal of the
    // program (its text cannot change) is answered from a small per-thread
    // table keyed on its address; only constant text enters it. Room for
    // every literal the rules convert (some hundreds).
    // Initial-exec: every program links this library at start, and the
    // general model's address look-up would cost as much as the table.
    thread_local RecentLiteral recent[kRecent] [[gnu::tls_model("initial-exec")]];
    const size_t home = RecentHome(utf8);
    if (recent[home].utf8 == utf8) return recent[home].converted;
    return ConvertLiteral(utf8, recent, home);
}

}  // namespace platform
