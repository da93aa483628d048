// CEngTreeRuleSet: the English tree rules, which recognise known
// misanalyses of the English parser by their words and shape.
#pragma once

#include "TreeRuleSet.h"

class CEngTreeRuleSet : public CTreeRuleSet {
public:
    explicit CEngTreeRuleSet(CTreeRuleOwner* owner) : CTreeRuleSet(owner) {}
    ~CEngTreeRuleSet() override = default;

    // Rules over the children of the root; the tree, or a new parse of the
    // whole sentence (null when it gave none) as soon as a rule asks for one.
    CParseTree* Pass1(CParseTree* tree) override;
    // The node rules on the node, then on each child in order; the new tree
    // of the first rule that had the sentence parsed again, else null.
    CParseTree* Pass2(CParseTree* node) override;
};
