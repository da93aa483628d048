// CFeatureStrategy: default operations, the forwarders to the active
// strategy and the factory the language modules create strategies with.
#include "FeatureStrategy.h"

#include "EngFeatureStrategy.h"
#include "LanguageDirection.h"
#include "ModuleFactories.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "PolFeatureStrategy.h"
#include "SyntForm.h"

void CFeatureStrategy::OnAdjoin(CParseTree* head, std::vector<CParseTree*>& /*left*/,
                                std::vector<CParseTree*>& /*right*/) {
    if (!head) return;
    if (CSyntForm* reading = head->GetSyntForm()) {
        DeleteElements(reading->GetMorphForms());
        reading->GetMorphForms().clear();
    }
    PropagateFeatures(head);
}

void CFeatureStrategy::OnReduce(CParseTree* node) { PropagateFeatures(node); }

void CFeatureStrategy::OnShift(CParseTree* /*node*/, CParseState* /*state*/) {}

void CFeatureStrategy::Propagate(CParseTree* node) {
    if (CFeatureStrategy* strategy = GetFeatureStrategy()) strategy->PropagateFeatures(node);
}

void CFeatureStrategy::Adjoin(CParseTree* head, std::vector<CParseTree*>& left, std::vector<CParseTree*>& right) {
    if (CFeatureStrategy* strategy = GetFeatureStrategy()) strategy->OnAdjoin(head, left, right);
}

void CFeatureStrategy::Reduce(CParseTree* node) {
    if (CFeatureStrategy* strategy = GetFeatureStrategy()) strategy->OnReduce(node);
}

void CFeatureStrategy::Shift(CParseTree* node, CParseState* state) {
    if (CFeatureStrategy* strategy = GetFeatureStrategy()) strategy->OnShift(node, state);
}

CFeatureStrategy* CreateFeatureStrategy(int languageId) {
    if (languageId == 0x20000000) return new CEngFeatureStrategy;
    if (languageId == 0x10000000) return new CPolFeatureStrategy;
    return nullptr;
}

void DeleteFeatureStrategy(CFeatureStrategy* strategy) { delete strategy; }

namespace {

// Installs the factory when the library's objects are loaded; this file is
// always linked in with the parser because the actions call the forwarders.
const bool g_factoryInstalled = [] {
    SetFeatureStrategyFactory(&CreateFeatureStrategy, &DeleteFeatureStrategy);
    return true;
}();

}  // namespace
