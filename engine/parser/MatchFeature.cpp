// Match features and the unification test shared with the language match features.
#include "MatchFeature.h"

#include "CArchive.h"
#include "CategoryTable.h"
#include "EngineUtils.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <algorithm>

// Evaluates relations between two or three tree nodes. Evaluate resolves the paths and hands the
// nodes to the virtual MatchNodes or MatchNodes3, so a derived class supplies only the relation.
// CUnifyFeature collects the readings of both nodes, drops those outside its category filters and
// asks UnifyMorphForms for one pair of forms that fits. In the unification a value of 0 means that
// a form lacks the key, which conflicts with nothing. Keys and values are parallel lists paired by
// index.
IMPLEMENT_SERIAL(CMatchFeature, CTwoPathFeature, kSchema1)
IMPLEMENT_SERIAL(CBaseMatchFeature, CMatchFeature, kSchema1)
IMPLEMENT_SERIAL(CCompVMatchFeature, CMatchFeature, kSchema1)
IMPLEMENT_SERIAL(CUnifyFeature, CMatchFeature, kSchema1)
IMPLEMENT_SERIAL(CMatch3Feature, CThreePathFeature, kSchema1)

int CMatchFeature::Evaluate(CParseState* state) {
    CParseTree* first = nullptr;
    CParseTree* second = nullptr;
    // A node that cannot be found makes the feature unavailable, which stays distinct from a
    // relation that was tested and is false.
    if (!ResolveTwo(state, first, second))
        return kFeatUnavail;
    return MatchNodes(first, second);
}

int CMatchFeature::MatchNodes(CParseTree*, CParseTree*) { return kFeatUnavail; }

int CMatch3Feature::Evaluate(CParseState* state) {
    CParseTree* first = nullptr;
    CParseTree* second = nullptr;
    if (!ResolveTwo(state, first, second))
        return kFeatUnavail;
    CParseTree* third = ResolveWith(m_pThirdPath, state);
    if (!third)
        return kFeatUnavail;
    return MatchNodes3(first, second, third);
}

int CMatch3Feature::MatchNodes3(CParseTree*, CParseTree*, CParseTree*) { return kFeatUnavail; }

// ---- unification ----------------------------------------------------------

bool UnifyMorphFormsEqual(int a, int b) { return a == b; }

namespace {

// A form qualifies when each listed key is absent or has the listed value
// (lists of unequal length are compared up to the shorter one).
bool FormQualifies(const CMorphForm* form, const std::vector<int>& keys, const std::vector<int>& values) {
    const size_t n = std::min(keys.size(), values.size());
    for (size_t i = 0; i < n; ++i) {
        const int v = form->GetValue(keys[i]);
        // A form that says nothing about a key is not ruled out by it; HasMorphValuesExact is
        // stricter and compares the 0 as well.
        if (v != 0 && v != values[i])
            return false;
    }
    return true;
}

// Checks one pair of forms, key by key. The two values must agree with each other, and with the
// listed value where that is not 0.
bool FormsAgree(const CMorphForm* f1, const CMorphForm* f2, const std::vector<int>& agreeKeys,
                const std::vector<int>& agreeValues, MorphValueEqual eq) {
    const size_t n = std::min(agreeKeys.size(), agreeValues.size());
    for (size_t i = 0; i < n; ++i) {
        const int e = f1->GetValue(agreeKeys[i]);
        const int g = f2->GetValue(agreeKeys[i]);
        const int v = agreeValues[i];
        // Compared only when both forms carry the key: 5 against 0 passes, 5 against 7 fails under
        // plain equality.
        if (e != 0 && g != 0 && !eq(e, g))
            return false;
        // With 5 listed, the pair 5 and 0 passes and the pair 0 and 7 fails. This comparison is
        // exact even when eq is more lenient.
        if (v != 0 && ((e != 0 && e != v) || (g != 0 && g != v)))
            return false;
    }
    return true;
}

} // namespace

bool UnifyMorphForms(const CSyntForm* r1, const std::vector<int>& keys1, const std::vector<int>& values1,
                     const CSyntForm* r2, const std::vector<int>& keys2, const std::vector<int>& values2,
                     const std::vector<int>& agreeKeys, const std::vector<int>& agreeValues, MorphValueEqual eq) {
    if (!r1 || !r2)
        return false;
    // Decided before the lists are read, so one reading without forms unifies even if no form of
    // the other meets its requirements.
    if (r1->GetMorphForms().empty() || r2->GetMorphForms().empty())
        return true;
    if (!eq)
        eq = UnifyMorphFormsEqual;
    // One pair has to pass all the tests together. If one pair agrees only in the first key and
    // another only in the second, the result is still false.
    for (const CMorphForm* f1 : r1->GetMorphForms()) {
        if (!f1 || !FormQualifies(f1, keys1, values1))
            continue;
        for (const CMorphForm* f2 : r2->GetMorphForms()) {
            if (f2 && FormQualifies(f2, keys2, values2) && FormsAgree(f1, f2, agreeKeys, agreeValues, eq))
                return true;
        }
    }
    return false;
}

