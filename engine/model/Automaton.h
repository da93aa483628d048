// Pattern automata: pattern codes, symbols, states, transitions and CAutomaton with its prefix matcher.
#pragma once
#include "CObject.h"
#include "CString.h"
#include "WinTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class CArchive;

// Codes of a compiled pattern: a code below 256 is a literal byte, these are
// the operators, 0 ends a sequence.
enum PatternCode : int {
    pcEnd = 0,
    pcOpenParen = 257,   // (
    pcCloseParen = 258,  // )
    pcOpenSet = 259,     // [
    pcCloseSet = 260,    // ]
    pcOpenOption = 261,  // {
    pcCloseOption = 262, // }
    pcPlus = 263,        // +
    pcStar = 264,        // *
    pcRange = 265,       // -
    pcAlternative = 266, // |
    pcComplement = 267   // ~
};

// A zero-terminated sequence of pattern codes, or no sequence at all (a fresh
// object). Treated as a value: every sub-sequence is a new object.
class CIntString : public CObject {
    DECLARE_SERIAL(CIntString)
public:
    CIntString() = default;
    // The codes of a pattern text (see Assign).
    explicit CIntString(const char* text) { Assign(text); }
    CIntString(const CIntString& other);
    CIntString& operator=(const CIntString& other);
    ~CIntString() override = default;

    void Serialize(CArchive& ar) override;

    // Reads a pattern text: blanks are dropped, a backslash makes the next byte
    // a literal (a backslash at the end ends the pattern), the eleven operator
    // characters ( ) [ ] { } + * - | ~ become their codes, every other byte is
    // a literal code equal to its unsigned value.
    void Assign(const char* text);
    // Codes before the terminating 0 (0 when there is no sequence).
    int GetLength() const;
    // Code i (0 when i is out of range).
    int GetAt(int i) const;
    int operator[](int i) const { return GetAt(i); }
    // The first n codes / the codes from index n to the end (clamped).
    CIntString Left(int n) const;
    CIntString Mid(int n) const;
    // The first term of the sequence: a literal run, or a bracketed atom (a
    // ( [ or { group up to its matching close, or ~ and a [ group), each with
    // one directly following + or *. Empty when the sequence starts with any
    // other operator or a group is not closed.
    CIntString FirstTerm() const;
    // The codes as text: operators as their characters, the literals
    // ( ) * + [ \ ] { | } with a backslash, other literals as they are.
    CString ToString() const;
    // No sequence at all.
    bool IsNull() const { return m_codes.empty(); }
    // A sequence whose first code is 0 (false when there is none).
    bool IsEmpty() const { return !m_codes.empty() && m_codes[0] == 0; }

    const std::vector<int>& GetCodes() const { return m_codes; }

private:
    static CIntString FromRange(const std::vector<int>& codes, size_t first, size_t last);

    std::vector<int> m_codes; // the codes and the terminating 0, or nothing
};

// A symbol of the automaton's alphabet. The plain symbol accepts any byte; it
// arises only from stored automata.
class CSymbol : public CObject {
    DECLARE_SERIAL(CSymbol)
public:
    CSymbol() = default;
    ~CSymbol() override = default;

    void Serialize(CArchive& ar) override;
    // True when the symbol admits the byte.
    virtual BOOL Accepts(BYTE c) const;
    // True when both denote the same thing (same class and same contents).
    virtual BOOL IsEqual(const CSymbol* other) const;
};

// One byte.
class CCharSymbol : public CSymbol {
    DECLARE_SERIAL(CCharSymbol)
public:
    CCharSymbol() = default;
    explicit CCharSymbol(BYTE c) : m_char(c) {}

    void Serialize(CArchive& ar) override;
    BOOL Accepts(BYTE c) const override;
    BOOL IsEqual(const CSymbol* other) const override;
    BYTE GetChar() const { return m_char; }

private:
    BYTE m_char = 255;
};

// The bytes from low to high, both included (unsigned).
class CRangeSymbol : public CSymbol {
    DECLARE_SERIAL(CRangeSymbol)
public:
    CRangeSymbol() = default;
    CRangeSymbol(BYTE low, BYTE high) : m_low(low), m_high(high) {}

    void Serialize(CArchive& ar) override;
    BOOL Accepts(BYTE c) const override;
    BOOL IsEqual(const CSymbol* other) const override;
    BYTE GetLow() const { return m_low; }
    BYTE GetHigh() const { return m_high; }

private:
    BYTE m_low = 0;
    BYTE m_high = 0;
};

// A set of bytes, kept ascending without duplicates.
class CSetSymbol : public CSymbol {
    DECLARE_SERIAL(CSetSymbol)
public:
    CSetSymbol() = default;

    void Serialize(CArchive& ar) override;
    BOOL Accepts(BYTE c) const override;
    BOOL IsEqual(const CSymbol* other) const override;

    // Inserts the byte at its place unless it is a member.
    void Add(BYTE c);
    // Adds every byte from low through high (nothing when low > high).
    void AddRange(BYTE low, BYTE high);
    // Replaces the members by every byte 1..255 that is not a member (byte 0
    // is never a member).
    void Complement();
    int GetCount() const { return static_cast<int>(m_members.size()); }
    const std::vector<BYTE>& GetMembers() const { return m_members; }

private:
    // Rebuilds the membership bits from the members.
    void IndexMembers();
    std::vector<BYTE> m_members;
    // One bit per byte value, so that a test does not walk the members.
    std::array<uint64_t, 4> m_bits{};
};

