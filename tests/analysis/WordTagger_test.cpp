// Tests of the word-analysis taggers on a tiny English lexicon built from
// tests/fixtures/analysis/lex: readings and forms, the "to" rule and the
// unknown-word analysis.
#include "WordTagger.h"

#include "CategoryIds.h"
#include "EngLexicon.h"
#include "LexiconBuild.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "Property.h"
#include "StrException.h"
#include "SyntForm.h"
#include "lexicons/LexiconTestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Raw ids for the test of "to": kToInfinitive is the value expected under ID_VB_FORM, kProgressive
// is a key and kProgressiveNo is the value expected under that key.
constexpr int kToInfinitive = 0x20100016;
constexpr int kProgressive = 0x20100005;
constexpr int kProgressiveNo = 0x20100008;

// Each test gets its own lexicon, compiled from the text fixtures into a temporary folder, then
// loaded and handed to a new tagger. A fatal failure in SetUp keeps the test body from running, so
// the bodies use tagger without a null check.
class WordTaggerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string fixtures = std::string(FIXTURES_DIR) + "/analysis/lex/";
        CLexiconBuildLanguage language;
        ASSERT_TRUE(CLexiconBuildLanguage::Find("eng", language));
        try {
            CLexiconCompiler::Build(language, fixtures + "morph.txt", {fixtures + "words.lex"}, dir.Path());
        } catch (CStrException* e) {
            // The exception is caught by pointer and must be given back with Delete, so its text
            // is copied first; FAIL prints the copy and returns.
            const std::string message = static_cast<const char*>(e->GetMessage());
            e->Delete();
            FAIL() << message;
        }
        lexicon = std::make_unique<CEngLexicon>(dir.Path().c_str());
        ASSERT_TRUE(lexicon->Load());
        // The tagger is given a bare pointer to the lexicon, which stays owned by the fixture, and
        // reads its morphology from the folder that was just built.
        tagger = std::make_unique<CEngTagger>(lexicon.get(), dir.File("EngMorph.dat").c_str());
    }

    // Members are destroyed in reverse order: the tagger goes before the lexicon it points to, and
    // the folder goes last. Keep this order when adding members.
    lextest::TempDir dir;
    std::unique_ptr<CEngLexicon> lexicon;
    std::unique_ptr<CEngTagger> tagger;
};

// Gives the first reading of the category in the node's order, or nullptr when there is none;
// callers assert on the result before using it.
const CSyntForm* ReadingOf(const CParseTree& node, int category) {
    for (const CSyntForm* r : node.GetSyntFormsConst())
        if (r->GetCategory() == category)
            return r;
    return nullptr;
}

// One matching form is enough, so two calls with different values may be met by two different
// forms. A reading without forms gives false.
bool AnyFormHas(const CSyntForm* r, int key, int value) {
    for (const CMorphForm* f : r->GetMorphForms())
        if (f->GetValue(key) == value)
            return true;
    return false;
}

TEST_F(WordTaggerFixture, LoadsTheMorphology) {
    EXPECT_EQ(tagger->GetStatus(), 0);
    EXPECT_EQ(tagger->GetLanguageBits(), 0x20000000);
}

