// CTokenizer: cuts a code-page-1250 text into tokens by an ordered list of
// patterns (longest match, earliest row on ties), with the constant pattern
// tables of the engine.
#pragma once
#include "CString.h"

#include <cstdint>
#include <map>
#include <utility>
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

// A row of a built-in table as the build compiled it: the tables of its
// CTokenMatcher. A table of them ends with a row whose pattern is null.
struct CCompiledTokenRow {
    const char* pattern;
    int type;
    int classCount;
    int stateCount;
    const uint8_t* classOf;  // 256 bytes
    const uint8_t* next;     // stateCount * classCount bytes
    const uint8_t* final;    // stateCount bytes
};

// The compiled rows of a built-in table whose rows are those of the given
// table (the same patterns and types in the same order), null for any other
// table.
const CCompiledTokenRow* FindCompiledTokenRows(const CTokenPattern* table);

// One compiled pattern.
class CTokenMatcher {
public:
    // Compiles the row's pattern; throws CStrException* for a faulty pattern.
    explicit CTokenMatcher(const CTokenPattern& row);
    // The row with the tables the build compiled for it.
    CTokenMatcher(const CTokenPattern& row, const CCompiledTokenRow& compiled);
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

    // The table itself: state 0 starts, Step gives the next state or -1.
    int Step(int state, unsigned char c) const {
        const uint8_t next = m_next[static_cast<size_t>(state * m_classCount + m_classOf[c])];
        return next == kNoState ? -1 : next;
    }
    bool IsFinal(int state) const { return m_final[static_cast<size_t>(state)] != 0; }
    bool IsEmpty() const { return m_final.empty(); }
    int GetStateCount() const { return static_cast<int>(m_final.size()); }
    int GetClassCount() const { return m_classCount; }
    int ClassOf(unsigned char c) const { return m_classOf[c]; }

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

    // Compiles the language table (when given) and then the main table; the
    // built-in tables come compiled with the build.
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
    // All matchers run at once: a state of the combined automaton is the
    // list of matchers still alive with their states, built the first time
    // the text leads to it. The token is then one walk over the text.
    struct CombinedState {
        std::vector<std::pair<int, int>> live;  // (matcher, its state), by matcher
        int firstFinal = -1;                    // first matcher accepting here
        int firstOrdinaryFinal = -1;            // the same without cut rows
        std::vector<int> next;                  // per byte class; kUnknown, kDead
    };
    static constexpr int kUnknown = -1;
    static constexpr int kDead = -2;
    // More combined states than this and the built ones are dropped.
    static constexpr size_t kMaxCombinedStates = 20000;

    void SkipBlanks();
    void AddTable(const CTokenPattern* table);
    void StartCombined();
    int AddCombined(std::vector<std::pair<int, int>> live);
    int NextCombined(int state, unsigned char c);

    char* m_text = nullptr;
    int m_position = 0;
    std::vector<CTokenMatcher*> m_matchers;  // owned, in priority order
    // Bytes that every matcher treats alike share a class.
    int m_classCount = 0;
    uint8_t m_classOf[256] = {};
    uint8_t m_classByte[256] = {};  // a byte of each class
    std::vector<CombinedState> m_combined;  // 0 is the start
    std::map<std::vector<std::pair<int, int>>, int> m_combinedIndex;
    bool m_lineBreakMode = false;
    bool m_prepared = false;
};

// The constant tables (built once, on first use; null-pattern terminated).
const CTokenPattern* GetMainTokenTable();      // 116 rows
const CTokenPattern* GetSpellingTokenTable();  // 117 rows
const CTokenPattern* GetEnglishTokenTable();   // 160 rows
const CTokenPattern* GetPolishTokenTable();    // 127 rows
// Rows of a table before its terminator.
int GetTokenTableSize(const CTokenPattern* table);
