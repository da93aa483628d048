// Pattern automata: the pattern compiler, the subset construction, the matcher and the archive forms.
#include "Automaton.h"

#include "CArchive.h"
#include "EngineUtils.h"
#include "StrException.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <typeinfo>
#include <unordered_map>

// Compiles a text pattern into an automaton, runs it over text and stores it in an archive.
// CIntString turns the text into codes, CAutomatonBuilder links states over those codes with empty
// transitions, Determinise replaces them with states that have none, and BuildStepTable flattens
// the result into a byte-indexed table for Match. The order matters, because each stage reads what
// the one before left in the automaton, and state 0 is the start throughout. The automaton owns
// its states and its shared symbols, while each state owns its outgoing transitions. Loading from
// an archive checks these links before it rebuilds the table.
IMPLEMENT_SERIAL(CIntString, CObject, kSchema1)
IMPLEMENT_SERIAL(CSymbol, CObject, kSchema1)
IMPLEMENT_SERIAL(CCharSymbol, CSymbol, kSchema1)
IMPLEMENT_SERIAL(CRangeSymbol, CSymbol, kSchema1)
IMPLEMENT_SERIAL(CSetSymbol, CSymbol, kSchema1)
IMPLEMENT_SERIAL(CTransition, CObject, kSchema1)
IMPLEMENT_SERIAL(CState, CObject, kSchema1)
IMPLEMENT_SERIAL(CAutomaton, CObject, kSchema1)

namespace {

// Groups nested deeper than this are refused: no real pattern comes near it,
// and it keeps the compiler's recursion small.
constexpr int kMaxGroupNesting = 200;
// The subset construction can grow exponentially on contrived patterns.
constexpr size_t kMaxDeterministicStates = 100000;
// Stored states nest inside the transitions that reach them; a longer chain
// of states than this is taken as damage (and is refused when storing) before
// the recursion could exhaust the stack.
constexpr int kMaxStateNesting = 3000;

// Depth of the CState::Serialize calls now running on this thread, raised and lowered by
// StateNestingGuard. It is thread-local so that archives handled on different threads do not add
// to each other's depth.
thread_local int g_stateNesting = 0;

struct StateNestingGuard {
    explicit StateNestingGuard(CArchive& ar) {
        // The count is taken back before throwing because the destructor does not run for an
        // object whose constructor threw. Without that, each refusal would leave the depth one too
        // high for later archives on this thread.
        if (++g_stateNesting > kMaxStateNesting) {
            --g_stateNesting;
            AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileNameForErrors(),
                                     "automaton states nested too deeply");
        }
    }
    ~StateNestingGuard() { --g_stateNesting; }
    StateNestingGuard(const StateNestingGuard&) = delete;
    StateNestingGuard& operator=(const StateNestingGuard&) = delete;
};

[[noreturn]] void ThrowDamaged(CArchive& ar, const char* what) {
    AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFileNameForErrors(), what);
}

// Relies on the operator codes being consecutive from pcOpenParen to pcComplement. Literal
// characters lie below 256, so one comparison with 256 separates them from operators elsewhere.
bool IsOperatorCode(int code) { return code >= pcOpenParen && code <= pcComplement; }
bool IsPostfix(int code) { return code == pcPlus || code == pcStar; }

// Answers 0 for an ordinary character. Zero is free for this because it only ever ends a code
// sequence.
int OperatorCode(char ch) {
    switch (ch) {
    case '(': return pcOpenParen;
    case ')': return pcCloseParen;
    case '[': return pcOpenSet;
    case ']': return pcCloseSet;
    case '{': return pcOpenOption;
    case '}': return pcCloseOption;
    case '+': return pcPlus;
    case '*': return pcStar;
    case '-': return pcRange;
    case '|': return pcAlternative;
    case '~': return pcComplement;
    default: return 0;
    }
}

char OperatorChar(int code) {
    // The characters must stand in the order of the operator codes, since the code's distance from
    // pcOpenParen is the index. The caller must have checked IsOperatorCode first; other codes
    // would index outside the string.
    static const char chars[] = "()[]{}+*-|~";
    return chars[code - pcOpenParen];
}

// Index of the code that closes the group opened at `open` (counting only
// that group's kind), or `end` when it is not closed before `end`.
size_t MatchingClose(const std::vector<int>& codes, size_t open, size_t end) {
    int openCode = codes[open];
    int closeCode = openCode + 1; // ( ) [ ] { } are consecutive pairs
    int depth = 0;
    // Starts at the opening code itself, so the depth is 1 after the first step. For "(a(b)c)"
    // opened at 0 the depth goes to 2 at index 2, back to 1 at index 4 and to 0 at index 6, which
    // is the answer.
    for (size_t i = open; i < end; ++i) {
        if (codes[i] == openCode)
            ++depth;
        else if (codes[i] == closeCode && --depth == 0)
            return i;
    }
    return end;
}

