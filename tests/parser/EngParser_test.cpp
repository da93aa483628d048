// Tests of the English parser: the pre-parse reading rules, the restoring of
// readings the tagger removed, loading of the tagger and word lists from a
// folder, and the parse with and without the English tree rules.
#include "EngParser.h"

#include "fixtures/parser/EngParserTestKit.h"
#include "lexicons/LexiconTestFiles.h"
#include "model/TreeFixtures.h"

#include "CException.h"
#include "CategoryIds.h"
#include "EngFeatureStrategy.h"
#include "EngTreeRuleSet.h"
#include "FeatureStrategy.h"
#include "LanguageDirection.h"
#include "ParseTree.h"
#include "Property.h"
#include "StatTagger.h"
#include "TagClassMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using eng_parser_kit::Describe;
using eng_parser_kit::DescribeAll;
using eng_parser_kit::Reading;
using eng_parser_kit::Sentence;
using eng_parser_kit::Word;
using parser_kit::Form;

// Feeds small hand-built sentences to an English parser and compares a text rendering of the
// words' readings with an expected string. In the rendering a bar parts the words, a reading shows
// its category, then # and a non-zero lexeme, then its forms in brackets. The rule tests run
// PreParse with no tagger loaded. The restoring tests call a save method, cut the readings down by
// hand as a tagger would, and then call the matching restore method. The loading tests write files
// to a temporary folder first, and the parse tests own the tree they get back and must undo the
// global language set-up.
constexpr int kLexFind = 0x20200101;
constexpr int kLexFound = 0x20200102;

// Forms with a single property that the reading-order rules look for: a past form promotes a
// reading of "found", an infinitive form promotes one after a modal, and the present form serves
// as the neutral counterpart.
const Form kPast = {{ID_TENSE, ID_F_PAST}};
const Form kPresent = {{ID_TENSE, ID_F_PRESENT}};
const Form kInf = {{ID_VB_FORM, ID_F_INF_FORM}};

// ---- construction -------------------------------------------------------------

TEST(EngParser, StartsWithFourLevelsTheRestorePassAndNoTagger) {
    CEngParser parser;
    EXPECT_EQ(parser.GetLevelCount(), 4);
    EXPECT_TRUE(parser.IsRestorePassOn());
    EXPECT_FALSE(parser.IsAmbiguityPassOn());
    EXPECT_EQ(parser.GetStatTagger(), nullptr);
    // Asserted rather than expected, because the next line dereferences the pointer.
    ASSERT_NE(parser.GetTreeRuleSet(), nullptr);
    EXPECT_EQ(parser.GetTreeRuleSet()->GetOwner(), &parser);
}

// ---- pre-parse rules (no tagger: the words are only narrowed by the rules) ---

struct PreParseRow {
    const char* name;
    // A factory instead of a ready list, so the trees of a row are built only when that row runs
    // and go straight into its Sentence.
    std::function<std::vector<CParseTree*>()> words;
    const char* expected;  // DescribeAll after PreParse
};

// Gives every row a new parser and a new sentence, so filters or saved words cannot leak between
// rows. PreParse changes the words in place, which is why the same list is described afterwards.
void RunPreParseRows(const std::vector<PreParseRow>& rows) {
    for (const PreParseRow& row : rows) {
        SCOPED_TRACE(row.name);
        CEngParser parser;
        Sentence s(row.words());
        parser.PreParse(s.words);
        EXPECT_EQ(DescribeAll(s.words), row.expected);
    }
}

