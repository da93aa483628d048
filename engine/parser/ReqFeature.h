// Requirement features: where a node stands in the valency frames of a head.
#pragma once
#include "Feature.h"

#include <vector>

class CEngReqProperty;
class CSyntForm;

// Stack entries from the bottom, then the input from the next word: the
// sentence as the parser currently sees it.
void BuildSentenceRow(CParseState* state, std::vector<CParseTree*>& row);
// The node's REQ-DATA property, null when it has none (or one of another class).
CEngReqProperty* GetReqProperty(CParseTree* node);

// The role a slot's name stands for (PRED-COMP, MOD, ADJ-COMP, COMPL,
// CONJUNCT, SUBJ, OBJ, IOBJ), 0 when none; a null text gives 0.
int RoleFromSlotName(const char* text);

// Among the readings, the first whose category is-a the word category of the
// given category (VP: VERB, NP: NOUN, AP: ADV), else the first; null when empty.
CSyntForm* SelectReadingOfBasicCategory(const std::vector<CSyntForm*>& readings, int category);

// Base of the requirement features (head = first path, candidate = second).
class CReqFeature : public CTwoPathFeature {
    DECLARE_SERIAL(CReqFeature)
public:
    CReqFeature() = default;
};

// The role the candidate takes in the longest frame of the head that fits
// the sentence around the head; UNAVAIL when none fits.
class CSyntRoleExFeature : public CTwoPathFeature {
    DECLARE_SERIAL(CSyntRoleExFeature)
public:
    CSyntRoleExFeature() = default;
    int Evaluate(CParseState* state) override;
};

// Whether the candidate fits the first open slot right of the head in some
// frame of the head.
class CRightAdjoinFeature : public CTwoPathFeature {
    DECLARE_SERIAL(CRightAdjoinFeature)
public:
    CRightAdjoinFeature() = default;
    int Evaluate(CParseState* state) override;
};

// Polish requirement features: present in the tables, compute nothing.
class CPolReqFeature : public CReqFeature {
    DECLARE_SERIAL(CPolReqFeature)
public:
    CPolReqFeature() = default;
};

class CPSyntRoleFeature : public CPolReqFeature {
    DECLARE_SERIAL(CPSyntRoleFeature)
public:
    CPSyntRoleFeature() = default;
    int Evaluate(CParseState* state) override;
};
