// Tests of the long-sentence splitter: short sentences pass whole, commas
// before conjunctions, prepositions and rule words end segments, and later
// segments lose the capitalisation mark of their first word.
#include "LongSentenceSplitter.h"

#include "CategoryIds.h"
#include "ParseTree.h"
#include "Property.h"
#include "SyntForm.h"
#include "lexicons/LexiconTestFiles.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Words "text/CAT" separated by blanks; CAT one of N V C P S, default N.
struct Words {
    std::vector<CParseTree*> nodes;
    // Splits each item at its first slash, so ",/," is the text "," with the delimiter category.
    // An item without a slash is a noun, and so is one whose letter is none of V, C, P and the
    // comma.
    explicit Words(const std::string& text) {
        std::istringstream in(text);
        std::string item;
        while (in >> item) {
            const size_t slash = item.find('/');
            const std::string text = item.substr(0, slash);
            const char cat = slash == std::string::npos ? 'N' : item[slash + 1];
            auto* node = new CParseTree;
            node->SetText(text.c_str());
            auto* r = new CSyntForm;
            r->SetCategory(cat == 'V' ? ID_VERB : cat == 'C' ? ID_CONJ : cat == 'P' ? ID_PREP
                           : cat == ',' ? ID_SEP_DELIM : ID_NOUN);
            // Ids differ by position and are not 0: word 11 gets 0x2020010B.
            // CorrelativeAsBecomesTak relies on this when it expects 0 after the run.
            r->SetLexemeId(0x20200100 + static_cast<int>(nodes.size()));
            node->GetSyntForms().push_back(r);
            nodes.push_back(node);
        }
    }
    // The words belong to this struct, so the segments and results built from them hold borrowed
    // pointers and must not be used once it is gone.
    ~Words() {
        for (CParseTree* n : nodes)
            delete n;
    }
};

// Drives the splitter through its sequence: Begin once, then for each segment NextSegment to fetch
// it and AddSegmentResult to give it back. The words go back as they came, which lets TakeResult
// return the whole sentence afterwards.
std::vector<std::string> Segments(CLongSentenceSplitter& splitter, const std::vector<CParseTree*>& words) {
    splitter.Begin(words);
    std::vector<std::string> out;
    // The guard ends the loop after 100 segments, so a splitter that keeps reporting more makes a
    // test fail and not hang.
    for (int guard = 0; splitter.HasMoreSegments() && guard < 100; ++guard) {
        std::vector<CParseTree*> segment;
        splitter.NextSegment(segment);
        std::string text;
        for (CParseTree* w : segment)
            text += (text.empty() ? "" : " ") + std::string(w->GetText().GetString());
        out.push_back(text);
        splitter.AddSegmentResult(segment);
    }
    return out;
}

class SplitterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("rules.txt", "in order to\nwhich\n\nnot a rule\n");
        splitter.LoadRules(dir.File("rules.txt").c_str(), true);
    }
    lextest::TempDir dir;
    CLongSentenceSplitter splitter;
};

// Seventeen words, and the tests use their places: the comma is word 10, "and" 11 and "then" 12.
const char kLong[] = "we/V saw/V the big old house near the river yesterday ,/, and/C then/V we/V went/V home again";

TEST_F(SplitterFixture, LoadsRulesUpToTheFirstEmptyLine) {
    ASSERT_EQ(splitter.GetRules().size(), 2u);
    ASSERT_EQ(splitter.GetRules()[0].size(), 3u);
    EXPECT_EQ(splitter.GetRules()[0][2].word, "to");
    EXPECT_TRUE(splitter.IsEnabled());
}

// The short sentence has a comma before a conjunction, which cuts a long one, so only its length
// keeps it whole. The second splitter gets the same rules but is switched off, and kLong, cut in
// three by an enabled one, stays in one piece.
TEST_F(SplitterFixture, ShortOrDisabledSentencesPassWhole) {
    Words shortOne("a b ,/, and/C c");
    EXPECT_EQ(Segments(splitter, shortOne.nodes), (std::vector<std::string>{"a b , and c"}));
    CLongSentenceSplitter off;
    off.LoadRules(dir.File("rules.txt").c_str(), false);
    Words longOne(kLong);
    EXPECT_EQ(Segments(off, longOne.nodes).size(), 1u);
}