TEST_F(WordTaggerFixture, OneReadingPerLexemeAndCategory) {
    // The number of readings counts the whole word, while the number of forms belongs only to the
    // reading of the given category: "walk" has two readings, and its noun has one form.
    struct Row {
        const char* name;
        const char* word;
        int category;  // of the reading looked at
        size_t readings;
        size_t forms;
        // Where only one form is expected, both values are the same and the second check repeats
        // the first.
        int key, value1, value2;  // two forms with these values
    } rows[] = {
        {"two forms of one noun", "sheep", ID_NOUN0, 1, 2, ID_NUMBER, ID_F_SING, ID_F_PLURAL},
        {"past and participle of one verb", "walked", ID_VERB, 1, 2, ID_VB_FORM, ID_F_BASE_FORM, ID_F_PPART_FORM},
        {"verb and noun of one spelling", "walk", ID_NOUN0, 2, 1, ID_NUMBER, ID_F_SING, ID_F_SING},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree node;
        EXPECT_EQ(tagger->AnalyseWord(row.word, &node), tsOk);
        ASSERT_EQ(node.GetSyntFormsConst().size(), row.readings);
        const CSyntForm* r = ReadingOf(node, row.category);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetMorphForms().size(), row.forms);
        EXPECT_TRUE(AnyFormHas(r, row.key, row.value1));
        EXPECT_TRUE(AnyFormHas(r, row.key, row.value2));
        // The upper bits of the id are the same for these lexemes and the low 20 bits tell them
        // apart: 0x20200007 would give 0x20200000 here and 7 in the next check, where 0 would mean
        // no lexeme number.
        EXPECT_EQ(r->GetLexemeId() & 0x7FF00000, 0x20200000);
        EXPECT_NE(r->GetLexemeId() & 0xFFFFF, 0);
        EXPECT_EQ(node.GetSyntForm(), nullptr) << "readings are not made current";
    }
    // Lexicon order (lexemes of one lemma by set): the noun of "walk" first.
    CParseTree node;
    tagger->AnalyseWord("walk", &node);
    ASSERT_EQ(node.GetSyntFormsConst().size(), 2u);
    EXPECT_EQ(node.GetSyntFormsConst()[0]->GetCategory(), ID_NOUN0);
    EXPECT_EQ(node.GetSyntFormsConst()[1]->GetCategory(), ID_VERB);
}

TEST_F(WordTaggerFixture, UnknownWordGivesNoReading) {
    CParseTree node;
    EXPECT_EQ(tagger->AnalyseWord("zebra", &node), tsNoReading);
    EXPECT_TRUE(node.GetSyntFormsConst().empty());
}

TEST_F(WordTaggerFixture, ToGetsTheToInfinitiveForm) {
    CParseTree node;
    ASSERT_EQ(tagger->AnalyseWord("to", &node), tsOk);
    const CSyntForm* modal = ReadingOf(node, ID_MODAL);
    const CSyntForm* prep = ReadingOf(node, ID_PREP);
    ASSERT_NE(modal, nullptr);
    ASSERT_NE(prep, nullptr);
    ASSERT_EQ(modal->GetMorphForms().size(), 1u);
    // The attributes are compared by position, so their order in the form is checked as well as
    // their values. The size is asserted first because the loop indexes up to 5.
    const std::vector<CMorphAttribute>& a = modal->GetMorphForms()[0]->GetAttributes();
    const std::pair<int, int> expected[] = {{ID_VB_FORM, kToInfinitive}, {ID_PERFECT, ID_F_PERFECT_N},
                                            {kProgressive, kProgressiveNo},  {ID_PASSIVE, ID_F_PASSIVE_N},
                                            {ID_MODE, ID_F_INF},             {ID_NEG, ID_F_NEG_N}};
    ASSERT_EQ(a.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(a[i].GetKey(), expected[i].first) << i;
        EXPECT_EQ(a[i].GetValue(), expected[i].second) << i;
    }
    EXPECT_FALSE(AnyFormHas(prep, ID_MODE, ID_F_INF)) << "other readings are untouched";

    // Only the exact lower-case word: the rule leaves "To" alone.
    CParseTree capital;
    // The status is not looked at: the check holds whether or not "To" gets readings, as long as
    // none of them has the infinitive mode.
    tagger->AnalyseWord("To", &capital);
    for (const CSyntForm* r : capital.GetSyntFormsConst())
        EXPECT_FALSE(AnyFormHas(r, ID_MODE, ID_F_INF));
}

struct UnknownRow {
    const char* name;
    const char* word;
    bool atStart;
    int firstCategory;      // of the first reading
    bool defaultReading;    // only the NOUN0 reading without lexeme
    bool markedCapital;     // MARKED-CAPITALIZATION first
    // The code -2 stands for the last place because the rows do not fix how many properties there
    // are.
    int notWordAt;          // index of NOT_WORD among the properties, -1 none, -2 last
};