// End (exclusive) of the first term of codes[begin, end): begin when there is
// no term there.
size_t TermEnd(const std::vector<int>& codes, size_t begin, size_t end) {
    if (begin >= end)
        return begin;
    size_t i = begin;
    int first = codes[begin];
    // Adjacent literals form one term, so "abc*(d)" has its first term end at 4, after the star.
    // BuildTerm later splits the run and repeats only the c.
    if (first != 0 && first < 256) {
        while (i < end && codes[i] != 0 && codes[i] < 256)
            ++i;
    } else if (first == pcOpenParen || first == pcOpenSet || first == pcOpenOption) {
        size_t close = MatchingClose(codes, begin, end);
        if (close == end)
            return begin;
        i = close + 1;
    } else if (first == pcComplement) {
        // The complement sign has no meaning alone: it needs a set right behind it, and the term
        // then runs to that set's closing bracket.
        if (begin + 1 >= end || codes[begin + 1] != pcOpenSet)
            return begin;
        size_t close = MatchingClose(codes, begin + 1, end);
        if (close == end)
            return begin;
        i = close + 1;
    } else {
        return begin;
    }
    // At most one postfix belongs to a term. In "a+*" the star is left over, and BuildSequence
    // rejects it as an operator where a term must begin.
    if (i < end && IsPostfix(codes[i]))
        ++i;
    return i;
}

// A set of states of the intermediate automaton, ordered by identity, with a
// mark per member telling the closure which members it has expanded.
class CStateSet {
public:
    CStateSet() = default;
    virtual ~CStateSet() = default;

    // Answers whether the state was new, which Closure uses to queue each state once. Members stay
    // sorted by address without duplicates, so two sets with the same states have identical member
    // vectors and can serve as map keys in Determinise. The mark goes in at the same index to keep
    // both vectors parallel, and it is placed first because inserting into m_members invalidates
    // the iterator.
    bool Insert(CState* s) {
        auto it = std::lower_bound(m_members.begin(), m_members.end(), s, std::less<CState*>());
        if (it != m_members.end() && *it == s)
            return false;
        m_marks.insert(m_marks.begin() + (it - m_members.begin()), false);
        m_members.insert(it, s);
        return true;
    }
    bool IsEmpty() const { return m_members.empty(); }
    const std::vector<CState*>& GetMembers() const { return m_members; }

    // Adds every state reachable over empty transitions.
    void Closure() {
        std::vector<CState*> work;
        // Only unmarked members start the work list. Later additions are queued when Insert
        // reports them as new, so loops of empty transitions come to an end.
        for (size_t i = 0; i < m_members.size(); ++i)
            if (!m_marks[i])
                work.push_back(m_members[i]);
        while (!work.empty()) {
            CState* s = work.back();
            work.pop_back();
            for (const CTransition* t : s->GetOutgoing())
                if (!t->GetSymbol() && t->GetTarget() && Insert(t->GetTarget()))
                    work.push_back(t->GetTarget());
        }
        std::fill(m_marks.begin(), m_marks.end(), true);
    }

    // Targets of the members' transitions on exactly this symbol object.
    CStateSet Move(const CSymbol* symbol) const {
        // The result starts with all marks false, so a following Closure expands every member of
        // it.
        CStateSet result;
        // Comparing symbol pointers is enough because InternSymbol keeps a single object for equal
        // symbols. Empty transitions are skipped here, as the symbol asked for is never null when
        // Determinise calls.
        for (const CState* s : m_members)
            for (const CTransition* t : s->GetOutgoing())
                if (t->GetSymbol() == symbol && t->GetTarget())
                    result.Insert(t->GetTarget());
        return result;
    }

    bool HasFinal() const {
        for (const CState* s : m_members)
            if (s->IsFinal())
                return true;
        return false;
    }

private:
    std::vector<CState*> m_members;
    std::vector<bool> m_marks;
};

} // namespace

// Builds the automaton with empty transitions from the pattern codes, one
// fragment per construct; every fragment starts at a given state and answers
// its end state.
class CAutomatonBuilder {
public:
    CAutomatonBuilder(CAutomaton& automaton, const char* pattern) : m_a(automaton), m_pattern(pattern) {}

    // The start state is created first and so becomes m_states[0], where Determinise begins. An
    // empty pattern adds no further state: the start is then also the final state, and only the
    // empty text is matched.
    void Build(const CIntString& codes) {
        m_codes = &codes.GetCodes();
        CState* start = NewState();
        size_t length = static_cast<size_t>(codes.GetLength());
        CState* end = BuildSequence(start, 0, length, 0);
        end->SetFinal(TRUE);
    }

private:
    CState* NewState() {
        // The slot is reserved before the state is allocated. If the vector cannot grow, nothing
        // has been allocated yet, and if the allocation fails, a null remains that DeleteAll can
        // delete harmlessly.
        m_a.m_states.push_back(nullptr);
        m_a.m_states.back() = new CState;
        return m_a.m_states.back();
    }

    void Link(CState* from, CState* to, CSymbol* symbol) {
        // AddOutgoing may delete the new transition and answer an equal one it already holds, so
        // only the returned pointer may be used afterwards. It must run before AddIncoming: the
        // outgoing list owns the transition, and the incoming list just refers to it.
        CTransition* t = from->AddOutgoing(new CTransition(from, to, symbol));
        to->AddIncoming(t);
    }

