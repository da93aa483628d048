// Pattern matching of parse-tree nodes and subtrees against pattern trees.
#include "ParseTree.h"

#include "CategoryIds.h"
#include "CategoryTable.h"

#include <algorithm>

namespace {

// With relaxed matching a phrase category of the pattern stands for its word category.
int RelaxPatternCategory(int category) {
    switch (category) {
    case ID_VP: return ID_VERB;
    case ID_NP: return ID_NOUN;
    case ID_ADJP: return ID_ADJ;
    case ID_AP: return ID_ADV;
    default: return category;
    }
}

bool FormAgrees(const CMorphForm& nodeForm, const CMorphForm& patternForm) {
    for (const CMorphAttribute& a : patternForm.GetAttributes()) {
        if (a.m_nValue == 0) continue;
        const int v = nodeForm.GetValue(a.m_nKey);
        if (v == 0 || v == a.m_nValue) continue;
        if (a.m_pAlternatives && std::find(a.m_pAlternatives->begin(), a.m_pAlternatives->end(), v) != a.m_pAlternatives->end())
            continue;
        return false;
    }
    return true;
}

bool AllValuesZero(const CMorphForm& form) {
    for (const CMorphAttribute& a : form.GetAttributes())
        if (a.m_nValue != 0) return false;
    return true;
}

}  // namespace

bool CParseTree::MatchesPatternReading(CParseTree* pattern, bool relaxed) {
    const CSyntForm* pf = pattern->GetSyntForm();
    // A pattern node without a reading states nothing that could be met.
    if (!pf || !m_pSyntForm) return false;
    if ((pf->GetLexemeId() & kIndexMask) != 0 && (m_pSyntForm->GetLexemeId() & kIndexMask) != (pf->GetLexemeId() & kIndexMask))
        return false;
    const int category = relaxed ? RelaxPatternCategory(pf->GetCategory()) : pf->GetCategory();
    if (!::IsCategoryA(m_pSyntForm->GetCategory(), category)) return false;

    const auto& patternForms = pf->GetMorphForms();
    if (patternForms.empty()) return true;
    for (const CMorphForm* pform : patternForms) {
        if (AllValuesZero(*pform)) return true;
        for (const CMorphForm* nform : m_pSyntForm->GetMorphForms())
            if (FormAgrees(*nform, *pform)) return true;
    }
    return false;
}

bool CParseTree::MatchesPattern(CParseTree* pattern, bool relaxed) {
    if (!pattern) return false;
    if (m_pSyntForm) return MatchesPatternReading(pattern, relaxed);
    bool matched = false;
    for (CSyntForm* f : m_syntForms) {
        m_pSyntForm = f;
        if (MatchesPatternReading(pattern, relaxed)) {
            matched = true;
            break;
        }
    }
    m_pSyntForm = nullptr;
    return matched;
}

bool CParseTree::MatchesPatternTree(CParseTree* pattern, bool relaxed) {
    if (!pattern) return false;
    if (m_children.empty()) return pattern->m_children.empty() && MatchesPattern(pattern, relaxed);
    if (!MatchesPattern(pattern, relaxed)) return false;
    // Greedy: each pattern child takes the first node child after the last
    // one used whose subtree matches it; no backtracking.
    size_t next = 0;
    for (CParseTree* pc : pattern->m_children) {
        while (next < m_children.size() && !m_children[next]->MatchesPatternTree(pc, relaxed)) ++next;
        if (next == m_children.size()) return false;
        ++next;
    }
    return true;
}
