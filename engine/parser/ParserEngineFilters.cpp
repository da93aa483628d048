// The pre-parse reading filters: reading, writing and searching the lexeme
// index list and the word-category list.
#include "ParserEngineFilters.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Lines are read into a buffer of this size, so a line holds at most 199
// characters; a longer one is read as several lines.
constexpr int kLineBuffer = 200;
constexpr int kLexemeIndexMask = 0xFFFFF;

// The line without its line end.
void StripLineEnd(char* line) {
    size_t n = std::strlen(line);
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = '\0';
}

// The decimal number at the start of the text (spaces and a sign allowed
// before the digits); 0 without digits. Overlong numbers wrap to 32 bits.
int LeadingNumber(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    uint32_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) value = value * 10u + static_cast<uint32_t>(*text - '0');
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// The line-dependent offset of the word-category file's numbers.
uint32_t LineOffset(int line) { return (static_cast<uint32_t>(line) * 7919u + 131u) % 10007u; }

} // namespace

// ---- CLexemeFilter

BOOL CLexemeFilter::Load(const CString& path) {
    m_indexes.clear();
    FILE* raw = std::fopen(path, "r");
    if (!raw) return FALSE;
    std::unique_ptr<FILE, FileCloser> file(raw);
    char line[kLineBuffer];
    while (std::fgets(line, kLineBuffer, raw)) m_indexes.push_back(LeadingNumber(line) & kLexemeIndexMask);
    std::sort(m_indexes.begin(), m_indexes.end());
    return TRUE;
}

bool CLexemeFilter::Contains(int index) const { return std::binary_search(m_indexes.begin(), m_indexes.end(), index); }

// ---- CWordCategoryFilter

int CWordCategoryFilter::ScrambleCategory(int category, int line) {
    return static_cast<int>(static_cast<uint32_t>(category) + LineOffset(line));
}

int CWordCategoryFilter::UnscrambleCategory(int stored, int line) {
    return static_cast<int>(static_cast<uint32_t>(stored) - LineOffset(line));
}

void CWordCategoryFilter::Sort() {
    std::stable_sort(m_pairs.begin(), m_pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

size_t CWordCategoryFilter::KeyBit(const CString& word) {
    const size_t length = std::min<size_t>(static_cast<size_t>(word.GetLength()), 31);
    return length * 256 + static_cast<unsigned char>(word.GetString()[0]);
}

BOOL CWordCategoryFilter::Load(const CString& path) {
    Clear();
    FILE* raw = std::fopen(path, "r");
    if (!raw) return FALSE;
    std::unique_ptr<FILE, FileCloser> file(raw);
    char line[kLineBuffer];
    for (int index = 0; std::fgets(line, kLineBuffer, raw); ++index) {
        StripLineEnd(line);
        if (line[0] == '\0') break;
        // A line without a space holds no pair; it still counts for the
        // offsets of the lines after it.
        const char* space = std::strchr(line, ' ');
        if (!space) continue;
        CString word(line, static_cast<int>(space - line));
        Add(word, UnscrambleCategory(LeadingNumber(space + 1), index));
    }
    Sort();
    return TRUE;
}

BOOL CWordCategoryFilter::Store(const CString& path) const {
    // Every pair must come back as one line of its own.
    for (const auto& [word, category] : m_pairs)
        if (word.IsEmpty() || word.Find(' ') >= 0 || word.Find('\n') >= 0 || word.Find('\r') >= 0 ||
            word.GetLength() + 13 > kLineBuffer - 1)
            return FALSE;
    FILE* raw = std::fopen(path, "w");
    if (!raw) return FALSE;
    std::unique_ptr<FILE, FileCloser> file(raw);
    int index = 0;
    for (const auto& [word, category] : m_pairs)
        std::fprintf(raw, "%s %u\n", static_cast<const char*>(word),
                     static_cast<unsigned>(static_cast<uint32_t>(ScrambleCategory(category, index++))));
    return std::ferror(raw) ? FALSE : TRUE;
}

void CWordCategoryFilter::Lookup(const CString& text, std::vector<int>& categories) const {
    categories.clear();
    if (!MayHold(text)) return;
    auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), text,
                               [](const auto& pair, const CString& key) { return pair.first < key; });
    for (; it != m_pairs.end() && it->first == text; ++it) categories.push_back(it->second);
}