    [[noreturn]] void Fail(const char* reason, size_t at) const {
        // The reported position is an index into the codes, not into the pattern text. Spaces and
        // escaping backslashes produce no code, so in "a b" the b is code 1. The exception is
        // thrown as a pointer.
        throw new CStrException("Bad automaton pattern \"%s\": %s (code %d)", m_pattern.GetString(), reason,
                                static_cast<int>(at));
    }

    int Code(size_t i) const { return (*m_codes)[i]; }

    // A sequence: terms in turn; after a | the rest of the sequence is an
    // alternative that starts where the term before the | started, and all
    // alternatives end in one new state.
    CState* BuildSequence(CState* start, size_t begin, size_t end, int nesting) {
        if (nesting > kMaxGroupNesting)
            Fail("groups nested too deeply", begin);
        CState* current = start;
        std::vector<CState*> alternativeEnds;
        size_t i = begin;
        // The bar takes the single term on its left and everything up to the end of the sequence
        // on its right. In "(x)a|b" the state after (x) stays current while a is built, so b
        // starts there too and the pattern reads as x followed by a or b. In "a|" nothing follows,
        // so the start itself becomes the second alternative, the empty text.
        while (i < end) {
            if (Code(i) == pcAlternative) {
                // Empty left side: the alternative so far is the empty text.
                alternativeEnds.push_back(current);
                ++i;
                continue;
            }
            size_t termEnd = TermEnd(*m_codes, i, end);
            // No progress means that no term begins here. The tests below only choose the message,
            // and each path throws, so the loop cannot stall on a bad code.
            if (termEnd == i) {
                int code = Code(i);
                if (code == pcComplement && (i + 1 >= end || Code(i + 1) != pcOpenSet))
                    Fail("~ not followed by a set", i);
                if (code == pcOpenParen || code == pcOpenSet || code == pcOpenOption || code == pcComplement)
                    Fail("group without its closing bracket", i);
                Fail("operator where a term must begin", i);
            }
            CState* termFinish = BuildTerm(current, i, termEnd, nesting);
            i = termEnd;
            if (i < end && Code(i) == pcAlternative) {
                alternativeEnds.push_back(termFinish);
                ++i; // the right side starts again from `current`
            } else {
                current = termFinish;
            }
        }
        if (alternativeEnds.empty())
            return current;
        CState* join = NewState();
        // The branch still open after the last bar is an alternative like the others and needs its
        // own link to the join.
        alternativeEnds.push_back(current);
        for (CState* s : alternativeEnds)
            Link(s, join, nullptr);
        return join;
    }

    // One term: a literal run (a postfix applies to its last character) or a
    // bracketed atom with an optional postfix.
    CState* BuildTerm(CState* start, size_t begin, size_t end, int nesting) {
        // TermEnd produced a non-empty term, so end - 1 is a valid index. An escaped plus or star
        // is a literal code below 256 and is not mistaken for a postfix here.
        int postfix = IsPostfix(Code(end - 1)) ? Code(end - 1) : 0;
        size_t bodyEnd = postfix ? end - 1 : end;
        if (Code(begin) < 256) {
            CState* current = start;
            // Builds all literals but the last as a plain chain. For "ab+" this makes a alone, and
            // b then goes to BuildRepeat.
            for (size_t i = begin; i + 1 < bodyEnd; ++i)
                current = BuildChar(current, Code(i));
            int last = Code(bodyEnd - 1);
            return BuildRepeat(current, postfix, [&](CState* s) { return BuildChar(s, last); });
        }
        return BuildRepeat(start, postfix, [&](CState* s) { return BuildAtom(s, begin, bodyEnd, nesting); });
    }

    // X* : a loop state entered from the start, X from it and back to it, and
    // an end reached from X's end and from the start. X+ : the same without
    // the bypass, so X is built once (the language is X followed by X*).
    CState* BuildRepeat(CState* start, int postfix, const std::function<CState*(CState*)>& build) {
        if (!postfix)
            return build(start);
        // The repetition needs a loop state of its own. Were X to lead back to the start state, an
        // alternative leaving that same start could be entered after a repetition, and "b*|c"
        // would accept "bc".
        CState* loop = NewState();
        Link(start, loop, nullptr);
        CState* xEnd = build(loop);
        // An empty body such as "()" ends where it began, and a link from the loop state to itself
        // would add nothing.
        if (xEnd != loop)
            Link(xEnd, loop, nullptr);
        CState* end = NewState();
        Link(xEnd, end, nullptr);
        if (postfix == pcStar)
            Link(start, end, nullptr);
        return end;
    }

    CState* BuildChar(CState* start, int code) {
        CSymbol* symbol = m_a.InternSymbol(new CCharSymbol(static_cast<BYTE>(code)));
        CState* next = NewState();
        Link(start, next, symbol);
        return next;
    }

