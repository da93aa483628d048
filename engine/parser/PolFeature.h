// Polish features: the word class of an ambiguous node, and the match type of
// the grammatical relation two nodes can enter, with the Polish unification.
#pragma once
#include "Feature.h"
#include "MatchFeature.h"

#include <vector>

class CParseTree;
class CSyntForm;

// Polish lexemes the match tests name.
inline constexpr int kPolLexByc = 0x10200001;    // być
inline constexpr int kPolLexZostac = 0x1020002A; // zostać

// The word class of a node: with one reading, the branch of its category
// under SYNT-ELEM; otherwise the one class all readings fall into (see
// GetUnambiguousWordClass). UNAVAIL when the path finds nothing or the class
// cannot be told. Archive: as CParserFeature.
class CAmbCatFeature : public CParserFeature {
    DECLARE_SERIAL(CAmbCatFeature)
public:
    CAmbCatFeature() = default;
    int Evaluate(CParseState* state) override;
    // The syntactic features' dependency test, with this feature's domain 0.
    bool DependsOn(CFeature* other) override;
    int GetKind() const override { return kFeatureKindSyntactic; }
    int GetDomain() const override { return 0; }
};

// The match type of the first and second node (GetPolMatchType).
// Archive: as CTwoPathFeature.
class CPolBaseMatchFeature : public CBaseMatchFeature {
    DECLARE_SERIAL(CPolBaseMatchFeature)
public:
    CPolBaseMatchFeature() = default;
    int MatchNodes(CParseTree* first, CParseTree* second) override;
};

// The Polish value comparison: masculine agrees with each masculine subgender,
// the non-masculine-personal gender with every value but masculine personal;
// otherwise the values must be equal (lock mark compared as stored).
bool PolValuesAgree(int a, int b);

// UnifyMorphForms with the Polish value comparison.
bool PolUnify(const CSyntForm* r1, const std::vector<int>& keys1, const std::vector<int>& values1,
              const CSyntForm* r2, const std::vector<int>& keys2, const std::vector<int>& values2,
              const std::vector<int>& agreeKeys, const std::vector<int>& agreeValues);
// PolUnify without per-node requirements.
bool PolUnifyAgreementOnly(const CSyntForm* r1, const CSyntForm* r2, const std::vector<int>& agreeKeys,
                           const std::vector<int>& agreeValues);

// The class among NOUN, ADV, ADJ, DET, VERB, EXCLAM, CONJ, PART, PREP (the
// first each reading's category is-a) when exactly one occurs among the
// node's readings; 0 when none or several do, or for a null node.
int GetUnambiguousWordClass(CParseTree* node);

// The match type (F-MATCH-TYPE child) of two nodes over their candidate
// readings (the current reading, else all): F-NONE-MATCH when no pair enters
// a relation, F-AMB-MATCH when pairs allow different ones; 0 when a node is
// missing or offers no reading.
int GetPolMatchType(CParseTree* n1, CParseTree* n2);
// The match type of one reading pair (r1 of n1, r2 of n2).
int PolMatchReadings(CSyntForm* r1, CSyntForm* r2, CParseTree* n1, CParseTree* n2);
// Modal or auxiliary (a of node na) and the verb form b of node nb governs:
// F-MD-VERB, F-VERB-VERB or 0, in this direction only.
int PolVerbVerbMatch(CSyntForm* a, CSyntForm* b, CParseTree* na, CParseTree* nb);
