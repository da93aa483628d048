// The edition 3.1 parse entry points: the English parse without tree rule
// passes and the Polish parse with future marking and case pruning.
#pragma once

#include "EngParser.h"
#include "PolParser.h"

#include <vector>

class CParseTree;

namespace Edition31 {

class CEngParser : public ::CEngParser {
public:
    // Installs the English module's strategy and runs the engine's parse;
    // the tree is returned as the loop built it. The mode is not used.
    int Parse(const std::vector<CParseTree*>& words, CParseTree*& tree, int mode) override;
    int Parse(const std::vector<CParseTree*>& words, CParseTree*& tree) { return Parse(words, tree, 0); }
};

class CPolParser : public ::CPolParser {
public:
    // Polish strategy, TENSE F-FUTURE on every form of a first reading of the
    // future auxiliary, the engine's parse, then ApplyCaseAgreement.
    int Parse(const std::vector<CParseTree*>& words, CParseTree*& tree, int mode) override;
    int Parse(const std::vector<CParseTree*>& words, CParseTree*& tree) { return Parse(words, tree, 0); }

    // Pre-order: subjects of SNT nodes narrowed to nominative and the
    // sentence's number; objects of VPs lose nominative (and, outside
    // negated verbal VPs, genitive) forms.
    static void ApplyCaseAgreement(CParseTree* node);
    // Down the node's PRED chain: forms of the current reading whose stored
    // value (lock bit kept) differs from (equals) the value are deleted,
    // never the last form.
    static void KeepFormsWithValue(CParseTree* node, int key, int value);
    static void RemoveFormsWithValue(CParseTree* node, int key, int value);
};

// The strategy of the module of a language when it is the source, else when
// it is the target; unchanged otherwise.
void InstallStrategyOf(int languageId);

}  // namespace Edition31
