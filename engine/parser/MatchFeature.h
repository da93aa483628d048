// Match features over two or three nodes, and the data-driven unification feature.
#pragma once
#include "Feature.h"

#include <vector>

class CSyntForm;

// Two-node relation: both paths must find a node, then MatchNodes answers.
class CMatchFeature : public CTwoPathFeature {
    DECLARE_SERIAL(CMatchFeature)
public:
    CMatchFeature() = default;
    int Evaluate(CParseState* state) override;
    // The relation's value for the two nodes; UNAVAIL in the generic bases.
    virtual int MatchNodes(CParseTree* first, CParseTree* second);
};

// Base of the language match features that other features depend on.
class CBaseMatchFeature : public CMatchFeature {
    DECLARE_SERIAL(CBaseMatchFeature)
public:
    CBaseMatchFeature() = default;
    int GetKind() const override { return kFeatureKindBaseMatch; }
};

// Base of the auxiliary-and-verb match features.
class CCompVMatchFeature : public CMatchFeature {
    DECLARE_SERIAL(CCompVMatchFeature)
public:
    CCompVMatchFeature() = default;
};

// Value comparison used by UnifyMorphForms.
using MorphValueEqual = bool (*)(int a, int b);
bool UnifyMorphFormsEqual(int a, int b);

// Whether some form of r1 and some form of r2, each passing its own
// (key, value) requirements, agree on the agreement keys (and carry the
// agreement value where one is given). A reading without forms unifies;
// a null reading does not.
bool UnifyMorphForms(const CSyntForm* r1, const std::vector<int>& keys1, const std::vector<int>& values1,
                     const CSyntForm* r2, const std::vector<int>& keys2, const std::vector<int>& values2,
                     const std::vector<int>& agreeKeys, const std::vector<int>& agreeValues, MorphValueEqual eq);
// UnifyMorphForms with equality and no per-node requirements.
bool UnifyAgreementOnly(const CSyntForm* r1, const CSyntForm* r2, const std::vector<int>& agreeKeys,
                        const std::vector<int>& agreeValues);
// False for a null reading, true for one without forms, else whether one
// form carries every key with exactly the listed value.
bool HasMorphValuesExact(const CSyntForm* reading, const std::vector<int>& keys, const std::vector<int>& values);

// Agreement test set by data: category filters per node and three pairs of
// (keys, values) lists. Archive: flag (int32), two filters, six counted lists.
class CUnifyFeature : public CMatchFeature {
    DECLARE_SERIAL(CUnifyFeature)
public:
    CUnifyFeature() = default;
    void Serialize(CArchive& ar) override;
    int MatchNodes(CParseTree* first, CParseTree* second) override;

    void AddFirstRequirement(int key, int value);
    void AddSecondRequirement(int key, int value);
    void AddAgreement(int key, int value);
    void SetFirstReadingOnly(bool flag) { m_bFirstReadingOnly = flag; }
    bool IsFirstReadingOnly() const { return m_bFirstReadingOnly; }
    void SetFilters(int first, int second) { m_nFirstFilter = first; m_nSecondFilter = second; }
    int GetFirstFilter() const { return m_nFirstFilter; }
    int GetSecondFilter() const { return m_nSecondFilter; }

private:
    // The readings the node offers: its current reading alone, else all of
    // them (or only the first with the flag set).
    void CollectCandidates(CParseTree* node, std::vector<CSyntForm*>& out) const;

    bool m_bFirstReadingOnly = false;
    int m_nFirstFilter = 0;
    int m_nSecondFilter = 0;
    std::vector<int> m_firstKeys;
    std::vector<int> m_firstValues;
    std::vector<int> m_secondKeys;
    std::vector<int> m_secondValues;
    std::vector<int> m_agreeKeys;
    std::vector<int> m_agreeValues;
};

// Three-node relation: the three paths in order, then MatchNodes3.
class CMatch3Feature : public CThreePathFeature {
    DECLARE_SERIAL(CMatch3Feature)
public:
    CMatch3Feature() = default;
    int Evaluate(CParseState* state) override;
    int GetKind() const override { return kFeatureKindRelation; }
    // UNAVAIL here; no grammar class overrides it yet.
    virtual int MatchNodes3(CParseTree* first, CParseTree* second, CParseTree* third);
};
