// Installs this edition's syntactic and word-form generators in the translator objects' stage slots.
#include "EngSyntGenerator31.h"
#include "PolSyntGenerator31.h"
#include "Stages31.h"
#include "WordFormGenerator31.h"

namespace Edition31 {

namespace {

// The lambda runs once, during initialization of this file's globals, for its side effect on the
// factory table; the bool only gives it something to initialize.
const bool g_generatorsRegistered = [] {
    CStageFactories& factories = GetStageFactories();
    factories.polSyntGenerator = [](WordFormGeneratorBase* wordForms) -> CSyntGenerator* {
        // Unqualified, the name means this edition's class, which hides the global base of the
        // same name.
        auto* generator = new CPolSyntGenerator();
        generator->SetWordFormGenerator(wordForms);
        return generator;
    };
    // The word-form generator passed in is ignored here; only the Polish stage is given it.
    factories.engSyntGenerator = [](WordFormGeneratorBase*) -> CSyntGenerator* { return new CEngSyntGenerator(); };
    factories.polWordFormGenerator = []() -> WordFormGeneratorBase* { return new PolWordFormGenerator(); };
    factories.engWordFormGenerator = []() -> WordFormGeneratorBase* { return new EngWordFormGenerator(); };
    return true;
}();

} // namespace

} // namespace Edition31
