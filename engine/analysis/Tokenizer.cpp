// The tokenizer: pattern matchers, text preparation and the token loop.
#include "Tokenizer.h"

#include "Automaton.h"
#include "StrException.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <vector>

// Numbers the automaton's states in GetState order, gathers the distinct symbols on their
// transitions, uses these to split the 256 bytes into classes, and then fills one next-state row
// per state with a column per class. The automaton itself is local and gone afterwards; matching
// uses only the tables.
CTokenMatcher::CTokenMatcher(const CTokenPattern& row) : m_type(row.type), m_name(row.name) {
    const CAutomaton automaton(row.pattern);
    const int stateCount = automaton.GetStateCount();
    // A next state is stored in one byte and 255 is taken by kNoState, so a pattern may have at
    // most 254 states.
    if (stateCount >= kNoState)
        throw new CStrException("Token pattern \"%s\" has too many states (%d)", row.pattern, stateCount);
    std::map<const CState*, int> indexOf;
    std::vector<const CSymbol*> symbols;
    for (int i = 0; i < stateCount; ++i) {
        indexOf[automaton.GetState(i)] = i;
        for (const CTransition* t : automaton.GetState(i)->GetOutgoing())
            if (t->GetSymbol() && std::find(symbols.begin(), symbols.end(), t->GetSymbol()) == symbols.end())
                symbols.push_back(t->GetSymbol());
    }
    // Two bytes that every symbol accepts or refuses alike take the same
    // transition from every state: the classes are refined symbol by symbol.
    m_classCount = 1;
    // Only the first element gets 256, the rest are 0: at the start every byte sits in class 0, as
    // m_classOf is zeroed.
    int classSize[256] = {256};
    for (const CSymbol* symbol : symbols) {
        if (const auto* single = dynamic_cast<const CCharSymbol*>(symbol)) {
            // One byte leaves its class, unless it is alone there already.
            const BYTE c = single->GetChar();
            // Moving a byte that is already alone would leave an empty class behind. Since no
            // class is ever empty, there are at most 256 of them and a class number fits in a
            // byte.
            if (classSize[m_classOf[c]] > 1) {
                --classSize[m_classOf[c]];
                m_classOf[c] = static_cast<uint8_t>(m_classCount);
                classSize[m_classCount++] = 1;
            }
            continue;
        }
        // The new class depends on the old class and on whether the symbol accepts the byte. With
        // a single class 0 and a symbol accepting only the digits, byte 0 is refused and opens
        // class 0, '0' is accepted and opens class 1, and the count becomes 2.
        int renumber[256][2];
        std::memset(renumber, -1, sizeof(int) * 2 * static_cast<size_t>(m_classCount));
        int count = 0;
        for (int c = 0; c < 256; ++c) {
            int& next = renumber[m_classOf[c]][symbol->Accepts(static_cast<BYTE>(c)) ? 1 : 0];
            if (next < 0) {
                next = count;
                classSize[count++] = 0;
            }
            m_classOf[c] = static_cast<uint8_t>(next);
            ++classSize[next];
        }
        m_classCount = count;
    }
    std::vector<int> representative(static_cast<size_t>(m_classCount), -1);
    // Going downwards leaves the lowest byte of each class as its representative. Every class has
    // a byte, so no -1 remains for the NextState calls below.
    for (int c = 255; c >= 0; --c)
        representative[m_classOf[c]] = c;
    m_next.assign(static_cast<size_t>(stateCount) * static_cast<size_t>(m_classCount), kNoState);
    m_final.assign(static_cast<size_t>(stateCount), 0);
    for (int i = 0; i < stateCount; ++i) {
        const CState* state = automaton.GetState(i);
        m_final[static_cast<size_t>(i)] = state->IsFinal() ? 1 : 0;
        for (int k = 0; k < m_classCount; ++k)
            if (const CState* target = state->NextState(static_cast<BYTE>(representative[static_cast<size_t>(k)]))) {
                const auto found = indexOf.find(target);
                if (found != indexOf.end())
                    m_next[static_cast<size_t>(i * m_classCount + k)] = static_cast<uint8_t>(found->second);
            }
    }
}

