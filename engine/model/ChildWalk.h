// Walks the children a node has at the start of the walk, also when the
// calls change the node's list: over a copy of it, on the stack for the
// usual few children (the tree passes recurse through every node).
#pragma once

#include "ParseTree.h"

#include <algorithm>
#include <cstddef>
#include <vector>

template <class Function>
void ForEachChildNow(const CParseTree* tree, Function&& function) {
    const std::vector<CParseTree*>& children = tree->GetChildren();
    constexpr size_t kOnStack = 16;
    if (children.size() > kOnStack) {
        for (CParseTree* child : std::vector<CParseTree*>(children)) function(child);
        return;
    }
    CParseTree* now[kOnStack];
    const size_t count = children.size();
    std::copy(children.begin(), children.end(), now);
    for (size_t k = 0; k < count; ++k) function(now[k]);
}
