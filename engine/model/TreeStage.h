// CTreeStage: root of every tree-rewriting stage; gives each stage the tree
// toolkit and nine virtual derivation hooks (empty here) with the derivation
// routines that the stages may install in them.
#pragma once

#include "ParseTreeTools.h"

class CParseTree;

class CTreeStage : public ParseTreeTools {
public:
    CTreeStage() = default;
    virtual ~CTreeStage();

    // Derivation hooks, in this order. Each returns the lexeme id the
    // derivation put on the node, 0 when none; the root versions do nothing.
    virtual int MakePerfective(CParseTree* node);
    virtual int MakeImperfective(CParseTree* node);
    virtual int MakeAnteriorAdverbialParticiple(CParseTree* node);
    virtual int MakeContemporaryAdverbialParticiple(CParseTree* node);
    virtual int MakePassiveParticiple(CParseTree* node);
    virtual int MakeVerbFromParticiple(CParseTree* node);
    virtual int MakeActiveParticiple(CParseTree* node);
    virtual int MakeVerbalNoun(CParseTree* node);
    virtual int Hook9(CParseTree* node);

    // Derivation routines; each gives the result of its last derivation.
    int DerivePerfective(CParseTree* node);
    int DeriveImperfective(CParseTree* node);
    int DeriveAnteriorAdverbialParticiple(CParseTree* node);
    int DeriveContemporaryAdverbialParticiple(CParseTree* node);
    int DerivePassiveParticiple(CParseTree* node);
    int DeriveVerbFromParticiple(CParseTree* node);
    int DeriveActiveParticiple(CParseTree* node);
    int DeriveVerbalNoun(CParseTree* node);
    int DeriveOrdinalNumeral(CParseTree* node);
    int DeriveOrdinalFromNoun(CParseTree* node);
    int DeriveNounFromOrdinal(CParseTree* node);
    int DeriveAnteriorAdverbialParticipleFromAdjective(CParseTree* node);
    int DeriveAnteriorAdverbialParticipleFromAdverb(CParseTree* node);
    int DeriveVerbFromAnteriorAdverbialParticiple(CParseTree* node);
    int DeriveContemporaryAdverbialParticipleOnly(CParseTree* node);
    int DeriveNegatedAdjective(CParseTree* node);
    int DeriveSecondPassiveParticiple(CParseTree* node);

protected:
    // The derivation the routines above run (ParseTreeTools::DeriveLexeme);
    // a stage of another edition puts its own variant here.
    virtual int DeriveLexemeOfStage(CParseTree* node, int type, bool forwards);

private:
    // Deletes every REQ-CONTEXT property of the node itself.
    static void DropRequirementContext(CParseTree* node);
    // Calls the stage's MakePerfective hook when the node is perfective.
    void PerfectFirst(CParseTree* node);
    // Forward derivation of the type, retried after moving the node to its
    // imperfective and then to its perfective partner.
    int DeriveWithAspectFallback(CParseTree* node, int type);
};
