// Text of the files Debian packages install, for the counting tools:
// gzip files read through zlib, .mo catalogues as their translated strings,
// .html/.xhp/.page without tags and man pages without roff requests and escapes;
// letters of the Latin alphabets lower-cased, UTF-8 in and out.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <string>

namespace dvtext {

inline bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The whole file, decompressed when it is gzip; empty when it cannot be read.
inline std::string ReadAll(const std::string& path) {
    std::string out;
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return out;
    char buffer[65536];
    for (;;) {
        const int n = gzread(f, buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    gzclose(f);
    return out;
}

inline uint32_t Le32(const std::string& s, size_t at, bool swap) {
    if (at + 4 > s.size()) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
    if (swap) v = (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24);
    return v;
}

// The translated strings of a gettext catalogue, one a line; the header
// entry (empty original) is left out. Offsets are checked against the file.
inline std::string MoTranslations(const std::string& mo) {
    if (mo.size() < 28) return {};
    const uint32_t magic = Le32(mo, 0, false);
    bool swap = false;
    if (magic == 0xde120495u) swap = true;
    else if (magic != 0x950412deu) return {};
    const uint32_t count = Le32(mo, 8, swap), originals = Le32(mo, 12, swap), translations = Le32(mo, 16, swap);
    std::string out;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t o = originals + 8ull * i, t = translations + 8ull * i;
        if (o + 8 > mo.size() || t + 8 > mo.size()) break;
        if (Le32(mo, o, swap) == 0) continue;
        const uint32_t len = Le32(mo, t, swap), at = Le32(mo, t + 4, swap);
        if (static_cast<uint64_t>(at) + len > mo.size()) break;
        out.append(mo, at, len);
        out += '\n';
    }
    return out;
}

inline std::string StripTags(const std::string& html) {
    std::string out;
    out.reserve(html.size());
    bool inTag = false;
    for (char c : html) {
        if (c == '<') inTag = true;
        else if (c == '>') {
            inTag = false;
            out += ' ';
        } else if (!inTag) out += c;
    }
    return out;
}

// Text of roff source: request lines and comments go, escapes become spaces.
inline std::string StripRoff(const std::string& roff) {
    std::string out;
    out.reserve(roff.size());
    size_t start = 0;
    while (start < roff.size()) {
        size_t end = roff.find('\n', start);
        if (end == std::string::npos) end = roff.size();
        std::string line = roff.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && (line[0] == '.' || line[0] == '\'')) {
            // Font macros carry text after their name (".B word").
            if (line.size() > 3 && (line.compare(0, 3, ".B ") == 0 || line.compare(0, 3, ".I ") == 0 ||
                                    line.compare(0, 4, ".BR ") == 0 || line.compare(0, 4, ".IR ") == 0 ||
                                    line.compare(0, 4, ".SH ") == 0 || line.compare(0, 4, ".SS ") == 0))
                line = line.substr(line.find(' '));
            else
                continue;
        }
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '\\') {
                out += line[i];
                continue;
            }
            if (i + 1 >= line.size()) break;
            const char e = line[i + 1];
            if (e == '"') break;  // comment to the end of the line
            if (e == 'f' || e == 's' || e == 'n' || e == '*') {
                // \fB, \f(XX, \f[...], \s-1, \n(xx, \*(xx
                size_t j = i + 2;
                if (j < line.size() && line[j] == '(') j += 3;
                else if (j < line.size() && line[j] == '[') {
                    const size_t close = line.find(']', j);
                    j = close == std::string::npos ? line.size() : close + 1;
                } else {
                    if (j < line.size() && (line[j] == '-' || line[j] == '+')) ++j;
                    ++j;
                }
                i = j - 1;
            } else if (e == '(') {
                i += 3;
            } else {
                ++i;
            }
            out += ' ';
        }
        out += '\n';
    }
    return out;
}

inline uint32_t Lower(uint32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x100 && c <= 0x137 && c % 2 == 0) return c + 1;
    if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return c + 1;
    if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E && c % 2 == 1) return c + 1;
    return c;
}

inline bool IsLetter(uint32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x17F && c != 0xD7 && c != 0xF7);
}

// The code point of the UTF-8 sequence at `i`, which moves past it; a
// malformed byte or a sequence longer than three bytes gives 0.
inline uint32_t NextCodePoint(const std::string& text, size_t& i) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    uint32_t c = b;
    size_t len = 1;
    if (b >= 0xC0 && b < 0xE0 && i + 1 < text.size()) {
        c = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
        len = 2;
    } else if (b >= 0xE0 && b < 0xF0 && i + 2 < text.size()) {
        c = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
            (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
        len = 3;
    } else if (b >= 0x80) {
        c = 0;
    }
    i += len;
    return c;
}

inline void Append(std::string& s, uint32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The text of one file as above, by its name.
inline std::string FileText(const std::string& path) {
    std::string text = ReadAll(path);
    const std::string name = EndsWith(path, ".gz") ? path.substr(0, path.size() - 3) : path;
    if (EndsWith(name, ".mo")) return MoTranslations(text);
    if (EndsWith(name, ".html") || EndsWith(name, ".xhp") || EndsWith(name, ".htm") || EndsWith(name, ".page"))
        return StripTags(text);
    return StripRoff(text);
}

}  // namespace dvtext