// The rule needs both the text "to", in either case, and the marker lexeme on the reading. It
// replaces whatever forms were there: the first row goes in with a past and a present form and
// comes out with one infinitive form, while the preposition beside it is untouched.
TEST(EngParserPreParse, InfinitiveMarker) {
    RunPreParseRows({
        {"to with the marker lexeme gets the one infinitive form",
         [] { return std::vector{Word("To", {{ID_PREP}, {ID_PART, LEX_ENG_TO, {kPast, kPresent}}})}; },
         "PREP PART#0x2020000f[VB-FORM=0x20100016,PERFECT=F-PERFECT-N,0x20100005=0x20100008,PASSIVE=F-PASSIVE-N,"
         "MODE=F-INF,NEG=F-NEG-N]"},
        {"only the first marker reading changes",
         [] { return std::vector{Word("to", {{ID_PART, LEX_ENG_TO}, {ID_PART, LEX_ENG_TO, {kPast}}})}; },
         "PART#0x2020000f[VB-FORM=0x20100016,PERFECT=F-PERFECT-N,0x20100005=0x20100008,PASSIVE=F-PASSIVE-N,"
         "MODE=F-INF,NEG=F-NEG-N] PART#0x2020000f[TENSE=F-PAST]"},
        {"to without the marker lexeme is left alone",
         [] { return std::vector{Word("to", {{ID_PREP, 0x20200020, {kPast}}})}; }, "PREP#0x20200020[TENSE=F-PAST]"},
        {"another word with the marker lexeme is left alone",
         [] { return std::vector{Word("too", {{ID_PART, LEX_ENG_TO, {kPast}}})}; }, "PART#0x2020000f[TENSE=F-PAST]"},
    });
}

// A conjunction reading of "both", "either" or "neither" survives only if the partner word (and,
// or, nor) follows somewhere later in the sentence. Otherwise the reading is dropped, unless it is
// the only one, since a word must not end up without readings.
TEST(EngParserPreParse, Correlatives) {
    // The second conjunction category is there to show that the rule removes ID_CONJ only: without
    // a partner, DET CONJ CONJ0 becomes DET CONJ0.
    auto both = [] { return Word("both", {{ID_DET}, {ID_CONJ}, {ID_CONJ0}}); };
    auto plain = [](const char* text) { return Word(text, {{ID_NOUN}}); };
    // The row lambdas capture the helpers by reference. That holds because the rows are run inside
    // this call, while the helpers still exist.
    RunPreParseRows({
        {"both the boy and the girl keeps the conjunction",
         [&] { return std::vector{both(), plain("the"), plain("boy"), plain("and"), plain("girl")}; },
         "DET CONJ CONJ0 | NOUN | NOUN | NOUN | NOUN"},
        {"both boys came loses the first conjunction reading",
         [&] { return std::vector{both(), plain("boys"), plain("came")}; }, "DET CONJ0 | NOUN | NOUN"},
        {"an and before both does not count",
         [&] { return std::vector{plain("and"), both(), plain("boys")}; }, "NOUN | DET CONJ0 | NOUN"},
        {"either ... OR: the partner is compared without case",
         [&] { return std::vector{Word("Either", {{ID_CONJ}, {ID_DET}}), plain("OR")}; }, "CONJ DET | NOUN"},
        {"either with nor is not its partner",
         [&] { return std::vector{Word("either", {{ID_CONJ}, {ID_DET}}), plain("nor")}; }, "DET | NOUN"},
        {"neither without nor loses its conjunction",
         [&] { return std::vector{Word("neither", {{ID_PRON}, {ID_CONJ}}), plain("came")}; }, "PRON | NOUN"},
        {"a lone conjunction reading stays", [&] { return std::vector{Word("both", {{ID_CONJ}})}; }, "CONJ"},
    });
}

