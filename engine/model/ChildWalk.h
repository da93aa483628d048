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

// The same walk from the last child to the first.
template <class Function>
void ForEachChildNowFromLast(const CParseTree* tree, Function&& function) {
    const std::vector<CParseTree*>& children = tree->GetChildren();
    constexpr size_t kOnStack = 16;
    if (children.size() > kOnStack) {
        const std::vector<CParseTree*> now(children);
        for (auto it = now.rbegin(); it != now.rend(); ++it) function(*it);
        return;
    }
    CParseTree* now[kOnStack];
    const size_t count = children.size();
    std::copy(children.begin(), children.end(), now);
    for (size_t k = count; k-- > 0;) function(now[k]);
}