bool UnifyAgreementOnly(const CSyntForm* r1, const CSyntForm* r2, const std::vector<int>& agreeKeys,
                        const std::vector<int>& agreeValues) {
    // Empty lists make FormQualifies loop zero times and accept each form, which leaves only the
    // agreement test.
    static const std::vector<int> kNone;
    return UnifyMorphForms(r1, kNone, kNone, r2, kNone, kNone, agreeKeys, agreeValues, UnifyMorphFormsEqual);
}

bool HasMorphValuesExact(const CSyntForm* reading, const std::vector<int>& keys, const std::vector<int>& values) {
    if (!reading)
        return false;
    if (reading->GetMorphForms().empty())
        return true;
    const size_t n = std::min(keys.size(), values.size());
    for (const CMorphForm* form : reading->GetMorphForms()) {
        if (!form)
            continue;
        // All the values must come from the same form. With empty lists the first non-null form is
        // enough.
        bool all = true;
        for (size_t i = 0; i < n && all; ++i)
            all = form->GetValue(keys[i]) == values[i];
        if (all)
            return true;
    }
    return false;
}

void CUnifyFeature::Serialize(CArchive& ar) {
    CMatchFeature::Serialize(ar);
    if (ar.IsStoring()) {
        // The order here is the archive format, and the reading branch must follow it step by
        // step. The flag is stored as an int, so it is read into an int and then converted.
        ar << static_cast<int>(m_bFirstReadingOnly ? 1 : 0) << m_nFirstFilter << m_nSecondFilter;
        WriteIntVector(ar, m_firstKeys);
        WriteIntVector(ar, m_firstValues);
        WriteIntVector(ar, m_secondKeys);
        WriteIntVector(ar, m_secondValues);
        WriteIntVector(ar, m_agreeKeys);
        WriteIntVector(ar, m_agreeValues);
    } else {
        int flag = 0;
        ar >> flag >> m_nFirstFilter >> m_nSecondFilter;
        m_bFirstReadingOnly = flag != 0;
        ReadIntVector(ar, m_firstKeys);
        ReadIntVector(ar, m_firstValues);
        ReadIntVector(ar, m_secondKeys);
        ReadIntVector(ar, m_secondValues);
        ReadIntVector(ar, m_agreeKeys);
        ReadIntVector(ar, m_agreeValues);
    }
}

// Adding to both lists at once keeps the indexes paired. Two different non-zero values for one key
// do not act as alternatives: a form carrying the key fails one of them.
void CUnifyFeature::AddFirstRequirement(int key, int value) {
    m_firstKeys.push_back(key);
    m_firstValues.push_back(value);
}

void CUnifyFeature::AddSecondRequirement(int key, int value) {
    m_secondKeys.push_back(key);
    m_secondValues.push_back(value);
}

// A value of 0 asks only that the two nodes agree on the key, whatever the value is.
void CUnifyFeature::AddAgreement(int key, int value) {
    m_agreeKeys.push_back(key);
    m_agreeValues.push_back(value);
}

void CUnifyFeature::CollectCandidates(CParseTree* node, std::vector<CSyntForm*>& out) const {
    out.clear();
    // A current reading hides the others, and the first-reading flag then has no effect. No filter
    // is applied here, so a current reading of the wrong category leaves the node without a match.
    if (CSyntForm* current = node->GetSyntForm()) {
        out.push_back(current);
        return;
    }
    for (CSyntForm* form : node->GetSyntFormsConst()) {
        if (!form)
            continue;
        out.push_back(form);
        // Comes after the null test, so the one reading kept is the first that exists.
        if (m_bFirstReadingOnly)
            break;
    }
}

// A node without readings offers no candidate, so it matches nothing (M-FALSE).
int CUnifyFeature::MatchNodes(CParseTree* first, CParseTree* second) {
    if (!first || !second)
        return kFeatUnavail;
    std::vector<CSyntForm*> readings1;
    std::vector<CSyntForm*> readings2;
    CollectCandidates(first, readings1);
    CollectCandidates(second, readings2);
    for (const CSyntForm* r1 : readings1) {
        // A filter of 0 admits each category; otherwise the reading's category must be the
        // filter's or fall under it.
        if (m_nFirstFilter != 0 && !IsCategoryA(r1->GetCategory(), m_nFirstFilter))
            continue;
        for (const CSyntForm* r2 : readings2) {
            if (m_nSecondFilter != 0 && !IsCategoryA(r2->GetCategory(), m_nSecondFilter))
                continue;
            // The first pair of readings that unifies settles the answer.
            if (UnifyMorphForms(r1, m_firstKeys, m_firstValues, r2, m_secondKeys, m_secondValues, m_agreeKeys,
                                m_agreeValues, UnifyMorphFormsEqual))
                return kFeatTrue;
        }
    }
    return kFeatFalse;
}