// Both adverb categories are taken from the first "part" of the sentence unless it stands right
// after a delimiter or a comma followed by "part" comes later. The first word is found whatever
// its case, but the repeated one must be in matching case. Removal stops at the last reading, so
// ADV ADV0 ends as ADV0.
TEST(EngParserPreParse, Part) {
    auto part = [](const char* text = "part") { return Word(text, {{ID_ADV}, {ID_NOUN}, {ID_ADV0}}); };
    auto plain = [](const char* text) { return Word(text, {{ID_NOUN}}); };
    auto comma = [] { return Word(",", {{ID_SEP_DELIM}}); };
    RunPreParseRows({
        {"part of the problem loses its adverbs",
         [&] { return std::vector{part("Part"), plain("of"), plain("the"), plain("problem")}; },
         "NOUN | NOUN | NOUN | NOUN"},
        {"part man, part beast keeps them",
         [&] { return std::vector{part(), plain("man"), comma(), part(), plain("beast")}; },
         "ADV NOUN ADV0 | NOUN | SEP-DELIM | ADV NOUN ADV0 | NOUN"},
        {"a later Part after a comma differs in case and does not count",
         [&] { return std::vector{part(), plain("man"), comma(), part("Part")}; },
         "NOUN | NOUN | SEP-DELIM | ADV NOUN ADV0"},
        {"part right after a delimiter keeps them",
         [&] { return std::vector{plain("x"), comma(), part()}; }, "NOUN | SEP-DELIM | ADV NOUN ADV0"},
        {"only the first part is examined",
         [&] { return std::vector{part(), plain("of"), plain("the"), part()}; }, "NOUN | NOUN | NOUN | ADV NOUN ADV0"},
        {"a part with adverb readings only keeps one",
         [&] { return std::vector{Word("part", {{ID_ADV}, {ID_ADV0}})}; }, "ADV0"},
    });
}

// Promotion leaves the current reading (*) as it was: the parser makes the
// first reading current when it shifts the word.
TEST(EngParserPreParse, VerbReadingOrder) {
    // Two promotions are covered: a past reading of "found" or "fell", and an infinitive reading
    // after a word that has a modal reading. Both take one verb reading out and insert it just
    // before the verb reading that precedes it, so readings of other categories keep their order.
    RunPreParseRows({
        {"they found it: the past reading moves before the verb reading before it",
         [] {
             // The past reading is at index 2 and the nearest verb reading before it is at index
             // 0, so it is inserted at 0 and the noun slides to the end. The star stays with
             // lexeme 0x20200102, now second.
             return std::vector{Word("they", {{ID_PRON}}),
                                Word("found", {{ID_VERB, kLexFound, {kPresent}}, {ID_NOUN}, {ID_VERB, kLexFind, {kPast}}}),
                                Word("it", {{ID_PRON}})};
         },
         "PRON | VERB#0x20200101[TENSE=F-PAST] *VERB#0x20200102[TENSE=F-PRESENT] NOUN | PRON"},
        {"fell with the past reading first among the verbs stays",
         [] { return std::vector{Word("Fell", {{ID_NOUN}, {ID_VERB, kLexFind, {kPast}}, {ID_VERB, kLexFound}})}; },
         "NOUN VERB#0x20200101[TENSE=F-PAST] VERB#0x20200102"},
        {"the promotion moves one verb reading up only",
         [] {
             // Lexeme 3 is the first past reading and moves ahead of 2, giving 1, 3, 2, 4. It does
             // not go on past 1, and lexeme 4 stays although it is past as well.
             return std::vector{Word("found", {{ID_VERB, 1}, {ID_VERB, 2}, {ID_VERB, 3, {kPast}}, {ID_VERB, 4, {kPast}}})};
         },
         "VERB#0x1 VERB#0x3[TENSE=F-PAST] VERB#0x2 VERB#0x4[TENSE=F-PAST]"},
        {"he can find: the infinitive reading moves up",
         [] {
             return std::vector{Word("he", {{ID_PRON}}), Word("can", {{ID_MODAL}}),
                                Word("find", {{ID_VERB, 1, {kPresent}}, {ID_VERB, 2, {kInf}}})};
         },
         "PRON | MODAL | VERB#0x2[VB-FORM=F-INF-FORM] *VERB#0x1[TENSE=F-PRESENT]"},
        {"a modal reading that is not the first one counts too",
         [] {
             // The word before is a noun first and a modal second, so a check of its first or
             // current reading alone would miss this case.
             return std::vector{Word("can", {{ID_NOUN}, {ID_MODAL}}),
                                Word("find", {{ID_VERB, 1, {kPresent}}, {ID_VERB, 2, {kInf}}})};
         },
         "NOUN MODAL | VERB#0x2[VB-FORM=F-INF-FORM] *VERB#0x1[TENSE=F-PRESENT]"},
        {"without a modal before it nothing moves",
         [] {
             // The same two readings of "find" as in the rows above, so the pronoun before it is
             // the only reason they keep their order.
             return std::vector{Word("they", {{ID_PRON}}),
                                Word("find", {{ID_VERB, 1, {kPresent}}, {ID_VERB, 2, {kInf}}})};
         },
         "PRON | VERB#0x1[TENSE=F-PRESENT] VERB#0x2[VB-FORM=F-INF-FORM]"},
    });
}