// Copies the ready tables, so no automaton is built here. The two rows are not compared: the
// caller must pair them, as AddTable does by walking both tables in step.
CTokenMatcher::CTokenMatcher(const CTokenPattern& row, const CCompiledTokenRow& compiled)
    : m_type(row.type), m_name(row.name), m_classCount(compiled.classCount) {
    std::memcpy(m_classOf, compiled.classOf, sizeof m_classOf);
    const size_t states = static_cast<size_t>(compiled.stateCount);
    m_next.assign(compiled.next, compiled.next + states * static_cast<size_t>(compiled.classCount));
    m_final.assign(compiled.final, compiled.final + states);
}

CTokenMatcher::~CTokenMatcher() = default;

// The emptiness test must come first, because Step reads the table without any check.
bool CTokenMatcher::CanStartWith(unsigned char c) const { return !m_final.empty() && Step(0, c) >= 0; }

// Walks the table from state 0 and remembers the last position at which the state was final, so a
// dead end after a match still gives that match. For a pattern of one or more digits, "12a" is
// final at 1 and 2, stops at 'a' and gives 2. A null text counts as empty, and 0 is a possible
// result when the start state is final.
int CTokenMatcher::LongestMatch(const char* text, int limit) const {
    if (m_final.empty())
        return -1;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : "");
    int longest = -1;
    int state = 0;
    for (int position = 0; position <= limit; ++position) {
        if (m_final[static_cast<size_t>(state)])
            longest = position;
        const unsigned char c = p[position];
        // Never beyond the terminating zero.
        if (c == 0)
            break;
        const uint8_t next = m_next[static_cast<size_t>(state * m_classCount + m_classOf[c])];
        if (next == kNoState)
            break;
        state = next;
    }
    return longest;
}

bool CTokenMatcher::MatchLength(const char* text, int* length) const {
    // With INT_MAX as the limit the loop condition would always hold and the position could
    // overflow.
    const int longest = LongestMatch(text, INT_MAX - 1);
    *length = longest < 0 ? 0 : longest;
    // An accepted empty prefix counts as a match here, giving true with length 0, whereas
    // MatchLengthBelow needs at least one character.
    return longest >= 0;
}

bool CTokenMatcher::MatchLengthBelow(const char* text, int limit, int* length) const {
    const int longest = limit > 0 ? LongestMatch(text, limit - 1) : -1;
    *length = longest < 0 ? 0 : longest;
    return *length > 0;
}

// The order of the tables sets the priority: language rows come first and win ties against main
// rows. The last row of the main table ends up as the last matcher, which SkipBlanks and NextToken
// treat as the one for blanks.
CTokenizer::CTokenizer(const CTokenPattern* mainTable, const CTokenPattern* languageTable) {
    try {
        AddTable(languageTable);
        AddTable(mainTable);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the matchers
        // built so far are deleted here.
        for (CTokenMatcher* m : m_matchers)
            delete m;
        throw;
    }
    // The classes of all matchers together: two bytes share one when every
    // matcher puts them in one class of its own.
    m_classCount = 1;
    for (const CTokenMatcher* m : m_matchers) {
        const int own = std::max(1, m->GetClassCount());
        // There is one slot for each pair of the class so far and the matcher's own class. With 2
        // classes so far and 3 of its own there are 6 slots, and the pair (1, 2) uses slot 1 * 3 +
        // 2 = 5. Only pairs that occur get a number, so the count stays within 256.
        std::vector<int> renumber(static_cast<size_t>(m_classCount * own), -1);
        int count = 0;
        for (int c = 0; c < 256; ++c) {
            int& next = renumber[static_cast<size_t>(m_classOf[c] * own + m->ClassOf(static_cast<unsigned char>(c)))];
            if (next < 0)
                next = count++;
            m_classOf[c] = static_cast<uint8_t>(next);
        }
        m_classCount = count;
    }
    for (int c = 255; c >= 0; --c)
        m_classByte[m_classOf[c]] = static_cast<uint8_t>(c);
    // This has to follow the class computation, since each combined state's row is sized by
    // m_classCount.
    StartCombined();
}

