// The tokenizer: pattern matchers, text preparation and the token loop.
#include "Tokenizer.h"

#include "Automaton.h"

#include <cstring>
#include <vector>

CTokenMatcher::CTokenMatcher(const CTokenPattern& row)
    : m_automaton(new CAutomaton(row.pattern)), m_type(row.type), m_name(row.name) {
    std::memset(m_starts, -1, sizeof m_starts);
}

bool CTokenMatcher::CanStartWith(unsigned char c) const {
    if (m_starts[c] < 0) {
        const CState* start = m_automaton->GetStateCount() > 0 ? m_automaton->GetState(0) : nullptr;
        m_starts[c] = start && start->NextState(c) ? 1 : 0;
    }
    return m_starts[c] != 0;
}

CTokenMatcher::~CTokenMatcher() { delete m_automaton; }

bool CTokenMatcher::MatchLength(const char* text, int* length) const {
    if (m_automaton->Match(text, m_ends) && !m_ends.empty()) {
        *length = m_ends.back();
        return true;
    }
    *length = 0;
    return false;
}

bool CTokenMatcher::MatchLengthBelow(const char* text, int limit, int* length) const {
    *length = 0;
    if (!m_automaton->Match(text, m_ends))
        return false;
    for (int end : m_ends)
        if (end < limit && end > *length)
            *length = end;
    return *length > 0;
}

CTokenizer::CTokenizer(const CTokenPattern* mainTable, const CTokenPattern* languageTable) {
    try {
        AddTable(languageTable);
        AddTable(mainTable);
    } catch (...) {
        for (CTokenMatcher* m : m_matchers)
            delete m;
        throw;
    }
}

CTokenizer::~CTokenizer() {
    for (CTokenMatcher* m : m_matchers)
        delete m;
}

void CTokenizer::AddTable(const CTokenPattern* table) {
    if (table == nullptr)
        return;
    for (const CTokenPattern* row = table; row->pattern != nullptr; ++row)
        m_matchers.push_back(new CTokenMatcher(*row));
}

void CTokenizer::SetText(char* text, bool lineBreakMode) {
    m_text = text;
    m_lineBreakMode = lineBreakMode;
    Reset();
}

void CTokenizer::Reset() {
    m_position = 0;
    m_prepared = false;
}

void CTokenizer::PrepareText() {
    m_prepared = true;
    if (m_text == nullptr)
        return;
    // The curly quotes that the patterns do not know become straight ones;
    // the replacement keeps the length, so it is done in place.
    for (char* p = m_text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == 0x92)
            *p = '\'';
        else if (c == 0x84 || c == 0x93)
            *p = '"';
    }
    // An opening bracket without its closing partner would make the parser
    // wait for it: it becomes "{".
    std::vector<int> open;
    for (int i = 0; m_text[i]; ++i) {
        if (m_text[i] == '(')
            open.push_back(i);
        else if (m_text[i] == ')' && !open.empty())
            open.pop_back();
    }
    for (int i : open)
        m_text[i] = '{';
}

void CTokenizer::SkipBlanks() {
    if (m_text == nullptr)
        return;
    if (m_lineBreakMode) {
        for (;;) {
            const char c = m_text[m_position];
            if (c == ' ' || c == '\t' || (c == '\r' && m_text[m_position + 1] != '\n'))
                ++m_position;
            else
                break;
        }
        return;
    }
    if (m_matchers.empty())
        return;
    int length = 0;
    if (m_matchers.back()->MatchLength(m_text + m_position, &length))
        m_position += length;
}

bool CTokenizer::HasMoreTokens() {
    if (m_text == nullptr)
        return false;
    SkipBlanks();
    return m_text[m_position] != 0;
}

namespace {

// Copies what fits of a token with its terminator; a buffer of no byte
// receives nothing.
void CopyToken(char* buffer, int bufferSize, const char* token, int length) {
    if (bufferSize <= 0 || buffer == nullptr)
        return;
    const int copy = length < bufferSize - 1 ? length : bufferSize - 1;
    std::memcpy(buffer, token, static_cast<size_t>(copy));
    buffer[copy] = 0;
}

}  // namespace

int CTokenizer::NextToken(int bufferSize, char* tokenText, int* tokenType, char* patternName) {
    if (m_text == nullptr)
        return 0;
    for (;;) {
        if (!m_prepared)
            PrepareText();
        SkipBlanks();
        const char* at = m_text + m_position;
        if (at[0] == '\r' && at[1] == '\n') {
            m_position += 2;
            CopyToken(tokenText, bufferSize, "\r\n", 2);
            if (patternName)
                std::strcpy(patternName, "NL");
            *tokenType = ttPunctuation;
            return 2;
        }
        if (at[0] == '\n') {
            m_position += 1;
            CopyToken(tokenText, bufferSize, "\r\n", 2);
            if (patternName)
                std::strcpy(patternName, "NL");
            *tokenType = ttPunctuation;
            return 1;
        }
        if (at[0] == 0)
            return 0;
        // Longest match; a later matcher needs a strictly longer one. A
        // matcher that cannot take the first byte could only match nothing.
        const unsigned char first = static_cast<unsigned char>(at[0]);
        int best = -1;
        int bestLength = 0;
        for (size_t i = 0; i < m_matchers.size(); ++i) {
            int length = 0;
            if (!m_matchers[i]->CanStartWith(first)) continue;
            if (m_matchers[i]->MatchLength(at, &length) && length > bestLength) {
                best = static_cast<int>(i);
                bestLength = length;
            }
        }
        if (best >= 0 && m_matchers[static_cast<size_t>(best)]->GetType() == ttCutLast) {
            // The longest shorter match of an ordinary row stands instead.
            const int limit = bestLength;
            best = -1;
            bestLength = 0;
            for (size_t i = 0; i < m_matchers.size(); ++i) {
                int length = 0;
                if (m_matchers[i]->GetType() != ttCutLast && m_matchers[i]->CanStartWith(first) &&
                    m_matchers[i]->MatchLengthBelow(at, limit, &length) &&
                    length > bestLength) {
                    best = static_cast<int>(i);
                    bestLength = length;
                }
            }
        }
        if (best < 0)
            return 0;
        if (best == static_cast<int>(m_matchers.size()) - 1) {
            // A run of blanks is no token.
            m_position += bestLength;
            continue;
        }
        CopyToken(tokenText, bufferSize, at, bestLength);
        m_position += bestLength;
        const CTokenMatcher* m = m_matchers[static_cast<size_t>(best)];
        *tokenType = m->GetType();
        if (patternName) {
            std::strncpy(patternName, m->GetName(), kMaxPatternName - 1);
            patternName[kMaxPatternName - 1] = 0;
        }
        return bestLength;
    }
}