// Covers two rules on forms inside a reading. Verb readings get their third-person base forms
// moved to the front, with the other forms behind in their old order; modal readings lose their
// infinitive forms, except for the word "need".
TEST(EngParserPreParse, VerbForms) {
    const Form base3 = {{ID_VB_FORM, ID_F_BASE_FORM}, {ID_PERSON, ID_F_THIRD_P}, {ID_NUMBER, ID_F_SING}};
    const Form base3pl = {{ID_VB_FORM, ID_F_BASE_FORM}, {ID_PERSON, ID_F_THIRD_P}, {ID_NUMBER, ID_F_PLURAL}};
    // A base form with no number counts as not plural. The input past, base plural, present, base
    // singular, base without number therefore comes out as singular, without number, plural, past,
    // present.
    const Form base3none = {{ID_VB_FORM, ID_F_BASE_FORM}, {ID_PERSON, ID_F_THIRD_P}};
    RunPreParseRows({
        {"third-person base forms first, the plural ones after the others",
         [&] { return std::vector{Word("go", {{ID_VERB, 0, {kPast, base3pl, kPresent, base3, base3none}}})}; },
         "VERB[VB-FORM=F-BASE-FORM,PERSON=F-THIRD-P,NUMBER=F-SING;VB-FORM=F-BASE-FORM,PERSON=F-THIRD-P;"
         "VB-FORM=F-BASE-FORM,PERSON=F-THIRD-P,NUMBER=F-PLURAL;TENSE=F-PAST;TENSE=F-PRESENT]"},
        {"a noun reading keeps its form order",
         [&] { return std::vector{Word("go", {{ID_NOUN, 0, {kPast, base3}}})}; },
         "NOUN[TENSE=F-PAST;VB-FORM=F-BASE-FORM,PERSON=F-THIRD-P,NUMBER=F-SING]"},
        {"a modal loses its infinitive forms",
         [&] { return std::vector{Word("must", {{ID_MODAL, 0, {kInf, kPresent, kInf}}, {ID_VERB, 0, {kInf}}})}; },
         "MODAL[TENSE=F-PRESENT] VERB[VB-FORM=F-INF-FORM]"},
        {"need keeps them", [&] { return std::vector{Word("Need", {{ID_MODAL, 0, {kInf, kPresent}}})}; },
         "MODAL[VB-FORM=F-INF-FORM;TENSE=F-PRESENT]"},
    });
}

TEST(EngParserPreParse, TheEngineFiltersRunLast) {
    CEngParser parser;
    parser.GetWordCategoryFilter().Add("part", ID_NOUN);
    parser.GetWordCategoryFilter().Sort();
    // Three readings are needed here, because two are taken away and one has to be left over.
    Sentence s({Word("part", {{ID_ADV}, {ID_NOUN}, {ID_PREP}})});
    EXPECT_TRUE(parser.PreParse(s.words));
    EXPECT_EQ(DescribeAll(s.words), "PREP") << "the rule for \"part\" took the adverb, the filter the noun";

    // A lone reading that neither a rule nor a filter entry applies to gives the false result,
    // against true for the word above that lost readings.
    Sentence untouched({Word("go", {{ID_VERB}})});
    EXPECT_FALSE(parser.PreParse(untouched.words));
}

