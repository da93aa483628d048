// Tests of the decision learner: the checked-tree notation and the treebank
// reader, and learning on a small grammar whose rules choose wrongly, with the
// learned table written and read back.
#include "ParseLearner.h"

#include "fixtures/parser/ParserEngineTestKit.h"

#include "GrammarCompiler.h"
#include "ParseTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace engine_kit;

// The formatted text is not compared with the row's own text, so Format may choose another
// spelling. It only has to give a text that parses to the same tree and then formats the same way
// again.
TEST(CheckedTree, NotationRoundTripsAndRejectsDamage) {
    struct Row {
        const char* name;
        const char* text;
        bool ok;
    } rows[] = {
        {"phrase with roles", "(SNT (NP:SUBJ The/DEF-ART:DETERM cat/NOUN0:PRED) ./TER-DELIM:MOD)", true},
        {"empty node and word without category", "(VP:PRED */AUX:MOD (VP:PRED go))", true},
        {"escaped text and merged phrase", "(NP a\\/b/NOUN0:MOD next_door/NOUN0:PRED \\::MOD)", true},
        {"several roles sorted", "(S x/N:MOD,COMPL)", true},
        {"missing bracket", "(SNT (NP cat/NOUN0)", false},
        {"text after the tree", "(NP cat/NOUN0) x", false},
        {"phrase without children", "(NP)", false},
        {"empty node without category", "(NP *:MOD)", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CCheckedTree tree;
        std::string error;
        // ASSERT leaves the whole test here, because a tree from an unexpected result is of no use
        // to the checks below.
        ASSERT_EQ(CCheckedTree::Parse(row.text, tree, error), row.ok) << error;
        if (!row.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        CCheckedTree again;
        ASSERT_TRUE(CCheckedTree::Parse(tree.Format(), again, error)) << error;
        EXPECT_TRUE(tree.Matches(again, false));  // the root keeps no roles
        // This comparison is stricter than Matches, which lets a word without a category match any
        // reading; a category lost in formatting could slip through there but not here.
        EXPECT_EQ(again.Format(), tree.Format());
    }
    CCheckedTree merged;
    std::string error;
    ASSERT_TRUE(CCheckedTree::Parse("(NP next_door/NOUN0:PRED)", merged, error));
    // An underscore in the notation stands for a space inside one merged word, so next_door is a
    // single child and not two.
    EXPECT_EQ(merged.children.front().text, "next door");
    // A word without a category matches any reading.
    CCheckedTree loose, strict;
    ASSERT_TRUE(CCheckedTree::Parse("(NP cat:PRED)", loose, error));
    ASSERT_TRUE(CCheckedTree::Parse("(NP cat/NOUN0:PRED)", strict, error));
    // Matching has a direction: the tree it is called on may leave details open, the argument may
    // not. Swapping the two trees changes the answer, as the next line shows.
    EXPECT_TRUE(loose.Matches(strict));
    EXPECT_FALSE(strict.Matches(loose));
}

TEST(Treebank, ReadsEntriesAndReportsDamage) {
    // mkdtemp writes the final name over the six X's, so this must be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/treebankXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string good = std::string(dir) + "/good.txt", bad = std::string(dir) + "/bad.txt";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before ReadTreebank opens it.
    std::ofstream(good) << "# comment\nS: Cats sleep.\nT: (SNT cats sleep)\n\nS: Go.\nT: (SNT go)\n";
    std::ofstream(bad) << "S: Cats sleep.\n\nS: Go.\nT: (SNT go)\n";
    std::vector<CTreebankEntry> entries;
    std::string error;
    ASSERT_TRUE(ReadTreebank(good, entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].sentence, "Cats sleep.");
    EXPECT_EQ(entries[0].line, 2);
    EXPECT_EQ(entries[1].treeText, "(SNT go)");
    // One damaged entry fails the whole read, although the second entry of this file is complete.
    EXPECT_FALSE(ReadTreebank(bad, entries, error));
    EXPECT_NE(error.find(":1:"), std::string::npos) << error;
    EXPECT_FALSE(ReadTreebank(std::string(dir) + "/none.txt", entries, error));
    std::remove(good.c_str());
    std::remove(bad.c_str());
    // rmdir removes only an empty directory, so both files have to go first.
    rmdir(dir);
}

// A grammar whose rules choose wrongly: the verb takes its object at once, so
// a prepositional phrase never reaches the noun; a noun waits while the next
// word offers a noun reading, so "barks" joins a compound.
const char* const kGrammar = R"(
rule np-noun:   NOUN0:PRED / ~NOUN0 => NP
rule np-det:    DET1:DETERM NP:SAME => NP
rule pp:        PREP:PRED NP:MOD => PP
rule np-pp:     ~VERB NP:SAME PP:MOD => NP
rule np-pp-obj: VERB NP:SAME PP:MOD => NP
rule vp-object: =VERB:PRED NP:OBJ => VP
rule vp-pp:     VP:SAME PP:MOD => VP
rule vp-alone:  =VERB:PRED / $ => VP
rule snt:       NP:SUBJ VP:PRED / $ => SNT
rule end-snt level 0: NP:SUBJ VP:PRED => SNT
)";

// The words are a function and not a ready list because a sentence is parsed several times in one
// test, before, during and after learning; each call builds a new list.
struct Sentence {
    const char* name;
    std::function<std::vector<CParseTree*>()> words;
    const char* checked;
};

// The first two sentences differ only in the last word, Ann as a PN and eyes as a NOUN0, yet the
// phrase belongs to the noun in one and to the verb in the other. The rules alone take "the man"
// as object at once and so get only the second right; learning has to find what separates them.
std::vector<Sentence> Sentences() {
    return {
        {"object noun takes the phrase",
         [] { return std::vector<CParseTree*>{Word(ID_NOUN0, "we"), Word(ID_VERB, "saw"), Word(ID_DEF_ART, "the"),
                                              Word(ID_NOUN0, "man"), Word(ID_PREP, "with"), Word(ID_PN, "Ann")}; },
         "(SNT (NP:SUBJ we/NOUN0:PRED) (VP:PRED saw/VERB:PRED (NP:OBJ the/DEF-ART:DETERM man/NOUN0:PRED "
         "(PP:MOD with/PREP:PRED (NP:MOD Ann/PN:PRED)))))"},
        {"verb keeps the phrase",
         [] { return std::vector<CParseTree*>{Word(ID_NOUN0, "we"), Word(ID_VERB, "saw"), Word(ID_DEF_ART, "the"),
                                              Word(ID_NOUN0, "man"), Word(ID_PREP, "with"), Word(ID_NOUN0, "eyes")}; },
         "(SNT (NP:SUBJ we/NOUN0:PRED) (VP:PRED saw/VERB:PRED (NP:OBJ the/DEF-ART:DETERM man/NOUN0:PRED) "
         "(PP:MOD with/PREP:PRED (NP:MOD eyes/NOUN0:PRED))))"},
        {"verb reading of a noun-first word",
         [] { return std::vector<CParseTree*>{Word(ID_NOUN0, "dogs"),
                                              Ambiguous("barks", {{ID_NOUN0, 0}, {ID_VERB, 0}})}; },
         "(SNT (NP:SUBJ dogs/NOUN0:PRED) (VP:PRED barks/VERB:PRED))"},
    };
}

class ParseLearnerTest : public ::testing::Test {
protected:
    // The grammar is compiled straight into the engine's own table, the same one that the learning
    // test later stores to a file.
    void SetUp() override {
        engine.Load("");
        CGrammarCompiler(1).Compile(kGrammar, "fixture", engine.GetTable());
    }
    // How many fixture sentences the engine parses as checked.
    int AsChecked(CParserEngine& parser) {
        // The parser is a parameter, so that an engine loaded from a file can be measured in the
        // same way as the fixture's own engine.
        int n = 0;
        for (const Sentence& sentence : Sentences()) {
            CCheckedTree checked;
            std::string error, found;
            // EXPECT is used because the ASSERT macros return without a value and so do not
            // compile in a function that returns int.
            EXPECT_TRUE(CCheckedTree::Parse(sentence.checked, checked, error)) << error;
            const bool ok = CParseLearner::ParsesAsChecked(parser, sentence.words(), checked, &found);
            n += ok;
        }
        return n;
    }
    // GoogleTest makes a new fixture object for each test, so what one test teaches this engine
    // cannot reach the other.
    CTestEngine engine;
};

// The count of correct parses is taken three times: with the rules alone, after learning, and in a
// second engine that reads the stored table.
TEST_F(ParseLearnerTest, LearnedStructuresFixWhereTheRulesChooseWrongly) {
    EXPECT_EQ(AsChecked(engine), 1);  // only the verb attachment
    CParseLearner learner(engine);
    learner.CreateFeatures({});
    for (const Sentence& sentence : Sentences()) {
        SCOPED_TRACE(sentence.name);
        CCheckedTree checked;
        std::string error;
        ASSERT_TRUE(CCheckedTree::Parse(sentence.checked, checked, error));
        const CSentenceOutcome outcome = learner.AddSentence(sentence.words(), checked);
        EXPECT_TRUE(outcome.built) << outcome.reason;
    }
    EXPECT_GT(learner.Learn(nullptr), 0);
    // Three of three means that the two wrong parses are mended and that the one that was right
    // before has not been lost.
    EXPECT_EQ(AsChecked(engine), 3);

    // The learned table written and read back parses the same way.
    char dir[] = "/tmp/learnedXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/table.pdt";
    CString error;
    ASSERT_TRUE(engine.GetTable().Store(path.c_str(), error));
    // This engine never compiles the grammar, so its rules and learned structures can come only
    // from the file.
    CTestEngine loaded;
    loaded.Load("");
    ASSERT_TRUE(loaded.LoadParseTable(path.c_str(), error));
    EXPECT_EQ(AsChecked(loaded), 3);
    std::remove(path.c_str());
    rmdir(dir);
}

// The input words stay the same, "dogs barks", and only the checked tree changes, so each refusal
// is due to the tree. A refusal must come with a reason.
TEST_F(ParseLearnerTest, TreeTheGrammarCannotBuildIsSkipped) {
    CParseLearner learner(engine);
    learner.CreateFeatures({});
    struct Row {
        const char* name;
        const char* checked;
    } rows[] = {
        {"a shape no action makes", "(SNT (VP:PRED dogs/NOUN0:SUBJ barks/VERB:PRED))"},
        {"words that differ", "(SNT (NP:SUBJ cats/NOUN0:PRED) (VP:PRED barks/VERB:PRED))"},
        {"a word too many", "(SNT (NP:SUBJ dogs/NOUN0:PRED) (VP:PRED barks/VERB:PRED loud/ADV0:MOD))"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CCheckedTree checked;
        std::string error;
        ASSERT_TRUE(CCheckedTree::Parse(row.checked, checked, error));
        const CSentenceOutcome outcome =
            learner.AddSentence({Word(ID_NOUN0, "dogs"), Ambiguous("barks", {{ID_NOUN0, 0}, {ID_VERB, 0}})}, checked);
        EXPECT_FALSE(outcome.built);
        EXPECT_FALSE(outcome.reason.empty());
    }
    // Refused sentences leave no decision points behind, not even from the steps that might have
    // matched before the failure. Learn then has nothing to work on and returns 0.
    EXPECT_EQ(learner.GetDecisionPointCount(), 0);
    EXPECT_EQ(learner.Learn(nullptr), 0);
}

}  // namespace
