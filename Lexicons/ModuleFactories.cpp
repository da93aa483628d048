// The factory hooks through which the language modules create their tagger,
// feature strategy and verb-frame database.
#include "ModuleFactories.h"

namespace {

// Constant-initialised, so a library may install its factory from any static
// initialiser, before or after this file's own initialisers have run.
constinit TaggerFactory g_taggerFactory = nullptr;
constinit FeatureStrategyFactory g_strategyFactory = nullptr;
constinit FeatureStrategyDeleter g_strategyDeleter = nullptr;
constinit VerbFrameDbFactory g_verbFrameFactory = nullptr;
constinit VerbFrameDbDeleter g_verbFrameDeleter = nullptr;

}  // namespace

void SetTaggerFactory(TaggerFactory factory) { g_taggerFactory = factory; }

void SetFeatureStrategyFactory(FeatureStrategyFactory factory, FeatureStrategyDeleter deleter) {
    g_strategyFactory = factory;
    g_strategyDeleter = deleter;
}

void SetVerbFrameDbFactory(VerbFrameDbFactory factory, VerbFrameDbDeleter deleter) {
    g_verbFrameFactory = factory;
    g_verbFrameDeleter = deleter;
}

TaggerFactory GetTaggerFactory() { return g_taggerFactory; }
FeatureStrategyFactory GetFeatureStrategyFactory() { return g_strategyFactory; }
FeatureStrategyDeleter GetFeatureStrategyDeleter() { return g_strategyDeleter; }
VerbFrameDbFactory GetVerbFrameDbFactory() { return g_verbFrameFactory; }
VerbFrameDbDeleter GetVerbFrameDbDeleter() { return g_verbFrameDeleter; }