// ---- restoring what the tagger removed ---------------------------------------

struct RestoreRow {
    const char* name;
    std::vector<Reading> readings;
    std::function<void(CParseTree*)> tagger;  // what the tagger leaves
    const char* expected;
    // Placed last so that rows can leave it out. The default word is not on the revision list set
    // in the loop, so its readings are restored.
    const char* text = "book";
};

// The hand-written taggers delete the original readings, so what comes back can only stem from
// copies made by the save step. Restored readings and forms are appended behind what the tagger
// left, never mixed into it.
TEST(EngParserRestore, UntaggedReadingsComeBackAfterTheTaggersChoice) {
    // Builds a tagger that leaves just the reading at the given index, as a tagger with a firm
    // choice would.
    auto keepOnly = [](size_t index) {
        return [index](CParseTree* w) {
            std::vector<CSyntForm*>& r = w->GetSyntForms();
            CSyntForm* chosen = r[index];
            // The list holds raw pointers, so the other readings must be deleted before the list
            // is cut to one entry; afterwards nothing would point to them.
            for (CSyntForm* other : r)
                if (other != chosen) delete other;
            r.assign(1, chosen);
            // The current reading may have been one of those just deleted, so it has to be pointed
            // at the survivor.
            w->SetSyntForm(chosen);
        };
    };
    const Form sing = {{ID_NUMBER, ID_F_SING}};
    const Form plural = {{ID_NUMBER, ID_F_PLURAL}};
    const Form pastSing = {{ID_TENSE, ID_F_PAST}, {ID_NUMBER, ID_F_SING}};
    const std::vector<RestoreRow> rows = {
        {"the tagger's reading first, the removed ones in their order",
         {{ID_NOUN, 1}, {ID_VERB, 2}, {ID_ADJ, 3}}, keepOnly(1), "VERB#0x2 NOUN#0x1 ADJ#0x3"},
        {"a word of the revision list keeps only the tagger's choice",
         {{ID_NOUN, 1}, {ID_VERB, 2}}, keepOnly(1), "VERB#0x2", "rev"},
        {"the revision list is compared with case",
         {{ID_NOUN, 1}, {ID_VERB, 2}}, keepOnly(1), "VERB#0x2 NOUN#0x1", "Rev"},
        {"removed forms of the chosen reading come back to it",
         {{ID_NOUN, 1, {sing, plural}}, {ID_VERB, 2}},
         [&](CParseTree* w) {
             // After this the noun still has both forms, singular at 0 and plural at 1. Dropping
             // index 0 leaves the plural, and the saved singular is then appended behind it.
             keepOnly(0)(w);
             std::vector<CMorphForm*>& f = w->GetSyntForm()->GetMorphForms();
             delete f[0];
             f.erase(f.begin());
         },
         "NOUN#0x1[NUMBER=F-PLURAL;NUMBER=F-SING] VERB#0x2"},
        {"a form that an existing form agrees with stays out",
         {{ID_VERB, 2, {pastSing, kPresent}}},
         [](CParseTree* w) {
             // The tagger's single form says past and nothing about number. The saved past
             // singular form agrees with it and is not added, while the saved present form clashes
             // in tense and comes back as a second form.
             std::vector<CMorphForm*>& f = w->GetSyntForm()->GetMorphForms();
             for (CMorphForm* form : f) delete form;
             f.clear();
             CMorphForm* past = new CMorphForm;
             past->SetValue(ID_TENSE, ID_F_PAST);
             f.push_back(past);
         },
         "VERB#0x2[TENSE=F-PAST;TENSE=F-PRESENT]"},
        {"same category, other lexeme: the reading comes back whole",
         {{ID_NOUN, 1, {sing}}, {ID_NOUN, 2, {plural}}}, keepOnly(1),
         "NOUN#0x2[NUMBER=F-PLURAL] NOUN#0x1[NUMBER=F-SING]"},
        {"readings the tagger kept besides its first are not doubled",
         {{ID_NOUN, 1}, {ID_VERB, 2}, {ID_NOUN, 3}},
         [](CParseTree* w) {
             // Two nouns remain, with lexemes 1 and 3. Both match saved readings and are not added
             // again, so only the verb returns, and it goes to the end instead of its old middle
             // place.
             std::vector<CSyntForm*>& r = w->GetSyntForms();
             delete r[1];
             r.erase(r.begin() + 1);
         },
         "NOUN#0x1 NOUN#0x3 VERB#0x2"},
        {"a word the tagger left without readings gets them all back",
         {{ID_NOUN, 1}, {ID_VERB, 2}},
         [](CParseTree* w) {
             // With every reading deleted, the current one must be set to null too, or the word
             // would keep a dangling pointer into the restore step.
             for (CSyntForm* r : w->GetSyntForms()) delete r;
             w->GetSyntForms().clear();
             w->SetSyntForm(nullptr);
         },
         "NOUN#0x1 VERB#0x2"},
    };
    for (const RestoreRow& row : rows) {
        SCOPED_TRACE(row.name);
        CEngParser parser;
        parser.GetRevisionList() = {CString("rev"), CString("")};
        // The second word is not touched by the tagger. It shows that a reading that is still
        // present is not doubled.
        Sentence s({Word(row.text, row.readings), Word("the", {{ID_ART, 9}})});
        // The save must come before the tagger step, since the removed readings exist nowhere else
        // once it has run. One entry is saved per word, even for a word on the revision list.
        parser.SaveWordsForRestorePass(s.words);
        ASSERT_EQ(parser.GetSavedWords().size(), 2u);
        row.tagger(s.words[0]);
        parser.RestoreUntaggedReadings(s.words);
        EXPECT_EQ(Describe(s.words[0]), row.expected);
        EXPECT_EQ(Describe(s.words[1]), "ART#0x9");
        // Restoring empties the store, so saved readings cannot be matched against the words of
        // the next sentence.
        EXPECT_TRUE(parser.GetSavedWords().empty());
    }
}