    // The range passed in excludes any postfix, so end - 1 is the closing bracket and the contents
    // lie between the brackets. For a complement two codes are skipped in front, the sign and the
    // opening bracket.
    CState* BuildAtom(CState* start, size_t begin, size_t end, int nesting) {
        switch (Code(begin)) {
        case pcOpenParen:
            return BuildSequence(start, begin + 1, end - 1, nesting + 1);
        case pcOpenOption: {
            CState* xEnd = BuildSequence(start, begin + 1, end - 1, nesting + 1);
            // The bypass makes the contents optional: "a{b}c" takes both "abc" and "ac". With
            // empty contents both ends are the same state and no link is needed.
            if (xEnd != start)
                Link(start, xEnd, nullptr);
            return xEnd;
        }
        case pcOpenSet:
            return BuildSet(start, begin + 1, end - 1, false);
        default: // pcComplement
            return BuildSet(start, begin + 2, end - 1, true);
        }
    }

    // Set contents: "x-y" ranges while three codes remain, single members
    // otherwise; a member is the low byte of its code.
    CState* BuildSet(CState* start, size_t begin, size_t end, bool complement) {
        CSetSymbol* set = new CSetSymbol;
        size_t i = begin;
        while (i < end) {
            if (end - i >= 3 && Code(i + 1) == pcRange) {
                set->AddRange(static_cast<BYTE>(Code(i) & 0xFF), static_cast<BYTE>(Code(i + 2) & 0xFF));
                i += 3;
            } else {
                set->Add(static_cast<BYTE>(Code(i) & 0xFF));
                ++i;
            }
        }
        if (complement)
            set->Complement();
        // The set is finished before it is interned, because InternSymbol compares contents and
        // may delete this object in favour of an equal one. A set changed after that point would
        // change for every transition sharing it.
        CSymbol* symbol = m_a.InternSymbol(set);
        CState* next = NewState();
        Link(start, next, symbol);
        return next;
    }

    CAutomaton& m_a;
    CString m_pattern;
    const std::vector<int>* m_codes = nullptr;
};

// ---- CIntString -------------------------------------------------------------

CIntString::CIntString(const CIntString& other) : CObject(other), m_codes(other.m_codes) {}

CIntString& CIntString::operator=(const CIntString& other) {
    m_codes = other.m_codes;
    return *this;
}

// Turns pattern text into codes closed by a 0. Unescaped spaces are dropped, and a backslash makes
// the next character literal, so "a\+ b" becomes 97, 43, 98, 0, while "a+" becomes 97, pcPlus, 0.
// A null text gives just the 0. The casts through unsigned char keep characters above 127 positive
// and below 256.
void CIntString::Assign(const char* text) {
    m_codes.clear();
    if (text) {
        for (const char* p = text; *p; ++p) {
            char ch = *p;
            if (ch == ' ')
                continue;
            if (ch == '\\') {
                // A backslash at the very end has nothing to escape and is dropped. Stopping here
                // also keeps the loop from stepping past the terminating zero.
                if (!p[1])
                    break;
                ++p;
                m_codes.push_back(static_cast<unsigned char>(*p));
                continue;
            }
            int op = OperatorCode(ch);
            m_codes.push_back(op ? op : static_cast<unsigned char>(ch));
        }
    }
    m_codes.push_back(0);
}

// The closing 0 is not counted. An object holding no codes at all and one holding only the 0 both
// have length 0.
int CIntString::GetLength() const { return m_codes.empty() ? 0 : static_cast<int>(m_codes.size()) - 1; }

int CIntString::GetAt(int i) const { return i >= 0 && i < GetLength() ? m_codes[static_cast<size_t>(i)] : 0; }

// Copies codes first up to but not including last and adds a new closing 0. Callers must keep both
// within the length, which Left and Mid do by clamping: with three codes, Left(5) gives all three
// and Mid(5) gives an empty string.
CIntString CIntString::FromRange(const std::vector<int>& codes, size_t first, size_t last) {
    CIntString s;
    s.m_codes.assign(codes.begin() + static_cast<std::ptrdiff_t>(first), codes.begin() + static_cast<std::ptrdiff_t>(last));
    s.m_codes.push_back(0);
    return s;
}

CIntString CIntString::Left(int n) const {
    if (IsNull())
        return CIntString();
    size_t len = static_cast<size_t>(GetLength());
    size_t k = n < 0 ? 0 : std::min(static_cast<size_t>(n), len);
    return FromRange(m_codes, 0, k);
}

CIntString CIntString::Mid(int n) const {
    if (IsNull())
        return CIntString();
    size_t len = static_cast<size_t>(GetLength());
    size_t k = n < 0 ? 0 : std::min(static_cast<size_t>(n), len);
    return FromRange(m_codes, k, len);
}

CIntString CIntString::FirstTerm() const {
    if (IsNull())
        return CIntString();
    size_t len = static_cast<size_t>(GetLength());
    return FromRange(m_codes, 0, TermEnd(m_codes, 0, len));
}

CString CIntString::ToString() const {
    CString text;
    for (int i = 0; i < GetLength(); ++i) {
        int code = m_codes[static_cast<size_t>(i)];
        if (IsOperatorCode(code)) {
            text += OperatorChar(code);
            continue;
        }
        char ch = static_cast<char>(code & 0xFF);
        switch (ch) {
        case '(': case ')': case '*': case '+': case '[': case '\\': case ']': case '{': case '|': case '}':
            text += '\\';
            break;
        default:
            break;
        }
        text += ch;
    }
    return text;
}

