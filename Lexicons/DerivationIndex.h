// CDerivationIndex: the links between base lexemes and their derivations, kept
// ordered by base and by derived lexeme for binary search (the ".drv" file).
#pragma once

#include "CString.h"

#include <vector>

// One derivation link; lexeme numbers are the low 20 bits of lexeme ids and
// the kind is a derivation type (DerivationType in Lexicon.h).
struct DerivationTriple {
    int base = 0;
    int derived = 0;
    int kind = 0;
};

class CDerivationIndex {
public:
    // Empty arrays; the path is kept for Load and Save.
    explicit CDerivationIndex(const char* path);
    virtual ~CDerivationIndex() = default;

    // Reads the file: an int32 count n, n triples ordered by base, n triples
    // ordered by derived lexeme. False when the file cannot be opened, or when
    // it is damaged (the count does not fit the file); both arrays are then
    // empty. Arrays out of order are sorted, so look-ups stay right.
    bool Load();
    // Appends the triple to both arrays; Sort before searching or saving.
    void Add(const DerivationTriple& triple);
    // Orders the by-base array by (base, kind) and the by-derived array by
    // (derived, kind); lexeme numbers compare unsigned.
    void Sort();
    // Sorts and writes the file; false when it cannot be created or written.
    bool Save();

    // The derived lexeme number of the first link from base with that kind;
    // 0 when there is none.
    int FindDerived(int base, int kind) const;
    // The base of the first link (smallest kind) to derived; 0 when none.
    int FindBase(int derived) const;

    const std::vector<DerivationTriple>& GetByBase() const { return m_byBase; }
    const std::vector<DerivationTriple>& GetByDerived() const { return m_byDerived; }
    const CString& GetPath() const { return m_path; }

private:
    std::vector<DerivationTriple> m_byBase;
    std::vector<DerivationTriple> m_byDerived;
    CString m_path;
};
