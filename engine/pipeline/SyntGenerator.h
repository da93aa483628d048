// Common base of the two target-language syntactic generators: loading, tree preparation, leaf lay-out.
#pragma once

#include "TreeStage.h"

#include <vector>

class CParseTree;

class CSyntGenerator : public CTreeStage {
public:
    // Creates a generator with no data.
    CSyntGenerator() = default;
    // Releases nothing of its own; nodes belong to the trees.
    ~CSyntGenerator() override;

    // Prepares the generator's data; the base has none and returns TRUE.
    virtual int Load();
    // Appends the tree's target nodes, in output order, to `nodes` (not emptied first).
    virtual void Generate(CParseTree* tree, std::vector<CParseTree*>& nodes);

    // Lifts head lexemes to their phrases and applies pending derivations; returns the tree.
    CParseTree* PrepareTree(CParseTree* tree);

private:
    // Bottom-up: a phrase takes the lexeme id of its (last) PRED child.
    static void LiftHeadLexemes(CParseTree* node);
    // Top-down: applies the derivations recorded in TO-LINK properties of target nodes.
    static void ApplyPendingDerivations(CParseTree* node);
};