// "Smith" comes twice with only atStart changed. Inside a sentence its capital is marked and the
// readings of "smith" are taken; at the start the capital tells nothing, so only the default noun
// and NOT_WORD remain.
TEST_F(WordTaggerFixture, UnknownWordAnalysis) {
    const UnknownRow rows[] = {
        {"capital inside the sentence, lower-case known", "Smith", false, ID_NOUN0, false, true, -1},
        {"capital inside the sentence, unknown", "Jones", false, ID_NOUN0, true, true, -2},
        {"capital at the sentence start", "Smith", true, ID_NOUN0, true, false, 0},
        {"lower-case unknown word", "zebra", false, ID_NOUN0, true, false, 0},
    };
    for (const UnknownRow& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree node;
        EXPECT_EQ(tagger->AnalyseUnknownWord(row.word, &node, row.atStart), 0);
        ASSERT_FALSE(node.GetSyntFormsConst().empty());
        const CSyntForm* first = node.GetSyntFormsConst()[0];
        EXPECT_EQ(first->GetCategory(), row.firstCategory);
        if (row.defaultReading) {
            ASSERT_EQ(node.GetSyntFormsConst().size(), 1u);
            EXPECT_EQ(first->GetLexemeId(), 0);
            ASSERT_EQ(first->GetMorphForms().size(), 1u);
            EXPECT_EQ(first->GetMorphForms()[0]->GetValue(ID_PERSON), ID_F_THIRD_P);
        } else {
            EXPECT_NE(first->GetLexemeId(), 0) << "the readings of the lower-case word";
        }
        const std::vector<CProperty*>& props = node.GetProperties();
        ASSERT_FALSE(props.empty());
        EXPECT_EQ(props.front()->GetType() == ID_MARKED_CAPITALIZATION, row.markedCapital);
        if (row.markedCapital) {
            EXPECT_EQ(static_cast<const CSimpleProperty*>(props.front())->GetValue(), ID_M_TRUE);
        }
        // Stays -1 when the property is absent, which is just what a row with -1 expects. For -2
        // the index must be the last one: with three properties, 2.
        int notWord = -1;
        for (size_t i = 0; i < props.size(); ++i)
            if (props[i]->GetType() == ID_NOT_WORD)
                notWord = static_cast<int>(i);
        if (row.notWordAt == -2)
            EXPECT_EQ(notWord, static_cast<int>(props.size()) - 1);
        else
            EXPECT_EQ(notWord, row.notWordAt);
    }
}

// Both readings have the same lexeme and category, so only their place tells them apart: the
// result must be the one at index 1. Another category matches neither, so a third reading is
// appended, and it does not become the current one.
TEST(FindOrAddSyntForm, ReturnsTheLastEqualReading) {
    CParseTree node;
    const int lexeme = 0x20200007;
    const int category = ID_NOUN0;
    for (int i = 0; i < 2; ++i) {
        CSyntForm* r = new CSyntForm;
        r->SetLexemeId(lexeme);
        r->SetCategory(category);
        node.GetSyntForms().push_back(r);
    }
    EXPECT_EQ(FindOrAddSyntForm(&node, &lexeme, &category), node.GetSyntForms()[1]);
    const int other = ID_VERB;
    CSyntForm* added = FindOrAddSyntForm(&node, &lexeme, &other);
    ASSERT_EQ(node.GetSyntForms().size(), 3u);
    EXPECT_EQ(node.GetSyntForms()[2], added);
    EXPECT_EQ(node.GetSyntForm(), nullptr);
}

// Neither a lexicon nor a morphology file is there, yet the status stays 0. Even "to", which has a
// rule of its own, then gets no reading.
TEST(WordTagger, MissingMorphologyFileIsNoError) {
    CEngTagger tagger(nullptr, "/nonexistent/EngMorph.dat");
    EXPECT_EQ(tagger.GetStatus(), 0);
    CParseTree node;
    EXPECT_EQ(tagger.AnalyseWord("to", &node), tsNoReading);
}

} // namespace