void CIntString::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        int n = GetLength();
        ar << n;
        for (int i = 0; i < n; ++i)
            ar << m_codes[static_cast<size_t>(i)];
        ar << 0;
        return;
    }
    UINT n = ar.ReadCount(4);
    // The count is widened before 1 is added, so the largest 32-bit count does not wrap to 0. The
    // check comes before the vector is sized from a number read from the archive.
    ar.CheckAvailable(static_cast<ULONGLONG>(n) + 1, 4);
    std::vector<int> codes(static_cast<size_t>(n) + 1);
    for (int& code : codes)
        ar >> code;
    if (codes.back() != 0)
        ThrowDamaged(ar, "pattern codes without their terminating 0");
    // A 0 may stand only at the end, since scanning treats it as the terminator, and 256 is
    // neither a literal nor an operator. The codes are read into a local vector, so a failure
    // leaves the old contents in place.
    for (size_t i = 0; i < n; ++i)
        if (codes[i] <= 0 || codes[i] == 256 || codes[i] > pcComplement)
            ThrowDamaged(ar, "bad pattern code");
    m_codes = std::move(codes);
}

// ---- symbols ----------------------------------------------------------------

void CSymbol::Serialize(CArchive& ar) { CObject::Serialize(ar); }

BOOL CSymbol::Accepts(BYTE) const { return TRUE; }

// Requires exactly the same runtime class. The derived versions call this first, which is what
// makes their static_cast of the other symbol valid.
BOOL CSymbol::IsEqual(const CSymbol* other) const { return other && other->GetRuntimeClass() == GetRuntimeClass(); }

void CCharSymbol::Serialize(CArchive& ar) {
    CSymbol::Serialize(ar);
    if (ar.IsStoring())
        ar << m_char;
    else
        ar >> m_char;
}

BOOL CCharSymbol::Accepts(BYTE c) const { return c == m_char; }

BOOL CCharSymbol::IsEqual(const CSymbol* other) const {
    return CSymbol::IsEqual(other) && static_cast<const CCharSymbol*>(other)->m_char == m_char;
}

void CRangeSymbol::Serialize(CArchive& ar) {
    CSymbol::Serialize(ar);
    if (ar.IsStoring())
        ar << m_low << m_high;
    else
        ar >> m_low >> m_high;
}

BOOL CRangeSymbol::Accepts(BYTE c) const { return m_low <= c && c <= m_high; }

BOOL CRangeSymbol::IsEqual(const CSymbol* other) const {
    if (!CSymbol::IsEqual(other))
        return FALSE;
    const auto* r = static_cast<const CRangeSymbol*>(other);
    return r->m_low == m_low && r->m_high == m_high;
}

void CSetSymbol::Serialize(CArchive& ar) {
    CSymbol::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_members.size());
        for (BYTE b : m_members)
            ar << b;
        return;
    }
    UINT n = ar.ReadCount(1);
    std::vector<BYTE> members(n);
    if (n)
        ar.ReadExact(members.data(), n);
    // Keep the members ascending and distinct whatever the archive holds.
    std::sort(members.begin(), members.end());
    members.erase(std::unique(members.begin(), members.end()), members.end());
    m_members = std::move(members);
    IndexMembers();
}

// Rebuilds the bit map from the member list, and is needed whenever the list is replaced as a
// whole. The upper two bits of a byte choose one of four 64-bit words and the lower six the bit:
// 97 goes to word 1, bit 33.
void CSetSymbol::IndexMembers() {
    m_bits = {};
    for (BYTE b : m_members)
        m_bits[b >> 6] |= uint64_t{1} << (b & 63);
}

BOOL CSetSymbol::Accepts(BYTE c) const { return (m_bits[c >> 6] >> (c & 63)) & 1 ? TRUE : FALSE; }

BOOL CSetSymbol::IsEqual(const CSymbol* other) const {
    return CSymbol::IsEqual(other) && static_cast<const CSetSymbol*>(other)->m_members == m_members;
}

// Keeps the list sorted and distinct, which IsEqual and the binary search in Complement depend on,
// and sets the matching bit so that Accepts agrees with the list.
void CSetSymbol::Add(BYTE c) {
    auto it = std::lower_bound(m_members.begin(), m_members.end(), c);
    if (it == m_members.end() || *it != c)
        m_members.insert(it, c);
    m_bits[c >> 6] |= uint64_t{1} << (c & 63);
}

void CSetSymbol::AddRange(BYTE low, BYTE high) {
    // The counter is an int because a BYTE would wrap from 255 to 0 and never pass a high end of
    // 255. A range whose low end exceeds its high end adds nothing.
    for (int c = low; c <= high; ++c)
        Add(static_cast<BYTE>(c));
}

void CSetSymbol::Complement() {
    std::vector<BYTE> members;
    // Starts at 1, so a complement does not contain the zero byte that terminates the text.
    for (int c = 1; c <= 255; ++c)
        if (!std::binary_search(m_members.begin(), m_members.end(), static_cast<BYTE>(c)))
            members.push_back(static_cast<BYTE>(c));
    m_members = std::move(members);
    IndexMembers();
}