CTokenizer::~CTokenizer() {
    for (CTokenMatcher* m : m_matchers)
        delete m;
}

void CTokenizer::AddTable(const CTokenPattern* table) {
    if (table == nullptr)
        return;
    const CCompiledTokenRow* compiled = FindCompiledTokenRows(table);
    for (const CTokenPattern* row = table; row->pattern != nullptr; ++row)
        m_matchers.push_back(compiled != nullptr ? new CTokenMatcher(*row, *compiled++) : new CTokenMatcher(*row));
}

// Drops every combined state and builds the start state again, which gets index 0 because the list
// is empty. Indices obtained earlier become invalid, so NextToken calls this only before a walk
// begins.
void CTokenizer::StartCombined() {
    m_combined.clear();
    m_combinedIndex.clear();
    std::vector<std::pair<int, int>> live;
    for (size_t i = 0; i < m_matchers.size(); ++i)
        if (!m_matchers[i]->IsEmpty())
            live.emplace_back(static_cast<int>(i), 0);
    AddCombined(std::move(live));
}

// Returns the index of the state with this list, adding it if it is new. The list must be ordered
// by matcher: then equal sets compare equal in the index, and the first final matcher found is the
// one with the highest priority.
int CTokenizer::AddCombined(std::vector<std::pair<int, int>> live) {
    const auto found = m_combinedIndex.find(live);
    if (found != m_combinedIndex.end())
        return found->second;
    CombinedState state;
    for (const auto& [matcher, own] : live) {
        if (!m_matchers[static_cast<size_t>(matcher)]->IsFinal(own))
            continue;
        if (state.firstFinal < 0)
            state.firstFinal = matcher;
        if (state.firstOrdinaryFinal < 0 && m_matchers[static_cast<size_t>(matcher)]->GetType() != ttCutLast)
            state.firstOrdinaryFinal = matcher;
    }
    state.next.assign(static_cast<size_t>(m_classCount), kUnknown);
    // A copy, because the list itself is moved into the index as its key below.
    state.live = live;
    const int index = static_cast<int>(m_combined.size());
    m_combined.push_back(std::move(state));
    m_combinedIndex.emplace(std::move(live), index);
    return index;
}

// Computes a transition once and remembers it in the state's row, including the dead one, so later
// walks find it without stepping the matchers.
int CTokenizer::NextCombined(int state, unsigned char c) {
    const int cls = m_classOf[c];
    const int known = m_combined[static_cast<size_t>(state)].next[static_cast<size_t>(cls)];
    if (known != kUnknown)
        return known;
    std::vector<std::pair<int, int>> live;
    for (const auto& [matcher, own] : m_combined[static_cast<size_t>(state)].live) {
        // Any byte of the class would give the same step, so the stored one stands for c and the
        // result holds for the whole class.
        const int next = m_matchers[static_cast<size_t>(matcher)]->Step(own, m_classByte[cls]);
        if (next >= 0)
            live.emplace_back(matcher, next);
    }
    const int target = live.empty() ? kDead : AddCombined(std::move(live));
    // AddCombined may have grown m_combined and moved its elements, so the state is looked up
    // again by index rather than through a kept reference.
    m_combined[static_cast<size_t>(state)].next[static_cast<size_t>(cls)] = target;
    return target;
}

