// CTokenizer: cuts a code-page-1250 text into tokens by an ordered list of
// patterns (longest match, earliest row on ties), with the constant pattern
// tables of the engine.
#pragma once
#include "CString.h"

#include <cstdint>
#include <vector>

// Token types reported by CTokenizer::NextToken.
enum TokenType {
    ttWord = 0,
    ttHyphenWord = 1,
    ttDoubleHyphenWord = 2,
    ttPunctuation = 4,
    ttDecoration = 5,
    ttNumber = 6,
    ttGroupedNumber = 7,
    ttEnglishOrdinal = 8,
    ttFraction = 9,
    ttDate = 10,
    ttTime = 11,
    ttMoney = 12,
    ttTelephone = 14,
    ttPostalCode = 15,
    ttEmail = 16,
    ttWebAddress = 17,
    ttFtpAddress = 18,
    ttOther = 19,
    // A language-table row that makes no token: when it has the longest match,
    // the token is the longest match of the other rows that is shorter (how
    // English keeps a full stop after a number out of the number).
    ttCutLast = -1,
};

// One row of a pattern table; a table ends with a row whose pattern is null.
struct CTokenPattern {
    const char* pattern;
    const char* name;
    int type;
};

// One compiled pattern.
class CTokenMatcher {
public:
    // Compiles the row's pattern; throws CStrException* for a faulty pattern.
    explicit CTokenMatcher(const CTokenPattern& row);
    ~CTokenMatcher();
    CTokenMatcher(const CTokenMatcher&) = delete;
    CTokenMatcher& operator=(const CTokenMatcher&) = delete;

    // Length of the longest accepted prefix in *length (0 and false when none).
    bool MatchLength(const char* text, int* length) const;
    // Length of the longest accepted prefix shorter than limit.
    bool MatchLengthBelow(const char* text, int limit, int* length) const;

    // Whether some accepted prefix can begin with the byte: a matcher that
    // cannot take the first byte has no match longer than 0.
    bool CanStartWith(unsigned char c) const;

    int GetType() const { return m_type; }
    const CString& GetName() const { return m_name; }

private:
    // The pattern's automaton as a table: bytes that every transition treats
    // alike share a class, and a state's row gives the next state per class
    // (kNoState when there is none), so a match is one look-up per byte.
    static constexpr uint8_t kNoState = 255;
    // The longest accepted prefix no longer than limit: its length, or -1.
    int LongestMatch(const char* text, int limit) const;

    int m_type;
    CString m_name;
    int m_classCount = 0;
    uint8_t m_classOf[256] = {};
    std::vector<uint8_t> m_next;   // state * m_classCount + class
    std::vector<uint8_t> m_final;  // per state
};

class CTokenizer {
public:
    // Longest pattern name with its terminator.
    static constexpr int kMaxPatternName = 28;

    // Compiles the language table (when given) and then the main table.
    CTokenizer(const CTokenPattern* mainTable, const CTokenPattern* languageTable);
    virtual ~CTokenizer();
    CTokenizer(const CTokenizer&) = delete;
    CTokenizer& operator=(const CTokenizer&) = delete;

    // The text belongs to the caller and is rewritten in place by PrepareText.
    void SetText(char* text, bool lineBreakMode);
    void Reset();
    // Straight quotes for 0x92/0x84/0x93; unmatched "(" become "{".
    void PrepareText();
    bool HasMoreTokens();
    // Reads the next token (see the .cpp); returns the characters consumed,
    // 0 when nothing was read. patternName may be null, else it holds at
    // least kMaxPatternName bytes.
    int NextToken(int bufferSize, char* tokenText, int* tokenType, char* patternName);
    int GetPosition() const { return m_position; }
    // The text being tokenized (prepared in place), null before SetText.
    const char* GetText() const { return m_text; }
    int GetMatcherCount() const { return static_cast<int>(m_matchers.size()); }

private:
    void SkipBlanks();
    void AddTable(const CTokenPattern* table);

    char* m_text = nullptr;
    int m_position = 0;
    std::vector<CTokenMatcher*> m_matchers;  // owned, in priority order
    // Per first byte, the matchers (indices, in priority order) that can take
    // it: only those can match more than nothing there.
    std::vector<int> m_startingWith[256];
    bool m_lineBreakMode = false;
    bool m_prepared = false;
};

// The constant tables (built once, on first use; null-pattern terminated).
const CTokenPattern* GetMainTokenTable();      // 98 rows
const CTokenPattern* GetSpellingTokenTable();  // 99 rows
const CTokenPattern* GetEnglishTokenTable();   // 117 rows
const CTokenPattern* GetPolishTokenTable();    // 121 rows
// Rows of a table before its terminator.
int GetTokenTableSize(const CTokenPattern* table);
