// WordFormGenerator: the abstract word-form generator that spells target nodes
// as output words, with its list of contractions ("do" + "not" -> "don't").
#pragma once

#include "CString.h"
#include "Contraction.h"

#include <vector>

class CParseTree;

// One output word of a translation (or one token of a sentence).
struct CTextToken {
    CString text;        // the word form, capitalised as required
    CString secondText;  // other translations joined by ", "; usually empty
    int type = 0;        // 4 for punctuation, 0 for words
    int start = 0;       // byte offsets of a source token; unused for output words
    int end = 0;
};


class WordFormGenerator {
public:
    virtual ~WordFormGenerator() = default;

    // Spells every node in order (with its capitalisation marks) and appends an
    // output word for each non-empty text. Returns the size of the output list.
    virtual int GenerateText(const std::vector<CParseTree*>& nodes, std::vector<CTextToken>& words) = 0;
    // The output word of one node.
    virtual CTextToken GenerateWordForm(CParseTree* node) = 0;

    // The first contraction whose first part equals first and whose second
    // (or alternative second) part equals second, compared exactly: writes its
    // contracted form and gives true; otherwise false, contracted unchanged.
    bool FindContraction(const char* first, const char* second, CString& contracted) const {
        CString a(first), b(second);
        for (const CContraction& c : m_contractions) {
            // An empty alternative part stands for "none", never for an empty word.
            if (c.first == a && (c.second == b || (!c.alternative.IsEmpty() && c.alternative == b))) {
                contracted = c.key;
                return true;
            }
        }
        return false;
    }

protected:
    std::vector<CContraction> m_contractions;
};
