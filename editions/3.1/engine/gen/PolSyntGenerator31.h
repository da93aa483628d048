// Edition31::CPolSyntGenerator: the Polish syntactic generator of edition 3.1 (two passes, own rule set).
#pragma once

#include "PolSyntGenerator.h"

#include <vector>

namespace Edition31 {

// Built on the shared generator: construction, PrepareTree, TransformChildren,
// ApplyAdjustLinks, unlocking, the adjective-phrase rules, the per-leaf fixes and the
// final collection of leaves are inherited; the pass structure and the rules for clauses,
// prepositional, noun, verb and determiner phrases and leaves are this edition's own.
class CPolSyntGenerator : public ::CPolSyntGenerator {
public:
    CPolSyntGenerator() = default;
    ~CPolSyntGenerator() override = default;

    // The shared tables, with the reflexive verb idents in the verb-case rows of roić
    // and uroić; opens the requirement database on the first call; returns TRUE.
    int Load() override;
    // Two passes of prepare-and-transform, then the leaf sequence rules and the collection.
    void Generate(CParseTree* tree, std::vector<CParseTree*>& out) override;
    // Pre-pass of one pass: PreTransform, then PrepareTree; null stays null.
    virtual CParseTree* PreparePass(CParseTree* tree);
    // Gender defaults, pronoun genders and upward copying of forms (without the
    // possible-number rule, which the leaf rules apply); returns the node.
    CParseTree* PreTransform(CParseTree* node);
    // Category dispatch of this edition.
    CParseTree* TransformNode(CParseTree* node) override;
    // Per-leaf rules of this edition; a non-leaf is returned unchanged.
    CParseTree* TransformLeaf(CParseTree* leaf) override;

    CParseTree* TransformClause(CParseTree* node) override;
    CParseTree* TransformNounPhrase(CParseTree* node) override;
    CParseTree* TransformVerbPhrase(CParseTree* node) override;
    // Prepositional-phrase rules of this edition.
    CParseTree* TransformPrepPhrase(CParseTree* node);
    CParseTree* TransformPrepositionalPhrase(CParseTree* node) override { return TransformPrepPhrase(node); }
    // TVP and AP nodes: only their children are transformed.
    CParseTree* TransformSimplePhrase(CParseTree* node);
    CParseTree* TransformTensedVerbPhrase(CParseTree* node) override { return TransformSimplePhrase(node); }
    CParseTree* TransformAdverbPhrase(CParseTree* node) override { return TransformSimplePhrase(node); }
    // The modifier takes the head's agreement, then the children are transformed.
    CParseTree* TransformDeterminerPhrase(CParseTree* node) override;
    // Rules over the sequence of leaves; returns the tree.
    CParseTree* FixLeafSequence(CParseTree* tree);

    // This edition's moving (a copy takes the node's place), agreement copying and trace
    // resolution; they hide the shared toolkit's in the rules of this class.
    static void MoveSubtree(CParseTree*& node, CParseTree* newParent, int index);
    static void CopyAgreement(CParseTree* to, CParseTree* from);
    static CParseTree* ResolveTraces(CParseTree* tree);

    // 1 during the first pass, 2 during (and after) the second.
    int GetPassNumber() const { return m_passNumber; }
    void SetPassNumber(int pass) { m_passNumber = pass; }

protected:
    // The derivations of the shared routines use this edition's homonym fall-back.
    int DeriveLexemeOfStage(CParseTree* node, int type, bool forwards) override;

private:
    int m_passNumber = 1;
};

} // namespace Edition31
