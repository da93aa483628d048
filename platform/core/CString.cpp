// CString operations and CStringArray.
#include "CString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "CodePageTables.inc"

// Edits, searches, compares and formats the byte string held by CString, and grows or shrinks the
// vector behind CStringArray. Signed positions and counts for substrings, insertions and deletions
// pass through Clamp before they reach the standard containers, while Find checks its start and
// answers -1. Trims, spans and tokenizing by a set share InSet, and all formatting ends in
// FormatV. Code that writes through GetBuffer must finish with ReleaseBuffer, which makes the
// stored length match the text again.
char Cp1250ToLower(char ch) { return static_cast<char>(kCp1250Lower[static_cast<unsigned char>(ch)]); }
char Cp1250ToUpper(char ch) { return static_cast<char>(kCp1250Upper[static_cast<unsigned char>(ch)]); }

namespace {
// A null b counts as empty text. strcmp stops at the first zero byte, so anything after an
// embedded zero is ignored here, though GetLength counts it.
int CompareBytes(const std::string& a, const char* b) {
    int r = std::strcmp(a.c_str(), b ? b : "");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}
// The sign is tested before the cast: -1 cast to size_t would be huge and come out as hi instead
// of 0.
size_t Clamp(int v, size_t hi) { return v < 0 ? 0 : std::min(static_cast<size_t>(v), hi); }
// strchr also matches the set's terminator, so a zero byte is ruled out first. A null set contains
// nothing.
bool InSet(char ch, const char* set) { return set && ch && std::strchr(set, ch) != nullptr; }
bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f'; }
}  // namespace

int CString::Compare(const char* s) const { return CompareBytes(m_s, s); }

int CString::CompareNoCase(const char* s) const {
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_s.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(s ? s : "");
    // The loop has no length check: it relies on the table mapping zero, and only zero, to zero. A
    // string that is a prefix of the other then differs at its terminator and sorts first.
    for (;; ++a, ++b) {
        unsigned char ca = kCp1250Lower[*a], cb = kCp1250Lower[*b];
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!ca) return 0;
    }
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

// On "abcdef", Mid(4, 10) gives "ef". Mid(-2, 3) gives "abc", as a negative start becomes 0
// without shortening the count.
CString CString::Mid(int first, int count) const {
    size_t f = Clamp(first, m_s.size());
    size_t c = Clamp(count, m_s.size() - f);
    return CString(m_s.substr(f, c));
}

CString CString::Left(int count) const { return CString(m_s.substr(0, Clamp(count, m_s.size()))); }

CString CString::Right(int count) const {
    size_t c = Clamp(count, m_s.size());
    return CString(m_s.substr(m_s.size() - c));
}

CString CString::SpanIncluding(const char* set) const {
    size_t i = 0;
    while (i < m_s.size() && InSet(m_s[i], set)) ++i;
    return Left(static_cast<int>(i));
}

// A null set stops nothing, so the whole string comes back; SpanIncluding gives an empty one.
CString CString::SpanExcluding(const char* set) const {
    size_t i = 0;
    while (i < m_s.size() && !InSet(m_s[i], set)) ++i;
    return Left(static_cast<int>(i));
}

int CString::Find(char ch, int start) const {
    if (start < 0 || static_cast<size_t>(start) >= m_s.size()) return -1;
    size_t p = m_s.find(ch, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* sub, int start) const {
    // A start equal to the length is allowed, unlike in the char overload: an empty sub is found
    // there.
    if (!sub || start < 0 || static_cast<size_t>(start) > m_s.size()) return -1;
    size_t p = m_s.find(sub, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char ch) const {
    size_t p = m_s.rfind(ch);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const char* set) const {
    for (size_t i = 0; i < m_s.size(); ++i)
        if (InSet(m_s[i], set)) return static_cast<int>(i);
    return -1;
}

int CString::Replace(char from, char to) {
    int n = 0;
    for (char& c : m_s)
        if (c == from) {
            c = to;
            ++n;
        }
    return n;
}

int CString::Replace(const char* from, const char* to) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (!from || !*from) return 0;
    // Copies, because either pointer may lead into m_s, which the loop rewrites.
    std::string f(from), t(to ? to : "");
    int n = 0;
    size_t pos = 0;
    while ((pos = m_s.find(f, pos)) != std::string::npos) {
        m_s.replace(pos, f.size(), t);
        // Steps over the inserted text so that it is not searched again: "a" to "aa" turns "aba"
        // into "aabaa" and answers 2.
        pos += t.size();
        ++n;
    }
    return n;
}

int CString::Remove(char ch) {
    size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, char ch) {
    m_s.insert(Clamp(index, m_s.size()), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* s) {
    if (s) m_s.insert(Clamp(index, m_s.size()), s);
    return GetLength();
}

int CString::Delete(int index, int count) {
    size_t i = Clamp(index, m_s.size());
    m_s.erase(i, Clamp(count, m_s.size() - i));
    return GetLength();
}

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < m_s.size() && IsSpace(m_s[i])) ++i;
    m_s.erase(0, i);
    return *this;
}
CString& CString::TrimLeft(char ch) {
    size_t i = 0;
    while (i < m_s.size() && m_s[i] == ch) ++i;
    m_s.erase(0, i);
    return *this;
}
CString& CString::TrimLeft(const char* set) {
    size_t i = 0;
    while (i < m_s.size() && InSet(m_s[i], set)) ++i;
    m_s.erase(0, i);
    return *this;
}
CString& CString::TrimRight() {
    while (!m_s.empty() && IsSpace(m_s.back())) m_s.pop_back();
    return *this;
}
CString& CString::TrimRight(char ch) {
    while (!m_s.empty() && m_s.back() == ch) m_s.pop_back();
    return *this;
}
CString& CString::TrimRight(const char* set) {
    while (!m_s.empty() && InSet(m_s.back(), set)) m_s.pop_back();
    return *this;
}
// With the right end cut first, the left erase has fewer bytes to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const char* set) { return TrimRight(set).TrimLeft(set); }

