// English rule conditions: a predicate-chain is-a condition and three
// conditions whose node tests are kept for the grammar but do not take part
// in rule evaluation.
#pragma once
#include "RuleCondition.h"

class CArchive;
class CParseTree;

// English lexeme id that CNP2_Cond looks for on the head of a phrase.
inline constexpr int kEngLexNp2Head = 0x20200018;

// Evaluates as CIsACondition. Adds a test that follows the node's chain of
// PRED children to its end and checks that node's category.
class CPredIterCond : public CIsACondition {
    DECLARE_SERIAL(CPredIterCond)
public:
    CPredIterCond() = default;
    explicit CPredIterCond(int value) : CIsACondition(value) {}
    // The last node of the PRED chain below the node has a current reading
    // whose category is-a the value; false without a PRED child or when the
    // last one has no current reading; negation applied. A null node is false.
    virtual bool TestPredChain(CParseTree* node);
};

// Evaluates as CCondition (true, false when negated). Its test: the first
// child is the PRED and its current reading is the lexeme kEngLexNp2Head.
class CNP2_Cond : public CCondition {
    DECLARE_SERIAL(CNP2_Cond)
public:
    CNP2_Cond() = default;
    // Negation applied to the result; a null node is false.
    virtual bool Test(CParseTree* node);
};

// Evaluates as CCondition. Its test: the rightmost child whose current
// reading is-a VP has a form with MODE F-GER and PASSIVE F-PASSIVE-Y. The
// flag is stored (one byte) but read by nothing.
class CNP14_Cond : public CCondition {
    DECLARE_SERIAL(CNP14_Cond)
public:
    CNP14_Cond() = default;
    // Base fields, then the flag as one byte (non-zero loads as true).
    void Serialize(CArchive& ar) override;
    // Negation applied to the result; a null node is false.
    virtual bool Test(CParseTree* node);

    bool GetFlag() const { return m_bFlag; }
    void SetFlag(bool flag) { m_bFlag = flag; }

private:
    bool m_bFlag = false;
};

// Evaluates as CCondition. Its test: every child is either a MOD whose
// current reading is-a AUX or ADV, or a PRED whose current reading is-a
// VERB; a node without children passes.
class CVP7_Cond : public CCondition {
    DECLARE_SERIAL(CVP7_Cond)
public:
    CVP7_Cond() = default;
    // Negation applied to the result; a null node is false.
    virtual bool Test(CParseTree* node);
};
