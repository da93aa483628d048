// CPolFeatureStrategy: Polish propagation of morphological forms onto phrase
// nodes (noun phrases, verb groups, clauses, prepositional phrases) and the
// agreement filters of nouns and their modifiers.
#pragma once
#include "FeatureStrategy.h"

// Polish module ids the strategy tests.
inline constexpr int ID_POL_CONJ_POD = 0x10100003;
inline constexpr int ID_POL_PART_PYT = 0x10100006;
inline constexpr int ID_POL_F_CZY_CMP = 0x10100015;
inline constexpr int ID_POL_F_CONJT_PO = 0x1010001E;
inline constexpr int ID_POL_F_MOS = 0x1010001F;
inline constexpr int ID_POL_F_MZYW = 0x10100020;
inline constexpr int ID_POL_F_MNZYW = 0x10100021;
inline constexpr int ID_POL_F_NMOS = 0x10100022;
inline constexpr int ID_POL_NNP_TYPE = 0x10100061;
inline constexpr int ID_POL_F_REFL_NNP = 0x10100063;

class CPolFeatureStrategy : public CFeatureStrategy {
public:
    // The rule of the node's category (NP, SNT, TVP, VP, PP); when none ran
    // or it declined, the forms of the PRED child are copied.
    void PropagateFeatures(CParseTree* node) override;
};

// The phrase rules; true when the rule handled the node.
bool PolPropagateNP(CParseTree* node);
bool PolPropagateSNT(CParseTree* node);
bool PolPropagateTVP(CParseTree* node);
bool PolPropagateVP(CParseTree* node);
bool PolPropagatePP(CParseTree* node);

// Deletes the forms of a and then of b that agree with no form of the other
// on the keys (a list ending with 0), keeping at least one form each; then
// narrows the PRED chains below them.
void PolFilterAgreeingForms(CParseTree* a, CParseTree* b, const int* keys);
// Deletes the forms of y that fit no form of x (all may go), then on down
// y's PRED chain.
void PolFilterChildForms(CParseTree* x, CParseTree* y);
// Deletes the forms whose key has another value, keeping at least one, then
// on down the PRED chain.
void PolKeepFormsWithValue(CParseTree* node, int key, int value);