CString& CString::MakeLower() {
    for (char& c : m_s) c = Cp1250ToLower(c);
    return *this;
}
CString& CString::MakeUpper() {
    for (char& c : m_s) c = Cp1250ToUpper(c);
    return *this;
}
CString& CString::MakeReverse() {
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

void CString::FormatV(const char* fmt, va_list args) {
    // Most texts fit a small buffer: formatted once there, else measured
    // there and formatted again at their size.
    char small[512];
    va_list copy;
    // The first vsnprintf uses up its list, so it gets the copy and args stays fresh for the
    // second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) {
        m_s.clear();
        return;
    }
    // n leaves out the terminator: 511 characters still fit, 512 need the second pass.
    if (static_cast<size_t>(n) < sizeof small) {
        m_s.assign(small, static_cast<size_t>(n));
        return;
    }
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<size_t>(n));
    // The old text is replaced only after formatting, so an argument may point into this very
    // string.
    m_s = std::move(out);
}

void CString::Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CString::AppendFormat(const char* fmt, ...) {
    CString tail;
    va_list args;
    va_start(args, fmt);
    tail.FormatV(fmt, args);
    va_end(args);
    m_s += tail.m_s;
}

// With set "," and text ",a,,b", calls from pos 0 give "a" (pos 3), "b" (pos 5), then an empty
// string with pos -1. Empty fields are skipped, and the end shows only on the call after the last
// token, so test pos after each call.
CString CString::Tokenize(const char* set, int& pos) const {
    if (pos < 0) return CString();
    size_t i = static_cast<size_t>(pos);
    while (i < m_s.size() && InSet(m_s[i], set)) ++i;
    if (i >= m_s.size()) {
        pos = -1;
        return CString();
    }
    size_t j = i;
    while (j < m_s.size() && !InSet(m_s[j], set)) ++j;
    pos = static_cast<int>(j < m_s.size() ? j + 1 : j);
    return CString(m_s.substr(i, j - i));
}

char* CString::GetBuffer(int minLength) {
    if (minLength > 0 && static_cast<size_t>(minLength) > m_s.size()) {
        // The added bytes are zeros and count in GetLength until ReleaseBuffer. A larger current
        // text is never cut.
        m_s.resize(static_cast<size_t>(minLength));
    }
    return m_s.data();
}

char* CString::GetBufferSetLength(int length) {
    m_s.resize(length < 0 ? 0 : static_cast<size_t>(length));
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        size_t z = m_s.find('\0');
        if (z != std::string::npos) m_s.resize(z);
    } else {
        // An explicit length can shorten the string but not extend it.
        m_s.resize(std::min(static_cast<size_t>(newLength), m_s.size()));
    }
}

void CStringArray::SetAtGrow(int i, const CString& s) {
    if (i < 0) return;
    // Storing at 5 in an array of 2 makes the size 6, with empty strings at 2 to 4.
    if (static_cast<size_t>(i) >= m_items.size()) m_items.resize(static_cast<size_t>(i) + 1);
    m_items[static_cast<size_t>(i)] = s;
}

void CStringArray::InsertAt(int i, const CString& s, int count) {
    if (count <= 0) return;
    // An index past the end appends, leaving no gap, unlike SetAtGrow.
    size_t at = Clamp(i, m_items.size());
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), static_cast<size_t>(count), s);
}

void CStringArray::RemoveAt(int i, int count) {
    size_t at = Clamp(i, m_items.size());
    // Limited to what follows at, so the end iterator below cannot pass the vector's end.
    size_t n = Clamp(count, m_items.size() - at);
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(at), m_items.begin() + static_cast<std::ptrdiff_t>(at + n));
}
