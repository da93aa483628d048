// CFeatureStrategy: the language-specific propagation of morphological forms
// onto the phrase nodes the parser builds, with the static forwarders that
// reach the active strategy.
#pragma once
#include <vector>

class CParseState;
class CParseTree;

class CFeatureStrategy {
public:
    CFeatureStrategy() = default;
    // Virtual so that the language modules can delete the strategy they own.
    virtual ~CFeatureStrategy() = default;
    CFeatureStrategy(const CFeatureStrategy&) = delete;
    CFeatureStrategy& operator=(const CFeatureStrategy&) = delete;

    // Gives the phrase node's current reading forms computed from its children.
    virtual void PropagateFeatures(CParseTree* node) = 0;
    // A head that grew by adjunction (left and right: the nodes adjoined
    // before and after it, in sentence order): its forms are deleted, then
    // propagated afresh.
    virtual void OnAdjoin(CParseTree* head, std::vector<CParseTree*>& left, std::vector<CParseTree*>& right);
    // A new node made by a reduction: PropagateFeatures.
    virtual void OnReduce(CParseTree* node);
    // A word just shifted from the input: nothing.
    virtual void OnShift(CParseTree* node, CParseState* state);

    // Forwarders to the active strategy (GetFeatureStrategy); nothing
    // happens while no strategy is active.
    static void Propagate(CParseTree* node);
    static void Adjoin(CParseTree* head, std::vector<CParseTree*>& left, std::vector<CParseTree*>& right);
    static void Reduce(CParseTree* node);
    static void Shift(CParseTree* node, CParseState* state);
};

// Deletes every non-null element and nulls its slot; the length stays.
template <class T>
void DeleteElements(std::vector<T*>& elements) {
    for (T*& element : elements) {
        delete element;
        element = nullptr;
    }
}

// The strategy for a language id (0x20000000 English, 0x10000000 Polish),
// a new object owned by the caller; null for any other language. Installed
// as the language modules' strategy factory when the parser library loads.
CFeatureStrategy* CreateFeatureStrategy(int languageId);
void DeleteFeatureStrategy(CFeatureStrategy* strategy);