class CState;

// A transition between two states on a symbol; a null symbol is an empty
// transition that consumes nothing. Owns none of its pointers.
class CTransition : public CObject {
    DECLARE_SERIAL(CTransition)
public:
    CTransition() = default;
    CTransition(CState* source, CState* target, CSymbol* symbol)
        : m_source(source), m_target(target), m_symbol(symbol) {}
    ~CTransition() override = default;

    void Serialize(CArchive& ar) override;
    // The target when the symbol is null or accepts c, else null.
    CState* TargetFor(BYTE c) const;
    // The source under the same test.
    CState* SourceFor(BYTE c) const;

    CState* GetSource() const { return m_source; }
    CState* GetTarget() const { return m_target; }
    CSymbol* GetSymbol() const { return m_symbol; }

private:
    friend class CState;
    CState* m_source = nullptr;
    CState* m_target = nullptr;
    CSymbol* m_symbol = nullptr;
    bool m_owned = false; // held in its source's outgoing list (load checks)
};

// A state: accepting flag, owned outgoing transitions in the order added, and
// the incoming transitions (not owned).
class CState : public CObject {
    DECLARE_SERIAL(CState)
public:
    CState() = default;
    ~CState() override;
    CState(const CState&) = delete;
    CState& operator=(const CState&) = delete;

    void Serialize(CArchive& ar) override;

    // Target of the first outgoing transition, in stored order, whose
    // TargetFor(c) is not null; null when there is none.
    CState* NextState(BYTE c) const;
    // Appends t and returns it, unless the list already holds t (returned) or
    // a transition to the same target (from the same source, for the incoming
    // list) on the same symbol object or an equal non-null symbol: then t is
    // deleted and the held transition returned.
    CTransition* AddOutgoing(CTransition* t);
    CTransition* AddIncoming(CTransition* t);
    void SetFinal(BOOL final) { m_final = final ? 1 : 0; }
    BOOL IsFinal() const { return m_final != 0; }
    // No empty transition and no two outgoing transitions with equal symbols
    // but different targets.
    BOOL IsDeterministic() const;

    const std::vector<CTransition*>& GetOutgoing() const { return m_outgoing; }
    const std::vector<CTransition*>& GetIncoming() const { return m_incoming; }

private:
    friend class CAutomaton;
    BYTE m_final = 0;
    std::vector<CTransition*> m_outgoing;
    std::vector<CTransition*> m_incoming;
};

// A deterministic automaton over symbols, compiled once from a pattern and
// then only read: one automaton serves any number of matches.
//
// Pattern language: blanks are layout (a literal blank is "\ "); a backslash
// makes the next byte literal; ( ) group, [ ] a set with ranges a-z, ~[ ] a
// complemented set, { } an optional part, + and * one-or-more and
// zero-or-more of the preceding term (of the last character of a literal
// run), | alternation whose left operand is the single term before it and
// whose right operand is the rest of the enclosing sequence. There is no
// wildcard. When symbols overlap, the one first used in the pattern wins at
// match time.
class CAutomaton : public CObject {
    DECLARE_SERIAL(CAutomaton)
public:
    // No states: serves loading only.
    CAutomaton() = default;
    // Compiles the pattern. Throws CStrException* for a pattern outside the
    // language (an operator where a term must begin, a group without its
    // close, a ~ not followed by a set, groups nested too deeply).
    explicit CAutomaton(const char* pattern);
    ~CAutomaton() override;
    CAutomaton(const CAutomaton&) = delete;
    CAutomaton& operator=(const CAutomaton&) = delete;

    void Serialize(CArchive& ar) override;

    // Clears ends, then appends every prefix length of text (a null text is
    // empty) at which the automaton is in an accepting state, increasing;
    // true when any was appended. The last one is the longest match.
    BOOL Match(const char* text, std::vector<int>& ends) const;
    // True when every state is deterministic.
    BOOL IsDeterministic() const;

    int GetStateCount() const { return static_cast<int>(m_states.size()); }
    const CState* GetState(int i) const;
    int GetSymbolCount() const { return static_cast<int>(m_symbols.size()); }
    const CSymbol* GetSymbol(int i) const;

    // The held symbol equal to s (s is then deleted), or s appended to the
    // symbol table.
    CSymbol* InternSymbol(CSymbol* s);

private:
    friend class CAutomatonBuilder;
    // Replaces the states (an automaton with empty transitions, state 0 the
    // start) by the subset construction over the symbol table.
    void Determinise();
    void DeleteAll();
    // Fills the step table from the states (once they are final).
    void BuildStepTable();

    std::vector<CState*> m_states;   // owned; index 0 is the start state
    std::vector<CSymbol*> m_symbols; // owned; distinct, in order of first use
    // The same automaton as a table, so that a match takes one look-up per
    // byte: for state i and byte c the index of NextState(c) at i * 256 + c
    // (kNoStep for none), and whether each state accepts. Empty when the
    // states are too many for it; Match then follows the states.
    static constexpr uint16_t kNoStep = 0xFFFF;
    std::vector<uint16_t> m_steps;
    std::vector<uint8_t> m_accepting;
};
