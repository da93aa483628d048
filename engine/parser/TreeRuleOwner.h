// CTreeRuleOwner: what a tree rule set needs of the parser that runs it (its
// current mode and a fresh parse of a word list); the parser engine provides it.
#pragma once

#include <vector>

class CParseTree;

class CTreeRuleOwner {
public:
    virtual ~CTreeRuleOwner() = default;

    // The mode of the latest (innermost) parse.
    virtual int GetMode() const = 0;

    // Parses the words, in this order, at the mode; the result (null when
    // there is none) takes over the word nodes. Returns the parse's code
    // (0 one node, 1 fragments or no words).
    virtual int Parse(const std::vector<CParseTree*>& words, CParseTree*& result, int mode) = 0;
};