TEST(EngParserRestore, AmbiguousReadingsOfListedWords) {
    CEngParser parser;
    parser.GetAmbiguityList() = {CString("book")};
    // Against the kept NOUN#1, the verb with lexeme 2 differs in both parts and returns. NOUN#3
    // shares the category and ADJ#1 shares the lexeme, so both stay out.
    Sentence s({Word("book", {{ID_NOUN, 1}, {ID_VERB, 2}, {ID_NOUN, 3}, {ID_ADJ, 1}}),
                Word("read", {{ID_NOUN, 1}, {ID_VERB, 2}})});
    parser.SaveWordsForAmbiguityPass(s.words);
    for (CParseTree* w : s.words) {
        std::vector<CSyntForm*>& r = w->GetSyntForms();
        // Plays the tagger by keeping the first reading of each word. The rest are deleted before
        // the resize, which would only forget the pointers.
        for (size_t k = 1; k < r.size(); ++k) delete r[k];
        r.resize(1);
    }
    parser.RestoreAmbiguousReadings(s.words);
    EXPECT_EQ(DescribeAll(s.words), "NOUN#0x1 VERB#0x2 | NOUN#0x1")
        << "only readings differing in category and lexeme, only for listed words";
    EXPECT_TRUE(parser.GetSavedWords().empty());
}

TEST(EngParserRestore, WithoutTaggerTaggingChangesNothing) {
    CEngParser parser;
    Sentence s({Word("book", {{ID_NOUN, 1}, {ID_VERB, 2}})});
    parser.TagSentence(s.words);
    EXPECT_EQ(DescribeAll(s.words), "NOUN#0x1 VERB#0x2");
    // With no tagger the save step leaves nothing behind either, so no stale words wait for a
    // later restore.
    EXPECT_TRUE(parser.GetSavedWords().empty());
}