// ---- transitions and states -----------------------------------------------

void CTransition::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_source);
        ar.WriteObject(m_target);
        ar.WriteObject(m_symbol);
        return;
    }
    m_source = static_cast<CState*>(ar.ReadObject(RUNTIME_CLASS(CState)));
    m_target = static_cast<CState*>(ar.ReadObject(RUNTIME_CLASS(CState)));
    m_symbol = static_cast<CSymbol*>(ar.ReadObject(RUNTIME_CLASS(CSymbol)));
}

// A transition without a symbol takes any byte. Null therefore means that the byte is not
// accepted.
CState* CTransition::TargetFor(BYTE c) const { return !m_symbol || m_symbol->Accepts(c) ? m_target : nullptr; }

CState* CTransition::SourceFor(BYTE c) const { return !m_symbol || m_symbol->Accepts(c) ? m_source : nullptr; }

CState::~CState() {
    // Only outgoing transitions are deleted. The incoming list refers to transitions that their
    // source states own, and deleting those as well would free them twice.
    for (CTransition* t : m_outgoing)
        delete t;
}

CState* CState::NextState(BYTE c) const {
    for (const CTransition* t : m_outgoing)
        if (CState* target = t->TargetFor(c))
            return target;
    return nullptr;
}

namespace {

bool SameSymbol(const CSymbol* a, const CSymbol* b) { return a == b || (a && b && a->IsEqual(b)); }

} // namespace

// Takes over the transition and answers the one now in the list. When an equal one (same target,
// same symbol) is held already, the argument is deleted, so callers must go on with the returned
// pointer. The search by identity comes first because a transition already in the list would
// otherwise match itself and be deleted.
CTransition* CState::AddOutgoing(CTransition* t) {
    for (CTransition* held : m_outgoing)
        if (held == t)
            return t;
    for (CTransition* held : m_outgoing)
        if (held->m_target == t->m_target && SameSymbol(held->m_symbol, t->m_symbol)) {
            delete t;
            return held;
        }
    m_outgoing.push_back(t);
    t->m_owned = true;
    return t;
}

CTransition* CState::AddIncoming(CTransition* t) {
    for (CTransition* held : m_incoming)
        if (held == t)
            return t;
    for (CTransition* held : m_incoming)
        if (held->m_source == t->m_source && SameSymbol(held->m_symbol, t->m_symbol)) {
            delete t;
            return held;
        }
    m_incoming.push_back(t);
    return t;
}

// A state fails on any empty transition, or on equal symbols that lead to different targets.
// Symbols are compared with IsEqual, not by the bytes they share.
BOOL CState::IsDeterministic() const {
    for (size_t i = 0; i < m_outgoing.size(); ++i) {
        const CTransition* t = m_outgoing[i];
        if (!t->GetSymbol())
            return FALSE;
        for (size_t j = i + 1; j < m_outgoing.size(); ++j) {
            const CTransition* u = m_outgoing[j];
            if (SameSymbol(t->GetSymbol(), u->GetSymbol()) && t->GetTarget() != u->GetTarget())
                return FALSE;
        }
    }
    return TRUE;
}

void CState::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    // Reading or writing a transition handles its target state, which handles its own transitions
    // in turn, so a chain of states recurses this deep. The guard must exist before the first
    // transition is touched.
    StateNestingGuard guard(ar);
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(m_final ? 1 : 0);
        WriteObjectVector(ar, m_outgoing);
        WriteObjectVector(ar, m_incoming);
        return;
    }
    BYTE final = 0;
    ar >> final;
    m_final = final ? 1 : 0;
    // A transition belongs to one outgoing list only: a second claim is damage
    // (it would be deleted twice). Sources and targets are checked by the
    // automaton once everything is read, since a transition may still be
    // being read while the state it leaves lists it.
    UINT n = ar.ReadCount(kMinObjectReferenceSize);
    for (UINT i = 0; i < n; ++i) {
        auto* t = static_cast<CTransition*>(ar.ReadObject(RUNTIME_CLASS(CTransition)));
        if (!t || t->m_owned)
            ThrowDamaged(ar, "bad outgoing transition");
        t->m_owned = true;
        m_outgoing.push_back(t);
    }
    n = ar.ReadCount(kMinObjectReferenceSize);
    for (UINT i = 0; i < n; ++i) {
        auto* t = static_cast<CTransition*>(ar.ReadObject(RUNTIME_CLASS(CTransition)));
        if (!t)
            ThrowDamaged(ar, "bad incoming transition");
        m_incoming.push_back(t);
    }
}

// ---- the automaton ----------------------------------------------------------

CAutomaton::CAutomaton(const char* pattern) {
    try {
        CIntString codes(pattern);
        CAutomatonBuilder builder(*this, pattern ? pattern : "");
        builder.Build(codes);
        Determinise();
        BuildStepTable();
    } catch (...) {
        // The destructor does not run when a constructor throws, so the states and symbols built
        // so far are released here before the exception goes on.
        DeleteAll();
        throw;
    }
}

