// Tests of the perfective partners of Polish verbs as the transfer asks for
// them: the lexicon's answers, kept between questions and dropped with the data.
#include "EngPolAspectPartner.h"

#include "../fixtures/transfer/TransferBaseTestKit.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

namespace {

using namespace transferbase_kit;

// A Polish module whose verbs are found by lemma, reflexivity and aspect.
class VerbModule : public FakeModule {
public:
    VerbModule() : FakeModule(kPolish, "Pol", 'P') {}
    int FindLexemeId(const char* lemma, int category, const CConstraintList* constraints) override {
        ++lookups;
        int refl = 0, aspect = 0;
        for (const CCategoryConstraint& c : constraints ? *constraints : CConstraintList{}) {
            if (c.key == ID_REFL) refl = c.value;
            if (c.key == ID_PERFECT) aspect = c.value;
        }
        const auto it = verbs.find({lemma ? lemma : "", refl, aspect});
        return category == ID_VERB && it != verbs.end() ? it->second : 1;
    }
    // Adds a verb (UTF-8 lemma) to the lexicon and to the look-up.
    void AddVerb(int index, const char* utf8, int aspect) {
        lexicon.lemmas[index] = platform::FromUtf8(utf8);
        verbs[{platform::FromUtf8(utf8), ID_F_REFL_N, aspect}] = Pol(index);
    }
    std::map<std::tuple<std::string, int, int>, int> verbs;
    int lookups = 0;
};

class PerfectivePartnerTest : public TransferBaseTest {};

TEST_F(PerfectivePartnerTest, AnswersAreKeptUntilTheDataChanges) {
    ReleaseLanguagePair();
    auto* first = new VerbModule;
    first->AddVerb(1, "odwiedzać", ID_F_PERFECT_N);
    first->AddVerb(2, "odwiedzić", ID_F_PERFECT_Y);
    first->AddVerb(3, "czytać", ID_F_PERFECT_N);
    english = new FakeModule(kEnglish, "Eng", 'E');
    polish = first;
    SetUpLanguagePair(dataDir.string().c_str(), english, polish, 0);
    const struct {
        const char* name;
        int lexeme;
        int partner;
    } rows[] = {
        {"imperfective with a partner", Pol(1), Pol(2)},
        {"imperfective without one", Pol(3), 0},
        {"a perfective verb has none", Pol(2), 0},
    };
    for (int round = 0; round < 2; ++round)
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (round ? " (asked again)" : ""));
            EXPECT_EQ(EngPolAspect::PerfectivePartner(first, row.lexeme), row.partner);
        }
    // The second round is answered without the lexicon.
    const int lookups = first->lookups;
    EXPECT_EQ(EngPolAspect::PerfectivePartner(first, Pol(1)), Pol(2));
    EXPECT_EQ(first->lookups, lookups);

    // The module's data replaced under the same lexeme numbers: the old
    // answers go.
    first->verbs.clear();
    first->AddVerb(1, "odwiedzać", ID_F_PERFECT_N);
    first->AddVerb(4, "odwiedzić", ID_F_PERFECT_Y);
    AdvanceCategoryEpoch();
    EXPECT_EQ(EngPolAspect::PerfectivePartner(first, Pol(1)), Pol(4));
}

// Whether a verb is the imperfective one of two spelled alike ("stać" beside
// the perfective "stać się") is kept by lexeme, and asked again with new data.
TEST_F(PerfectivePartnerTest, HomonymAnswersAreKeptUntilTheDataChanges) {
    ReleaseLanguagePair();
    auto* module = new VerbModule;
    module->AddVerb(5, "stać", ID_F_PERFECT_N);
    english = new FakeModule(kEnglish, "Eng", 'E');
    polish = module;
    SetUpLanguagePair(dataDir.string().c_str(), english, polish, 0);
    CParseTree* verb = CreateTreeNode(Pol(5), ID_VERB, ID_PRED, nullptr);
    EXPECT_FALSE(EngPolAspect::IsImperfectiveHomonym(verb));
    const int lookups = module->lookups;
    EXPECT_FALSE(EngPolAspect::IsImperfectiveHomonym(verb));
    EXPECT_EQ(EngPolAspect::PreferPerfectiveHomonym(verb), 0);
    EXPECT_EQ(module->lookups, lookups);

    // The perfective homonym comes with the module's new data.
    module->verbs[{platform::FromUtf8("stać"), ID_F_REFL_N, ID_F_PERFECT_Y}] = Pol(6);
    AdvanceCategoryEpoch();
    EXPECT_TRUE(EngPolAspect::IsImperfectiveHomonym(verb));
    EXPECT_EQ(EngPolAspect::PreferPerfectiveHomonym(verb), Pol(6));
    EXPECT_EQ(verb->GetLexemeId(), Pol(6));
    delete verb;
}

} // namespace