// ---- loading ------------------------------------------------------------------

class EngParserLoad : public ::testing::Test {
protected:
    // The two tagger files that must exist: a class map with the one class
    // given and an empty rule list.
    void WriteTagger(const std::string& classes = "V\n{ SYNT=VERB }\n") {
        CTagClassMap map;
        map.ParseText(classes);
        map.SaveBinary(dir.File("EngTaggerBin.col").c_str());
        // The rule set is built on the map, so the map must be declared first and outlive it.
        CContextRuleSet rules(&map);
        ASSERT_TRUE(rules.SaveBinary(dir.File("EngTaggerBin.rul").c_str()));
    }
    CString Folder() const { return CString(dir.Path().c_str()); }

    // Declared before the parser, so it is destroyed after it.
    lextest::TempDir dir;
    CEngParser parser;
};

// The same parser goes through all rows, so this also shows that a failed load can be followed by
// another attempt.
TEST_F(EngParserLoad, MissingTaggerFilesThrowAndLeaveNoTagger) {
    const struct {
        const char* name;
        bool classMap;
        bool rules;
    } rows[] = {{"no class map", false, true}, {"no context rules", true, false}, {"empty folder", false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both files are written anew for each row, because the row before has removed at least
        // one of them.
        WriteTagger();
        if (!row.classMap) std::filesystem::remove(dir.File("EngTaggerBin.col"));
        if (!row.rules) std::filesystem::remove(dir.File("EngTaggerBin.rul"));
        bool thrown = false;
        try {
            parser.Load(Folder());
        } catch (CFileException* e) {
            thrown = true;
            // The exception is thrown as a pointer in the MFC manner, so the handler has to
            // release it with Delete.
            e->Delete();
        }
        EXPECT_TRUE(thrown);
        EXPECT_EQ(parser.GetStatTagger(), nullptr);
    }
}

TEST_F(EngParserLoad, ReadsTheListsAndFilters) {
    WriteTagger();
    // Mixes the two line endings on purpose: both are stripped, while the space inside "Rev two"
    // stays part of the entry. Two written lines give three entries.
    dir.Write("EngTagger.rev", "rev\nRev two\r\n");
    dir.Write("EngTagger.amb", "amb");
    dir.Write("EngRedId.alt", "15\n1048591\n");
    CWordCategoryFilter words;
    words.Add("part", ID_ADV);
    ASSERT_TRUE(words.Store(CString(dir.File("EngRed.alt").c_str())));
    EXPECT_TRUE(parser.Load(Folder()));
    EXPECT_NE(parser.GetStatTagger(), nullptr);
    EXPECT_EQ(parser.GetRevisionList(), (std::vector<CString>{"rev", "Rev two", ""}))
        << "a final line feed leaves an empty last line";
    EXPECT_EQ(parser.GetAmbiguityList(), (std::vector<CString>{"amb"}));
    EXPECT_TRUE(parser.GetLexemeFilter().Contains(15));
    std::vector<int> categories;
    parser.GetWordCategoryFilter().Lookup("part", categories);
    EXPECT_EQ(categories, (std::vector<int>{ID_ADV}));
    // Loading the files must not change the number of levels set by the constructor.
    EXPECT_EQ(parser.GetLevelCount(), 4);

    // A second load rebuilds the tagger and reads the lists again.
    std::filesystem::remove(dir.File("EngTagger.rev"));
    EXPECT_TRUE(parser.Load(Folder()));
    EXPECT_NE(parser.GetStatTagger(), nullptr);
    EXPECT_TRUE(parser.GetRevisionList().empty()) << "a missing list is empty";
    // Still one entry after two loads, so a load replaces the list; appending would have given
    // two.
    EXPECT_EQ(parser.GetAmbiguityList().size(), 1u);
}

// Runs saving, tagging and restoring through one PreParse call. The only tag class covers verbs,
// so both words get their verb reading first. "book" then has its noun restored behind it, while
// "listed" is on the revision list and keeps the verb alone.
TEST_F(EngParserLoad, PreParseTagsAndRestores) {
    WriteTagger();
    dir.Write("EngTagger.rev", "listed\n");
    ASSERT_TRUE(parser.Load(Folder()));
    Sentence s({Word("book", {{ID_NOUN, 1}, {ID_VERB, 2}}), Word("listed", {{ID_NOUN, 3}, {ID_VERB, 4}})});
    parser.PreParse(s.words);
    EXPECT_EQ(DescribeAll(s.words), "VERB#0x2 NOUN#0x1 | VERB#0x4");
    EXPECT_TRUE(parser.GetSavedWords().empty());
}

// ---- parsing ------------------------------------------------------------------

// An English module whose strategy can be asked for.
class StrategyModule : public tree_fixtures::FakeEnglishModule {
public:
    // Not owned: the test points it at a local strategy. Null until set.
    CFeatureStrategy* strategy = nullptr;
    CFeatureStrategy* GetStrategy() const override { return strategy; }
};

TEST(EngParserParse, TreeRulesRunUnlessModeIsMinusOne) {
    const struct {
        const char* name;
        int mode;
        // Compared with the number of leaves in the whole tree, not with the direct children of
        // the root.
        size_t children;
    } rows[] = {{"mode 0 sweeps the removed word", 0, 1}, {"mode -1 returns the engine's tree", -1, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CEngParser parser;
        Sentence s({Word("go", {{ID_VERB}}), Word("now", {{ID_ADV}})});
        // Has to be set before the words are handed to Parse. The tree rules sweep a word with
        // this mark, so mode 0 leaves one leaf of two; mode -1 skips the rules and both remain.
        s.words[1]->AddProperty(new CIntProperty(ID_REMOVE_MARK, 1));
        CParseTree* result = nullptr;
        parser.Parse(s.Take(), result, row.mode);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetCategory(), ID_SNT);
        std::vector<CParseTree*> leaves;
        result->CollectLeaves(leaves);
        EXPECT_EQ(leaves.size(), row.children);
        EXPECT_EQ(parser.GetMode(), row.mode);
        // The caller owns the tree that Parse returns and must delete it.
        delete result;
    }
}

TEST(EngParserParse, NoWordsGiveNoTree) {
    CEngParser parser;
    // Starts as a non-null pointer that is never dereferenced, so the null check below proves that
    // Parse wrote the result itself.
    CParseTree* result = reinterpret_cast<CParseTree*>(&parser);
    EXPECT_EQ(parser.Parse({}, result, 0), 1);
    EXPECT_EQ(result, nullptr);
}

TEST(EngParserParse, InstallsTheEnglishStrategy) {
    CEngFeatureStrategy english;
    CEngFeatureStrategy other;
    const struct {
        const char* name;
        bool englishSource;
    } rows[] = {{"English source", true}, {"English target", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* module = new StrategyModule;
        module->strategy = &english;
        if (row.englishSource)
            SetUpLanguagePair(CString(), module, nullptr, 0);
        else {
            SetUpLanguagePair(CString(), nullptr, module, 0);
        }
        // Installed after the language pair is set up, so that finding the English strategy
        // afterwards can only be the work of Parse.
        SetFeatureStrategy(&other);
        CEngParser parser;
        CParseTree* result = nullptr;
        parser.Parse({Word("go", {{ID_VERB}})}, result, -1);
        EXPECT_EQ(GetFeatureStrategy(), &english);
        delete result;
        // The pair is global state and must be released before the next row sets up its own.
        ReleaseLanguagePair();
    }
    // The global strategy still points at a local of this test, so it is cleared before that
    // object goes out of scope.
    SetFeatureStrategy(nullptr);
}

}  // namespace