CAutomaton::~CAutomaton() { DeleteAll(); }

void CAutomaton::DeleteAll() {
    m_steps.clear();
    m_accepting.clear();
    for (CState* s : m_states)
        delete s;
    m_states.clear();
    for (CSymbol* s : m_symbols)
        delete s;
    m_symbols.clear();
}

const CState* CAutomaton::GetState(int i) const {
    return i >= 0 && i < GetStateCount() ? m_states[static_cast<size_t>(i)] : nullptr;
}

const CSymbol* CAutomaton::GetSymbol(int i) const {
    return i >= 0 && i < GetSymbolCount() ? m_symbols[static_cast<size_t>(i)] : nullptr;
}

// Takes over the symbol and answers the object to use, deleting the argument when an equal one is
// held. Sharing makes the pointer comparison in CStateSet::Move work and gives Determinise one
// pass per distinct symbol.
CSymbol* CAutomaton::InternSymbol(CSymbol* s) {
    for (CSymbol* held : m_symbols)
        if (held->IsEqual(s)) {
            delete s;
            return held;
        }
    m_symbols.push_back(nullptr);
    m_symbols.back() = s;
    return s;
}

// Each new state stands for a set of old ones; sets[k] and result[k] belong together, and the
// outer loop ends when no step yields an unseen set. For "a+" the old states are start 0, loop 1,
// end of a 2 and end 3. The first set is {0, 1}; on a it reaches {1, 2, 3}, which is final and
// reaches itself on a, so two states remain.
void CAutomaton::Determinise() {
    if (m_states.empty())
        return;
    std::deque<CStateSet> sets;
    std::map<std::vector<CState*>, size_t> found;
    std::vector<CState*> result;
    try {
        CStateSet first;
        first.Insert(m_states[0]);
        first.Closure();
        found.emplace(first.GetMembers(), 0);
        sets.push_back(std::move(first));
        result.push_back(new CState);
        for (size_t k = 0; k < sets.size(); ++k) {
            for (CSymbol* symbol : m_symbols) {
                CStateSet move = sets[k].Move(symbol);
                if (move.IsEmpty())
                    continue;
                move.Closure();
                size_t target;
                auto it = found.find(move.GetMembers());
                if (it != found.end()) {
                    target = it->second;
                } else {
                    if (result.size() >= kMaxDeterministicStates)
                        throw new CStrException("Automaton pattern too complex (more than %d states)",
                                                static_cast<int>(kMaxDeterministicStates));
                    target = sets.size();
                    // The members are copied into the map before the set is moved into the deque,
                    // as the moved-from set can no longer supply the key.
                    found.emplace(move.GetMembers(), target);
                    sets.push_back(std::move(move));
                    result.push_back(nullptr);
                    result.back() = new CState;
                }
                CTransition* t = result[k]->AddOutgoing(new CTransition(result[k], result[target], symbol));
                result[target]->AddIncoming(t);
            }
            result[k]->SetFinal(sets[k].HasFinal());
        }
    } catch (...) {
        // Only the new states are deleted here. The old ones are still in m_states, and the
        // constructor's handler releases them.
        for (CState* s : result)
            delete s;
        throw;
    }
    for (CState* s : m_states)
        delete s;
    m_states = std::move(result);
}

// Collects the length of every prefix of the text that the pattern matches, in ascending order,
// and answers whether there was one. For "a+" on "aa" state 0 is not final, each a leads to the
// final state, and the ends are 1 and 2. A 0 in the list means that the empty prefix matches. A
// null text counts as empty.
BOOL CAutomaton::Match(const char* text, std::vector<int>& ends) const {
    ends.clear();
    if (m_states.empty())
        return FALSE;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : "");
    int position = 0;
    if (!m_steps.empty()) {
        size_t state = 0;
        for (;;) {
            if (m_accepting[state])
                ends.push_back(position);
            const BYTE c = p[position];
            ++position;
            const uint16_t next = m_steps[state * 256 + c];
            if (next == kNoStep || c == 0)
                break; // never beyond the terminating zero
            state = next;
        }
        return !ends.empty();
    }
    // Walks the state objects when no step table was built, with the same order of steps: record
    // the position, take one byte, stop after the terminating zero.
    const CState* state = m_states[0];
    while (state) {
        if (state->IsFinal())
            ends.push_back(position);
        BYTE c = p[position];
        ++position;
        state = state->NextState(c);
        if (c == 0)
            break; // never beyond the terminating zero
    }
    return !ends.empty();
}

BOOL CAutomaton::IsDeterministic() const {
    for (const CState* s : m_states)
        if (!s->IsDeterministic())
            return FALSE;
    return TRUE;
}