// The separator becomes a segment of its own. A conjunction or a rule sequence goes with its
// comma, as in ", and", while a preposition opens the segment after it. A comma before a noun cuts
// nothing.
TEST_F(SplitterFixture, CutsAtBoundaries) {
    struct Row {
        const char* name;
        const char* words;
        std::vector<std::string> segments;
    } rows[] = {
        {"comma before a conjunction", kLong,
         {"we saw the big old house near the river yesterday", ", and", "then we went home again"}},
        {"comma before a preposition", "we/V saw/V the big old house of the man yesterday ,/, in/P the town today ok",
         {"we saw the big old house of the man yesterday", ",", "in the town today ok"}},
        {"comma before a rule sequence",
         "we/V came/V here with all the old friends and family ,/, in order to/P see/V you",
         {"we came here with all the old friends and family", ", in order to", "see you"}},
        {"rule word without comma", "we/V saw/V the big old house near the river which/V was/V very old indeed today",
         {"we saw the big old house near the river", "which", "was very old indeed today"}},
        {"comma before a noun is no boundary", "we/V saw/V the big old house near the river ,/, house ok a b c",
         {"we saw the big old house near the river , house ok a b c"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Words words(row.words);
        EXPECT_EQ(Segments(splitter, words.nodes), row.segments);
        std::vector<CParseTree*> all;
        // TakeResult has something to return because Segments gave each segment back. Comparing
        // pointers shows that no node was copied, lost or moved.
        splitter.TakeResult(all);
        EXPECT_EQ(all, words.nodes) << "every word comes back once, in order";
    }
}

// The mark goes on words 0, 10, 11 and 12. Word 0 opens the sentence and the comma keeps its own,
// so the ones that lose it are words 11 and 12, the first real words of the two later segments.
TEST_F(SplitterFixture, LaterSegmentsLoseTheCapitalisationMark) {
    Words words(kLong);
    CParseTree* afterComma = words.nodes[12];  // "then", first word after ", and"
    CParseTree* first = words.nodes[0];
    CParseTree* comma = words.nodes[10];
    for (CParseTree* n : {afterComma, first, comma})
        n->GetProperties().push_back(new CSimpleProperty(ID_MARKED_CAPITALIZATION, ID_M_TRUE));
    CParseTree* conj = words.nodes[11];
    conj->GetProperties().push_back(new CSimpleProperty(ID_MARKED_CAPITALIZATION, ID_M_TRUE));
    Segments(splitter, words.nodes);
    EXPECT_NE(first->FindProperty(ID_MARKED_CAPITALIZATION), nullptr) << "the first segment keeps it";
    EXPECT_NE(comma->FindProperty(ID_MARKED_CAPITALIZATION), nullptr);
    EXPECT_EQ(conj->FindProperty(ID_MARKED_CAPITALIZATION), nullptr) << "the word after the comma";
    EXPECT_EQ(afterComma->FindProperty(ID_MARKED_CAPITALIZATION), nullptr);
}

// Word 11 is the first "as" and word 13 the second. The first changes its text to "tak", gives up
// its lexeme and keeps the English word in ID_ORIG_STR.
TEST_F(SplitterFixture, CorrelativeAsBecomesTak) {
    Words words("it/V is/V a big old house in the town here ,/, as big as/P a castle in the old days");
    Segments(splitter, words.nodes);
    CParseTree* as = words.nodes[11];
    EXPECT_EQ(as->GetText(), "tak");
    EXPECT_EQ(as->GetSyntFormsConst()[0]->GetLexemeId(), 0);
    const auto* orig = dynamic_cast<const CStringProperty*>(as->FindProperty(ID_ORIG_STR));
    ASSERT_NE(orig, nullptr);
    EXPECT_EQ(orig->GetValue(), "as");
    EXPECT_EQ(words.nodes[13]->GetText(), "as") << "the second one stays";
}

// A rule file that cannot be opened raises no error: the call returns and the list is empty,
// though the splitter was asked to be enabled.
TEST(LongSentenceSplitter, MissingRuleFileLeavesNoRules) {
    CLongSentenceSplitter splitter;
    splitter.LoadRules("/nonexistent/rules.txt", true);
    EXPECT_TRUE(splitter.GetRules().empty());
}

} // namespace
