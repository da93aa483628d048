// Tests of the feature strategies with the real language modules installed:
// the modules create the parser's strategies, and the rules that test the
// modules' own categories.
#include "EngFeatureStrategy.h"

#include "fixtures/parser/ParserTestKit.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "EngLanguageModule.h"
#include "LanguageDirection.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "PolFeatureStrategy.h"
#include "PolLanguageModule.h"
#include "SyntForm.h"
#include "TreePath.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace parser_kit;

// English source, Polish target, no data files.
class ModulePairTest : public ::testing::Test {
protected:
    // The first module becomes the source and the second the target. The pair is global state, so
    // TearDown releases it before the next test starts.
    void SetUp() override { SetUpLanguagePair("/nonexistent-parser-data", new CEngLanguageModule, new CPolLanguageModule, 0); }
    void TearDown() override { ReleaseLanguagePair(); }
};

TEST_F(ModulePairTest, ModulesCreateTheParserStrategies) {
    EXPECT_NE(dynamic_cast<CEngFeatureStrategy*>(GetSourceLanguageModule()->GetStrategy()), nullptr);
    EXPECT_NE(dynamic_cast<CPolFeatureStrategy*>(GetTargetLanguageModule()->GetStrategy()), nullptr);
    // The active strategy is that of the source language, so tests of the Polish rules have to
    // create their own.
    EXPECT_EQ(GetFeatureStrategy(), GetSourceLanguageModule()->GetStrategy());
}

TEST_F(ModulePairTest, EnglishComplementiserSetsCmp) {
    // Without the module's category in the table the rows below would test nothing, so the test
    // stops here.
    ASSERT_EQ(GetCategoryKind(ID_ENG_COMP), 1);
    struct Row {
        const char* name;
        int lexeme;
        // A 0 stands for a lexeme without a complementiser value of its own; the clause is then
        // expected to get ID_F_NIL_CMP.
        int cmp;
    } rows[] = {{"that", LEX_ENG_THAT, ID_F_THAT_CMP}, {"whether", LEX_ENG_WHETHER, ID_F_WHETHER_CMP},
                {"other", 0x20200077, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> snt(Node(nullptr, ID_SNT, 0));
        // The complementiser has no forms, so the value can come only from its lexeme.
        Node(snt.get(), ID_ENG_COMP, ID_COMPL, {}, row.lexeme);
        Node(snt.get(), ID_NP, ID_SUBJ, {{{ID_PERSON, ID_F_THIRD_P}, {ID_NUMBER, ID_F_SING}}});
        Node(snt.get(), ID_VERB, ID_PRED, {{{ID_VB_FORM, ID_F_BASE_FORM}}});
        GetFeatureStrategy()->PropagateFeatures(snt.get());
        // Values gives one entry per form, so this also checks that the clause ends up with a
        // single form.
        EXPECT_EQ(Values(snt.get(), ID_CMP), (std::vector<int>{row.cmp ? row.cmp : ID_F_NIL_CMP}));
    }
}

TEST_F(ModulePairTest, PolishSubordinatingConjunctionSetsCmp) {
    CPolFeatureStrategy strategy;
    std::unique_ptr<CParseTree> snt(Node(nullptr, ID_SNT, 0));
    // The value 0 is deliberate input: for this conjunction category the clause is expected to get
    // ID_POL_F_CONJT_PO from it.
    Node(snt.get(), ID_POL_CONJ_POD, ID_COMPL, {{{ID_CONJT, 0}}});
    Node(snt.get(), ID_SNT, ID_PRED, {{{ID_MODE, ID_F_IND}}});
    strategy.PropagateFeatures(snt.get());
    EXPECT_EQ(Values(snt.get(), ID_CMP), (std::vector<int>{ID_POL_F_CONJT_PO}));
}

TEST_F(ModulePairTest, LexemeRestrictionTestsTheCurrentReading) {
    ASSERT_EQ(GetCategoryKind(LEX_ENG_BE), 2);
    CPSimpleRestr be(LEX_ENG_BE);
    std::unique_ptr<CParseTree> word(Node(nullptr, ID_VERB, 0, {}, LEX_ENG_BE));
    // The match is checked first, so that the failure below can be put down to the change of
    // reading.
    EXPECT_TRUE(be.Test(word.get()));
    CSyntForm* other = new CSyntForm;
    other->SetLexemeId(LEX_ENG_HAVE);
    // This makes the new reading the current one. The node still had a reading with LEX_ENG_BE,
    // but the restriction looks at the current lexeme.
    word->SetSyntForm(other);  // the alternative reading does not count
    EXPECT_FALSE(be.Test(word.get()));
}

}  // namespace