void CAutomaton::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        WriteObjectVector(ar, m_states);
        WriteObjectVector(ar, m_symbols);
        return;
    }
    // The old contents go before anything is read, so an automaton whose loading fails is left
    // empty. New objects are moved into the members only after all checks have passed.
    DeleteAll();
    std::vector<CState*> states;
    std::vector<CSymbol*> symbols;
    // Only completely read objects are deleted here: an object whose reading
    // failed is deleted by the archive.
    auto discard = [&]() {
        // A damaged archive can name the same object twice in a list. Going through a set deletes
        // each one once.
        std::set<CState*> distinctStates(states.begin(), states.end());
        for (CState* s : distinctStates)
            delete s;
        std::set<CSymbol*> distinctSymbols(symbols.begin(), symbols.end());
        for (CSymbol* s : distinctSymbols)
            delete s;
    };
    try {
        UINT n = ar.ReadCount(kMinObjectReferenceSize);
        for (UINT i = 0; i < n; ++i) {
            auto* s = static_cast<CState*>(ar.ReadObject(RUNTIME_CLASS(CState)));
            states.push_back(s);
            if (!s)
                ThrowDamaged(ar, "null automaton state");
        }
        n = ar.ReadCount(kMinObjectReferenceSize);
        for (UINT i = 0; i < n; ++i) {
            auto* s = static_cast<CSymbol*>(ar.ReadObject(RUNTIME_CLASS(CSymbol)));
            symbols.push_back(s);
            if (!s)
                ThrowDamaged(ar, "null automaton symbol");
        }
        // Every state and symbol once; every transition leaves the state that
        // lists it, reaches a state of the automaton on a symbol of the table,
        // and is listed as incoming only by its target.
        std::set<CState*> stateSet(states.begin(), states.end());
        std::set<CSymbol*> symbolSet(symbols.begin(), symbols.end());
        if (stateSet.size() != states.size() || symbolSet.size() != symbols.size())
            ThrowDamaged(ar, "automaton state or symbol stored twice");
        // All outgoing transitions are gathered before any incoming list is checked, because an
        // incoming entry may come from a state later in the list. An entry that no state owns is
        // refused.
        std::set<const CTransition*> owned;
        for (CState* s : states)
            for (const CTransition* t : s->GetOutgoing()) {
                if (t->GetSource() != s || !stateSet.count(t->GetTarget()) ||
                    (t->GetSymbol() && !symbolSet.count(t->GetSymbol())))
                    ThrowDamaged(ar, "bad automaton transition");
                owned.insert(t);
            }
        for (CState* s : states)
            for (const CTransition* t : s->GetIncoming())
                if (t->GetTarget() != s || !owned.count(t))
                    ThrowDamaged(ar, "bad incoming automaton transition");
    } catch (...) {
        discard();
        throw;
    }
    m_states = std::move(states);
    m_symbols = std::move(symbols);
    BuildStepTable();
}

void CAutomaton::BuildStepTable() {
    m_steps.clear();
    m_accepting.clear();
    // Indexes are stored in 16 bits and kNoStep marks a missing step, so every index must stay
    // below it. Returning with the table empty makes Match walk the state objects instead.
    if (m_states.empty() || m_states.size() >= kNoStep)
        return;
    std::unordered_map<const CState*, uint16_t> index;
    for (size_t i = 0; i < m_states.size(); ++i)
        index.emplace(m_states[i], static_cast<uint16_t>(i));
    // One row of 256 entries per state at two bytes each, so 1000 states take 512,000 bytes. The
    // table is built locally, and an early return below leaves the members empty rather than half
    // filled.
    std::vector<uint16_t> steps(m_states.size() * 256, kNoStep);
    std::vector<uint8_t> accepting(m_states.size());
    for (size_t i = 0; i < m_states.size(); ++i) {
        accepting[i] = m_states[i]->IsFinal() ? 1 : 0;
        uint16_t* row = steps.data() + i * 256;
        // The first transition that takes a byte wins (NextState): the
        // transitions are entered last to first.
        const std::vector<CTransition*>& outgoing = m_states[i]->GetOutgoing();
        for (auto t = outgoing.rbegin(); t != outgoing.rend(); ++t) {
            auto it = index.find((*t)->GetTarget());
            if (it == index.end())
                return; // a state outside the automaton: matches follow the states
            const uint16_t target = it->second;
            const CSymbol* symbol = (*t)->GetSymbol();
            // The exact type is tested, so a class derived from one of these symbols, like a
            // missing symbol or a plain CSymbol, goes to the last branch, where TargetFor is asked
            // about each byte.
            if (symbol && typeid(*symbol) == typeid(CCharSymbol)) {
                row[static_cast<const CCharSymbol*>(symbol)->GetChar()] = target;
            } else if (symbol && typeid(*symbol) == typeid(CRangeSymbol)) {
                const auto* range = static_cast<const CRangeSymbol*>(symbol);
                for (int c = range->GetLow(); c <= range->GetHigh(); ++c)
                    row[c] = target;
            } else if (symbol && typeid(*symbol) == typeid(CSetSymbol)) {
                const auto* set = static_cast<const CSetSymbol*>(symbol);
                for (int c = 0; c < 256; ++c)
                    if (set->CSetSymbol::Accepts(static_cast<BYTE>(c)))
                        row[c] = target;
            } else {
                for (int c = 0; c < 256; ++c)
                    if ((*t)->TargetFor(static_cast<BYTE>(c)))
                        row[c] = target;
            }
        }
    }
    m_steps = std::move(steps);
    m_accepting = std::move(accepting);
}