// Keeps the pointer without copying, so the buffer must be writable and outlive its use here.
// Preparation waits until the first NextToken.
void CTokenizer::SetText(char* text, bool lineBreakMode) {
    m_text = text;
    m_lineBreakMode = lineBreakMode;
    Reset();
}

// The next NextToken prepares the text again; on text already prepared this changes nothing.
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
    // The stack holds the positions of brackets still open. In "a(b(c)" positions 1 and 3 are
    // pushed, the ")" removes 3, and 1 remains, giving "a{b(c)". A ")" with nothing open is left
    // as it is.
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
    // Line breaks must survive here so that NextToken can report them. A '\r' is skipped only when
    // no '\n' follows; reading one byte ahead stays within the text, as at worst it is the
    // terminator.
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

// Moves the position past blanks. True means only that some text is left: NextToken can still
// return 0 when no pattern matches it.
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
    // A token that does not fit is cut: with a buffer of 4 and a length of 6, three bytes and the
    // zero are written. NextToken still consumes and returns the full length.
    const int copy = length < bufferSize - 1 ? length : bufferSize - 1;
    std::memcpy(buffer, token, static_cast<size_t>(copy));
    buffer[copy] = 0;
}

}  // namespace

// The result does not count blanks skipped before the token. When it is 0, none of the output
// parameters has been written. Unlike patternName, tokenType must not be null.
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
        // A lone '\n' is reported with the same text as a full line break but consumes one
        // character, so the result can differ from the length of the token text.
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
        // Longest match; a later matcher needs a strictly longer one. All
        // matchers walk together: at the last length where one accepts, the
        // first accepting one wins. A cut row that wins gives way to the
        // longest shorter match of an ordinary row.
        if (m_combined.size() > kMaxCombinedStates)
            StartCombined();
        // Three candidates are kept during the walk: the last match of any row, the last match of
        // an ordinary row, and the ordinary match before that one, which is needed when a cut row
        // ties with an ordinary row.
        int best = -1;
        int bestLength = 0;
        int ordinary = -1;
        int ordinaryLength = 0;
        int ordinaryBefore = -1;
        int ordinaryBeforeLength = 0;
        int state = 0;
        for (int length = 0;; ++length) {
            const CombinedState& here = m_combined[static_cast<size_t>(state)];
            // Empty matches are ignored, so a token found always moves the position forward.
            if (length > 0 && here.firstFinal >= 0) {
                best = here.firstFinal;
                bestLength = length;
                if (here.firstOrdinaryFinal >= 0) {
                    ordinaryBefore = ordinary;
                    ordinaryBeforeLength = ordinaryLength;
                    ordinary = here.firstOrdinaryFinal;
                    ordinaryLength = length;
                }
            }
            const unsigned char c = static_cast<unsigned char>(at[length]);
            if (c == 0)
                break;
            const int known = here.next[m_classOf[c]];
            // NextCombined may move the states in memory, so "here" must not be used after this
            // call; the next round fetches it anew.
            state = known != kUnknown ? known : NextCombined(state, c);
            if (state < 0)
                break;
        }
        if (best >= 0 && m_matchers[static_cast<size_t>(best)]->GetType() == ttCutLast) {
            // If a cut row takes "5." with length 2 and a number row takes "5" with length 1, the
            // lengths differ and the number wins with 1. If an ordinary row also accepts length 2,
            // that match is not shorter, so the one before it is taken. With no shorter match,
            // best becomes -1.
            if (ordinaryLength == bestLength) {
                best = ordinaryBefore;
                bestLength = ordinaryBeforeLength;
            } else {
                best = ordinary;
                bestLength = ordinaryLength;
            }
        }
        // The position stays at the text that did not match, so a repeated call gives 0 again.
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
            // strncpy writes no terminator when the name fills the space, hence the explicit zero
            // after it.
            std::strncpy(patternName, m->GetName(), kMaxPatternName - 1);
            patternName[kMaxPatternName - 1] = 0;
        }
        return bestLength;
    }
}
