// Tests of the statistical tagger's parts: the tag-class map, the HMM model
// and its decoding, the context rules and the statistic dictionary.
#include "StatTagger.h"

#include "CException.h"
#include "CategoryIds.h"
#include "EngTagSequence.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "StatDictionary.h"
#include "StrException.h"
#include "SyntForm.h"
#include "TagClassMap.h"
#include "lexicons/LexiconTestFiles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::ErrorOf;

char* HeapText(const char* text) {
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

// The word gets its candidates directly, with no class map to work them out. SetTag accepts only a
// class from this list, so a test must put in each tag it sets or expects.
CTaggedWord* Word(const char* text, std::vector<BYTE> candidates) {
    auto* w = new CTaggedWord;
    w->SetText(HeapText(text));
    w->GetCandidates() = std::move(candidates);
    return w;
}

// Owns the words: the model and the rule set write tags into them in place through the same
// pointers, and they go when the sentence leaves its scope.
struct Sentence {
    std::vector<CTaggedWord*> words;
    ~Sentence() {
        for (CTaggedWord* w : words)
            delete w;
    }
    std::vector<BYTE> Tags() const {
        std::vector<BYTE> out;
        for (const CTaggedWord* w : words)
            out.push_back(w->GetTag());
        return out;
    }
};

// Each inner list of attribute and value pairs becomes one morphological form. The caller owns the
// result until it puts it into a node's list or a unique_ptr.
CSyntForm* Reading(int category, int lexeme, std::vector<std::vector<std::pair<int, int>>> forms) {
    auto* r = new CSyntForm;
    r->SetCategory(category);
    r->SetLexemeId(lexeme);
    for (const auto& pairs : forms) {
        auto* f = new CMorphForm;
        for (const auto& [k, v] : pairs)
            f->SetValue(k, v);
        r->GetMorphForms().push_back(f);
    }
    return r;
}

// Binary mode keeps the bytes as they are, which the offsets in DamagedFilesAreRefused depend on.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Ids follow the order in the text from 1 on: N 1, V 2, D 3, TOWORD 4, NOLEX 5. A text between
// percent signs after the name ties the class to that word; the braces hold the category and,
// nested, the forms.
const char kToyClasses[] =
    "N\n{ SYNT=NOUN0 { NUMBER=F-SING } { NUMBER=F-PLURAL } }\n"
    "V\n{ SYNT=VERB }\n"
    "D\n{ SYNT=ART }\n"
    "TOWORD %to%\n{ SYNT=PREP }\n"
    "NOLEX %0%\n{ SYNT=NOUN }\n";

// ---- tag-class map ----------------------------------------------------------

TEST(TagClassMap, ReadsTheTextForm) {
    CTagClassMap map;
    map.ParseText(kToyClasses);
    ASSERT_EQ(map.GetCount(), 5);
    EXPECT_EQ(map.GetClassId("N"), 1);
    EXPECT_EQ(map.GetClassId("NOLEX"), 5);
    // An unknown name answers 0, a number that no class has because the ids start at 1.
    EXPECT_EQ(map.GetClassId("n"), 0) << "names are case-sensitive";
    const CParseTree* n = map.GetClassDef(1)->GetNode();
    ASSERT_EQ(n->GetSyntFormsConst().size(), 1u);
    const CSyntForm* pattern = n->GetSyntFormsConst()[0];
    EXPECT_EQ(pattern->GetCategory(), ID_NOUN0);
    EXPECT_EQ(pattern->GetLexemeId(), -1) << "any lexeme";
    ASSERT_EQ(pattern->GetMorphForms().size(), 2u);
    EXPECT_EQ(pattern->GetMorphForms()[1]->GetValue(ID_NUMBER), ID_F_PLURAL);
    EXPECT_EQ(map.GetClassDef(4)->GetNode()->GetOwnText(), "to") << "a word class";
    const CParseTree* noLex = map.GetClassDef(5)->GetNode();
    EXPECT_EQ(noLex->GetOwnText(), "") << "%0% is no word";
    // The lexeme field of a pattern has two special values: -1 lets any lexeme fit, 0 only a
    // reading that has none.
    EXPECT_EQ(noLex->GetSyntFormsConst()[0]->GetLexemeId(), 0) << "%0%: only readings without lexeme";
    // A name given twice answers with its first class.
    EXPECT_EQ(map.AddClass("N", new CParseTree), 6);
    EXPECT_EQ(map.GetClassId("N"), 1);

    // Reading it again numbers from 1 again.
    map.ParseText("V\n{ SYNT=VERB }\n");
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_EQ(map.GetClassId("V"), 1);
    EXPECT_EQ(map.GetClassId("N"), 0) << "the old classes are gone";
}

TEST(TagClassMap, TextAndBinaryFormsRoundTrip) {
    lextest::TempDir dir;
    CTagClassMap map;
    map.ParseText(kToyClasses);
    ASSERT_TRUE(map.WriteText(dir.File("classes.txt").c_str()));
    map.SaveBinary(dir.File("classes.col").c_str());
    CTagClassMap text;
    ASSERT_TRUE(text.ReadText(dir.File("classes.txt").c_str()));
    CTagClassMap binary;
    binary.LoadBinary(dir.File("classes.col").c_str());
    for (const CTagClassMap* copy : {&text, &binary}) {
        ASSERT_EQ(copy->GetCount(), map.GetCount());
        for (const auto& [id, def] : map.GetClasses()) {
            // The copies are looked up by id and not by name, so a form that kept the classes but
            // changed their numbers would fail.
            const CTagClassDef* other = copy->GetClassDef(id);
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(other->GetName(), def->GetName());
            EXPECT_EQ(other->GetNode()->GetOwnText(), def->GetNode()->GetOwnText());
            ASSERT_EQ(other->GetNode()->GetSyntFormsConst().size(), def->GetNode()->GetSyntFormsConst().size());
            const CSyntForm* a = def->GetNode()->GetSyntFormsConst()[0];
            const CSyntForm* b = other->GetNode()->GetSyntFormsConst()[0];
            EXPECT_EQ(b->GetCategory(), a->GetCategory());
            EXPECT_EQ(b->GetLexemeId(), a->GetLexemeId());
            EXPECT_EQ(b->GetMorphForms().size(), a->GetMorphForms().size());
        }
    }
    // A missing file is reported by the return value, not by an exception.
    EXPECT_FALSE(text.ReadText(dir.File("missing.txt").c_str()));
}

// The result is a number and not a yes or no: 0 where category, lexeme or forms disagree, 1 for a
// fit by a pattern without forms, and 2 in the row where the pattern's form agrees with the
// reading's second form.
TEST(TagClassMap, MatchReading) {
    std::unique_ptr<CSyntForm> singular(Reading(ID_NOUN0, -1, {{{ID_NUMBER, ID_F_SING}}}));
    std::unique_ptr<CSyntForm> anyNoun(Reading(ID_NOUN, -1, {}));
    std::unique_ptr<CSyntForm> noLexeme(Reading(ID_NOUN, 0, {}));
    std::unique_ptr<CSyntForm> oneLexeme(Reading(ID_NOUN, 0x20200007, {}));
    // The first form is plural and the second singular, so a match must look beyond the first. The
    // person in the second form does not disturb it, as the pattern names only the number.
    std::unique_ptr<CSyntForm> nounSg(
        Reading(ID_NOUN0, 0x20200007, {{{ID_NUMBER, ID_F_PLURAL}}, {{ID_NUMBER, ID_F_SING}, {ID_PERSON, ID_F_THIRD_P}}}));
    std::unique_ptr<CSyntForm> nounPl(Reading(ID_NOUN0, 0x20200008, {{{ID_NUMBER, ID_F_PLURAL}}}));
    std::unique_ptr<CSyntForm> unknown(Reading(ID_NOUN0, 0, {{{ID_PERSON, ID_F_THIRD_P}}}));
    std::unique_ptr<CSyntForm> verb(Reading(ID_VERB, 0x20200009, {{{ID_NUMBER, ID_F_SING}}}));
    struct Row {
        const char* name;
        const CSyntForm* pattern;
        const CSyntForm* reading;
        int expected;
    } rows[] = {
        {"forms agree in one form", singular.get(), nounSg.get(), 2},
        {"no form agrees", singular.get(), nounPl.get(), 0},
        {"other category", singular.get(), verb.get(), 0},
        {"pattern without forms, descendant category", anyNoun.get(), nounPl.get(), 1},
        {"lexeme 0 fits a reading without lexeme", noLexeme.get(), unknown.get(), 1},
        {"lexeme 0 refuses a lexeme", noLexeme.get(), nounPl.get(), 0},
        {"exact lexeme fits", oneLexeme.get(), nounSg.get(), 1},
        {"exact lexeme refuses another", oneLexeme.get(), nounPl.get(), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CTagClassMap::MatchReading(row.pattern, row.reading), row.expected);
    }
}

// The text picks the word classes and the readings narrow the rest. "to" and "To" reach TOWORD, id
// 4, while "TO", "Tow" and "T" do not. For "dog" without a lexeme, a plural form of category NOUN0
// is claimed by N and leaves 1, while a plain NOUN without forms leaves NOLEX, 5.
TEST(TagClassMap, CandidatesAndWordClasses) {
    CTagClassMap map;
    map.ParseText(kToyClasses);
    struct Row {
        const char* name;
        const char* text;
        int category;
        std::vector<BYTE> candidates;
        int lexeme = 0x20200003;
        std::vector<std::vector<std::pair<int, int>>> forms = {};
    } rows[] = {
        {"word class", "to", ID_PREP, {4}},
        {"capitalised word class", "To", ID_PREP, {4}},
        {"all capitals is another word", "TO", ID_PREP, {}},
        {"capitalised, with more after it", "Tow", ID_PREP, {}},
        {"its capital alone", "T", ID_PREP, {}},
        {"ordinary class", "runs", ID_VERB, {2}},
        {"a noun of a lexeme", "dog", ID_NOUN0, {1}, 0x20200003, {{{ID_NUMBER, ID_F_PLURAL}}}},
        {"a noun without lexeme: the noun class claims its forms first", "dog", ID_NOUN0, {1}, 0,
         {{{ID_NUMBER, ID_F_PLURAL}}}},
        {"a noun without lexeme or forms: the class without lexeme", "dog", ID_NOUN, {5}, 0},
        {"forms no class pattern has", "dog", ID_NOUN0, {}, 0x20200003, {{{ID_NUMBER, ID_F_PERSON}}}},
        {"an empty word: the classes without a text, narrowed by its reading", "", ID_VERB, {2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree node;
        node.SetText(row.text);
        node.GetSyntForms().push_back(Reading(row.category, row.lexeme, row.forms));
        std::unique_ptr<CTaggedWord> w(map.MakeTaggedWord(&node));
        EXPECT_EQ(w->GetCandidates(), row.candidates);
        EXPECT_STREQ(w->GetText(), row.text);
        EXPECT_EQ(w->GetTag(), 0);
    }
    CTaggedWord w;
    // SetTag holds to the candidates: 3 is not among them, nor is 0, and only 2 is taken.
    w.GetCandidates() = {1, 2};
    EXPECT_FALSE(w.SetTag(3));
    EXPECT_FALSE(w.SetTag(0));
    EXPECT_TRUE(w.SetTag(2));
    EXPECT_EQ(w.GetTag(), 2);
}

TEST(TagClassMap, ARepeatedWordGetsWhatItsReadingsGive) {
    // The same text again: the candidates and class follow the readings and
    // the current reading each time, not the word's first sighting.
    CTagClassMap map;
    map.ParseText(kToyClasses);
    // Each row uses the same text, so an answer kept from an earlier row would show. The third row
    // has no current reading and must end with tag 0; the fourth changes the category and must
    // move from class 2 to 3.
    struct Row {
        const char* name;
        int category;
        bool current;
        std::vector<BYTE> candidates;
        BYTE tag;
    } rows[] = {
        {"a verb, current", ID_VERB, true, {2}, 2},
        {"the same verb again", ID_VERB, true, {2}, 2},
        {"the verb without a current reading", ID_VERB, false, {2}, 0},
        {"an article of that text", ID_ART, true, {3}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree node;
        node.SetText("runs");
        CSyntForm* reading = Reading(row.category, 0x20200003, {});
        node.GetSyntForms().push_back(reading);
        if (row.current)
            node.SetSyntForm(reading);
        std::unique_ptr<CTaggedWord> w(map.MakeTaggedWord(&node));
        EXPECT_EQ(w->GetCandidates(), row.candidates);
        EXPECT_EQ(w->GetTag(), row.tag);
    }
}

TEST(TagClassMap, WordsAlikeShareWhatTheyGetOnlyWhereTheClassesCannotTellThemApart) {
    // Words seen earlier stand for words alike in what the classes read: a
    // map that has seen all of them gives each what a fresh map gives it.
    const std::string classes = std::string(kToyClasses) +
                                "VX\n{ SYNT=VERB CLASS=NOUN { NUMBER=F-SING } }\n"
                                "RUNWORD %runs%\n{ SYNT=VERB }\n";
    // The lexemes cover two plain ids, ID_NOUN, the name VX has in its CLASS field, and 0, which
    // NOLEX asks for. The texts cover the words of TOWORD and RUNWORD, a word that no class names
    // and the empty one.
    struct Row {
        const char* text;
        int lexeme;
    } rows[] = {
        {"walks", 0x20200003}, {"walks", 0x20200005}, {"walks", ID_NOUN}, {"walks", 0},
        {"runs", 0x20200003},  {"Runs", 0x20200003},  {"RUNS", 0x20200003}, {"runs", ID_NOUN},
        {"to", 0x20200003},    {"", 0x20200003},
    };
    CTagClassMap shared;
    shared.ParseText(classes);
    // The first pass meets the words as new, the second when the shared map has seen them all.
    for (int pass = 0; pass < 2; ++pass)
        for (const Row& row : rows)
            for (bool current : {false, true}) {
                SCOPED_TRACE(std::string(row.text) + " " + std::to_string(row.lexeme) + (current ? " current" : ""));
                // Builds a new node on each call, so that each of the two maps works on one the
                // other has not touched. The preposition beside the verb gives TOWORD, a PREP
                // class, a reading to fit.
                auto node = [&] {
                    auto n = std::make_unique<CParseTree>();
                    n->SetText(row.text);
                    CSyntForm* r = Reading(ID_VERB, row.lexeme, {{{ID_NUMBER, ID_F_SING}}});
                    n->GetSyntForms().push_back(r);
                    n->GetSyntForms().push_back(Reading(ID_PREP, row.lexeme, {}));
                    if (current)
                        n->SetSyntForm(r);
                    return n;
                };
                // This map has seen no word before, so its answer comes from the classes and this
                // node alone and serves as the measure.
                CTagClassMap fresh;
                fresh.ParseText(classes);
                auto a = node();
                auto b = node();
                std::unique_ptr<CTaggedWord> expected(fresh.MakeTaggedWord(a.get()));
                std::unique_ptr<CTaggedWord> got(shared.MakeTaggedWord(b.get()));
                EXPECT_EQ(got->GetCandidates(), expected->GetCandidates());
                EXPECT_EQ(got->GetTag(), expected->GetTag());
            }
}

TEST(TagClassMap, CandidatesLeaveTheWordsFormsInPlace) {
    // Classes claim a reading's forms while the candidates are narrowed; the
    // word itself keeps every form.
    CTagClassMap map;
    map.ParseText(kToyClasses);
    struct Row {
        const char* name;
        int category;
        std::vector<std::vector<std::pair<int, int>>> forms;
        std::vector<BYTE> candidates;
    } rows[] = {
        {"singular noun", ID_NOUN0, {{{ID_NUMBER, ID_F_SING}}}, {1}},
        {"noun of both numbers", ID_NOUN0, {{{ID_NUMBER, ID_F_SING}}, {{ID_NUMBER, ID_F_PLURAL}}}, {1}},
        {"verb without forms", ID_VERB, {}, {2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree node;
        node.SetText("dogs");
        node.GetSyntForms().push_back(Reading(row.category, 0x20200003, row.forms));
        std::unique_ptr<CTaggedWord> w(map.MakeTaggedWord(&node));
        EXPECT_EQ(w->GetCandidates(), row.candidates);
        ASSERT_EQ(node.GetSyntForms().size(), 1u);
        const auto& kept = node.GetSyntForms().front()->GetMorphForms();
        ASSERT_EQ(kept.size(), row.forms.size());
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(kept[i]->GetValue(ID_NUMBER), row.forms[i].front().second);
    }
}

TEST(TagClassMap, RestrictReadingsResetsTheCurrentReading) {
    CTagClassMap map;
    map.ParseText(kToyClasses);
    CParseTree node;
    node.SetText("walks");
    node.GetSyntForms().push_back(Reading(ID_VERB, 0x20200010, {{{ID_TENSE, ID_F_PRESENT}}}));
    CSyntForm* noun = Reading(ID_NOUN0, 0x20200011, {{{ID_NUMBER, ID_F_PLURAL}}});
    node.GetSyntForms().push_back(noun);
    // The current reading is the noun. Narrowing to V deletes it, so the node's pointer to it has
    // to be cleared or it would dangle.
    node.SetSyntForm(noun);
    CTaggedWord word;
    word.GetCandidates() = {1, 2};
    ASSERT_TRUE(word.SetTag(map.GetClassId("V")));
    map.RestrictReadingsToClass(&node, &word);
    ASSERT_EQ(node.GetSyntFormsConst().size(), 1u);
    EXPECT_EQ(node.GetSyntFormsConst()[0]->GetCategory(), ID_VERB);
    EXPECT_EQ(node.GetSyntForm(), nullptr) << "the deleted reading is no longer current";

    // The only reading stays even when it does not fit.
    word.GetCandidates() = {1};
    ASSERT_TRUE(word.SetTag(1));
    map.RestrictReadingsToClass(&node, &word);
    EXPECT_EQ(node.GetSyntFormsConst().size(), 1u);
}

TEST(TagClassMap, AMadeWordIsNarrowedAsAFreshOneOfItsShape) {
    // Words of one shape (lexemes the classes do not name) narrowed to a
    // class, again and to another class: each ends as RestrictReadingsToClass
    // leaves a node of its own.
    CTagClassMap map;
    map.ParseText(kToyClasses);
    // Takes lexeme and lexeme + 1 for its two readings, which is why the loop below moves on by 2:
    // no two rounds share a lexeme, only the shape.
    auto node = [](int lexeme) {
        auto* n = new CParseTree;
        n->SetText("walks");
        n->GetSyntForms().push_back(Reading(ID_VERB, lexeme, {{{ID_TENSE, ID_F_PRESENT}}}));
        CSyntForm* noun = Reading(ID_NOUN0, lexeme + 1, {{{ID_NUMBER, ID_F_PLURAL}}, {{ID_CASE, ID_F_GENITIVE}}});
        n->GetSyntForms().push_back(noun);
        n->SetSyntForm(noun);
        return std::unique_ptr<CParseTree>(n);
    };
    auto shape = [](const CParseTree& n) {
        std::string s = n.GetSyntForm() == nullptr ? "none" : "current";
        for (const CSyntForm* r : n.GetSyntFormsConst())
            s += " " + std::to_string(r->GetCategory()) + "/" + std::to_string(r->GetMorphForms().size());
        return s;
    };
    // N comes twice running to narrow a shape again to the same class; then V and N take turns, so
    // an answer kept for one class must not serve the other.
    const char* classes[] = {"N", "N", "V", "N", "V"};
    int lexeme = 0x20200100;
    for (const char* name : classes) {
        SCOPED_TRACE(name);
        lexeme += 2;
        std::unique_ptr<CParseTree> made = node(lexeme), fresh = node(lexeme);
        // The word is made from the node that RestrictMadeWordToClass then narrows.
        // RestrictReadingsToClass on the untouched twin, with the same word and tag, gives the
        // expected shape.
        std::unique_ptr<CTaggedWord> word(map.MakeTaggedWord(made.get()));
        ASSERT_TRUE(word->SetTag(map.GetClassId(name)));
        map.RestrictMadeWordToClass(made.get(), word.get());
        map.RestrictReadingsToClass(fresh.get(), word.get());
        EXPECT_EQ(shape(*made), shape(*fresh));
    }
}

TEST(TagClassMap, LongRangeFixReadsTheIdsOfTheClassesAsTheyStand) {
    // "The album, recorded in 1975, sold well": the participle after the
    // phrase between commas becomes the past tense. The same map is read
    // again with the classes in the other order, so their ids change.
    std::vector<std::string> names = {"AT", "NN", "PUNCT", "VB-PPART", "IN", "CD", "VB-PAST", "RB", "VB-PSG", "AUX-PAST"};
    CTagClassMap map;
    // In the first pass VB-PPART is 4 and VB-PAST 7; with the ten names reversed they are 7 and 4.
    // Ids remembered from the first reading would thus swap the two tags in the second pass.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        std::string text;
        for (const std::string& name : names)
            text += name + "\n{ SYNT=VERB }\n";
        map.ParseText(text);
        auto id = [&](const char* name) { return map.GetClassId(name); };
        Sentence s;
        const std::pair<const char*, const char*> words[] = {{"The", "AT"}, {"album", "NN"},   {",", "PUNCT"},
                                                             {"recorded", "VB-PPART"}, {"in", "IN"}, {"1975", "CD"},
                                                             {",", "PUNCT"}, {"sold", "VB-PPART"}, {"well", "RB"}};
        for (const auto& [word, tag] : words) {
            std::vector<BYTE> candidates = {id(tag)};
            // SetTag refuses a class outside the candidates, so "sold" has to be offered VB-PAST
            // beforehand if its tag is to change.
            if (std::strcmp(word, "sold") == 0)
                candidates.push_back(id("VB-PAST"));
            s.words.push_back(Word(word, candidates));
            s.words.back()->SetTag(id(tag));
        }
        eng_tags::FixLongRangeTags(s.words, map);
        // Word 7 is "sold", after the closing comma; word 3 is "recorded", inside the phrase, and
        // stays a participle.
        EXPECT_EQ(s.words[7]->GetTag(), id("VB-PAST"));
        EXPECT_EQ(s.words[3]->GetTag(), id("VB-PPART"));
        std::reverse(names.begin(), names.end());
    }
}

TEST(TagClassMap, A256thClassIsRefused) {
    CTagClassMap map;
    // Candidates and tags are held as single bytes with 0 for no class, which leaves 1 to 255 as
    // ids.
    for (int i = 1; i <= CTagClassMap::kMaxClasses; ++i)
        EXPECT_EQ(map.AddClass(("C" + std::to_string(i)).c_str(), new CParseTree), i);
    EXPECT_EQ(map.GetCount(), 255);
    // ErrorOf gives the text of the error, empty where the call goes through. The refused class
    // must leave the count and the names as they were.
    EXPECT_NE(ErrorOf([&] { map.AddClass("C256", new CParseTree); }), "");
    EXPECT_EQ(map.GetCount(), 255);
    EXPECT_EQ(map.GetClassId("C256"), 0);
}

// ---- HMM model ----------------------------------------------------------------

// Three classes: a determiner D (1), a noun N (2), a verb V (3); row and
// column 0 are the sentence boundary.
const char kToyModel[] =
    "300\n4\n"
    "10 100 100 100\n"
    "0 100 0 0\n"
    "0 0 100 0\n"
    "0 0 0 100\n"
    "0 0 0 0\n";

// Joins the parts the model needs: a class map with D, N and V as 1, 2 and 3, and a dictionary,
// built on the same map, with counts per word and class. The transitions are not set here; each
// test reads them from a file.
class HmmFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto* map = new CTagClassMap;
        map->ParseText("D\n{ SYNT=ART }\nN\n{ SYNT=NOUN0 }\nV\n{ SYNT=VERB }\n");
        model.SetClassMap(map);
        auto* words = new CStatDictionary(map);
        words->Reset(101, CStatDictionary::kDefaultMultiplier);
        AddCounts(words, "the", {{1, 50}});
        AddCounts(words, "fish", {{3, 5}, {2, 5}});
        // Nine to one for the verb, against five to five for "fish": the counts can decide the one
        // word, while the other depends on its neighbours.
        AddCounts(words, "swim", {{3, 9}, {2, 1}});
        model.SetWordDictionary(words);
    }
    static void AddCounts(CStatDictionary* d, const char* word, std::vector<std::pair<BYTE, unsigned>> counts) {
        CStatDictEntry* e = d->FindOrAdd(word);
        for (const auto& [c, n] : counts)
            d->AddCount(e, c, 0, n);
    }
    std::string Model(const std::string& text) {
        dir.Write("model.hmm", text);
        return dir.File("model.hmm");
    }

    lextest::TempDir dir;
    CHmmModel model;
};

// The size is 4 for three classes and the boundary. D to N and N to V have 100 counts each and D
// to V none, so "the fish swim" comes out as 1, 2, 3.
TEST_F(HmmFixture, ViterbiFollowsTheTransitions) {
    ASSERT_TRUE(model.ReadText(Model(kToyModel).c_str()));
    EXPECT_EQ(model.GetSize(), 4);
    EXPECT_EQ(model.GetTotal(), 300u);
    Sentence s;
    // "fish" lists V first and has equal counts: only the transitions make it a noun.
    s.words = {Word("the", {1}), Word("fish", {3, 2}), Word("swim", {3, 2})};
    model.Tag(s.words);
    EXPECT_EQ(s.Tags(), (std::vector<BYTE>{1, 2, 3}));

    Sentence single;
    // With no neighbour the word counts decide: N and V both have 100 start counts, but "swim" is
    // a verb 9 times in 10.
    single.words = {Word("swim", {2, 3})};
    model.Tag(single.words);
    EXPECT_EQ(single.Tags(), (std::vector<BYTE>{3}));
}

TEST_F(HmmFixture, WordsReadInLowerCaseOrByTheTransitionsAlone) {
    ASSERT_TRUE(model.ReadText(Model(kToyModel).c_str()));
    struct Row {
        const char* name;
        std::vector<const char*> texts;
        std::vector<BYTE> after;
    } rows[] = {
        {"a capital read by the lower-case entry", {"The", "fish", "Swim"}, {1, 2, 3}},
        {"an unknown word between known ones", {"the", "blorf", "swim"}, {1, 2, 3}},
        {"unknown words only", {"blorf", "snark"}, {1, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sentence s;
        // The first word may be D or N, the later ones V or N with V in front, so getting N for
        // the second word takes more than the order of the list.
        s.words.push_back(Word(row.texts[0], {1, 2}));
        for (size_t i = 1; i < row.texts.size(); ++i)
            s.words.push_back(Word(row.texts[i], {3, 2}));
        model.Tag(s.words);
        EXPECT_EQ(s.Tags(), row.after);
    }
}

TEST_F(HmmFixture, SmoothingKeepsProbabilitiesUsable) {
    ASSERT_TRUE(model.ReadText(Model(kToyModel).c_str()));
    // The indexes run from 0 to take in the boundary. Thirteen of the sixteen transition counts in
    // the file are 0, and a probability left at zero would rule out each path through it.
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(model.GetStart(i), 0.0);
        for (int j = 0; j < 4; ++j)
            EXPECT_GT(model.GetTransition(i, j), 0.0) << i << "," << j;
    }
    // Smoothing may lift the zeros only a little: D to N with 100 counts must stay over a hundred
    // times as likely as D to V with none.
    EXPECT_GT(model.GetTransition(1, 2), 100 * model.GetTransition(1, 3));
}

TEST_F(HmmFixture, BinaryFormRoundTrips) {
    ASSERT_TRUE(model.ReadText(Model(kToyModel).c_str()));
    // The writer stores the tables as they stand (and smooths them after).
    std::vector<double> stored;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            stored.push_back(model.GetTransition(i, j));
    ASSERT_TRUE(model.WriteBinary(dir.File("model.bin").c_str()));
    CHmmModel copy;
    auto* map = new CTagClassMap;
    map->ParseText("D\n{ SYNT=ART }\nN\n{ SYNT=NOUN0 }\nV\n{ SYNT=VERB }\n");
    copy.SetClassMap(map);
    ASSERT_TRUE(copy.ReadBinary(dir.File("model.bin").c_str()));
    EXPECT_EQ(copy.GetSize(), 4);
    EXPECT_EQ(copy.GetTotal(), 300u);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_DOUBLE_EQ(copy.GetTransition(i, j), stored[static_cast<size_t>(i * 4 + j)]);
}

// The first row says 3 where the map's three classes and the boundary make 4. Adding 6 to
// kToyModel skips its first two lines, "300" and "4" with their line ends, so that row differs
// from the good text in its total alone.
TEST_F(HmmFixture, DamagedTextFilesAreRefused) {
    struct Row {
        const char* name;
        std::string text;
    } rows[] = {
        {"class count differs from the map", "300\n3\n1 1 1\n1 1 1\n1 1 1\n1 1 1\n"},
        {"total 0", std::string("0\n4\n") + (kToyModel + 6)},
        {"ends within the start counts", "300\n4\n10 100\n"},
        {"ends within the transitions", "300\n4\n10 100 100 100\n0 100 0 0\n0 0\n"},
        {"no header", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NE(ErrorOf([&] { model.ReadText(Model(row.text).c_str()); }), "");
    }
    EXPECT_FALSE(model.ReadText(dir.File("missing.hmm").c_str()));
}

// ---- context rules ------------------------------------------------------------

class RuleFixture : public ::testing::Test {
protected:
    // Ids are D 1, N 2, V 3 and P 4; the tag vectors in the rule tests are written with these
    // numbers.
    void SetUp() override { map.ParseText("D\n{ SYNT=ART }\nN\n{ SYNT=NOUN0 }\nV\n{ SYNT=VERB }\nP\n{ SYNT=PREP }\n"); }
    // A failed ASSERT leaves only this helper and not the test that called it. Reading replaces
    // the rules of the row before.
    void Load(const std::string& text) {
        dir.Write("rules.txt", text);
        ASSERT_TRUE(rules.ReadText(dir.File("rules.txt").c_str()));
    }
    lextest::TempDir dir;
    CTagClassMap map;
    // Is given the map's address, so the map has to be declared before it and is destroyed after
    // it.
    CContextRuleSet rules{&map};
};

// A rule is an optional word between percent signs, the tag to change, the new tag, the type and
// then the context tags the type needs: one for PREVTAG, two for SURROUNDTAG, none for
// IS-FIRSTWORD-YES.
TEST_F(RuleFixture, TextFormIsRead) {
    Load("V N PREVTAG D\n%to% V P NEXTTAG D\nN V SURROUNDTAG N D\nD N IS-FIRSTWORD-YES\n");
    ASSERT_EQ(rules.GetRules().size(), 4u);
    const CContextRule* r = rules.GetRules()[1];
    EXPECT_EQ(r->GetType(), crNextTag);
    EXPECT_EQ(r->GetWord(), "to");
    EXPECT_EQ(r->GetFromTag(), 3);
    EXPECT_EQ(r->GetToTag(), 4);
    EXPECT_EQ(r->GetContextTags(), (std::vector<BYTE>{1}));
    EXPECT_EQ(rules.GetRules()[2]->GetContextTags(), (std::vector<BYTE>{2, 1}));
    EXPECT_TRUE(rules.GetRules()[3]->GetContextTags().empty());
    EXPECT_FALSE(rules.ReadText(dir.File("missing.txt").c_str()));
}

TEST_F(RuleFixture, RulesApplyByTheirContext) {
    // Rules work on tags already changed. With "V N PREVTAG N" on 2, 3, 3 the second word turns to
    // 2, and that makes the third 2 as well. With the two rules for "dog run", 2, 3 becomes 2, 4,
    // and the new P lets the first word turn to 1.
    struct Row {
        const char* name;
        const char* rule;
        std::vector<const char*> texts;
        std::vector<BYTE> before;
        std::vector<BYTE> after;
    } rows[] = {
        {"previous tag", "V N PREVTAG D", {"the", "run"}, {1, 3}, {1, 2}},
        {"previous tag at the first word", "V N PREVTAG D", {"run", "the"}, {3, 1}, {3, 1}},
        {"next tag", "V P NEXTTAG D", {"to", "the"}, {3, 1}, {4, 1}},
        {"word restricted, other word", "%to% V P NEXTTAG D", {"into", "the"}, {3, 1}, {3, 1}},
        {"word restricted, its word", "%to% V P NEXTTAG D", {"to", "the"}, {3, 1}, {4, 1}},
        {"surrounding tags", "N V SURROUNDTAG N D", {"dogs", "fish", "the"}, {2, 2, 1}, {2, 3, 1}},
        {"two before", "V N PREV1OR2TAG D", {"the", "big", "run"}, {1, 2, 3}, {1, 2, 2}},
        {"first word", "D N IS-FIRSTWORD-YES", {"a", "a"}, {1, 1}, {2, 1}},
        {"capitalised", "N V IS-CAPITALIZED-YES", {"Run", "run"}, {2, 2}, {3, 2}},
        {"next bigram", "V N NEXTBIGRAM D N", {"run", "the", "dog"}, {3, 1, 2}, {2, 1, 2}},
        {"a later rule sees an earlier rule's tag", "V N PREVTAG D\nN P PREVTAG D", {"the", "run"}, {1, 3}, {1, 4}},
        {"a rule's change is the context of its next word", "V N PREVTAG N", {"dog", "run", "run"}, {2, 3, 3}, {2, 2, 2}},
        {"a context tag no word held before the rule set ran", "D P IS-FIRSTWORD-YES\nV N PREVTAG P", {"to", "run"}, {1, 3}, {4, 2}},
        {"a pair of tags a change makes with the word before", "V P PREVTAG N\nN D NEXTTAG P", {"dog", "run"}, {2, 3}, {1, 4}},
        {"a context tag no word holds", "V N PREVTAG P", {"the", "run"}, {1, 3}, {1, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Load(row.rule);
        Sentence s;
        for (size_t i = 0; i < row.texts.size(); ++i) {
            // All four classes are candidates, so a rule is held back by its word or its context
            // alone.
            s.words.push_back(Word(row.texts[i], {1, 2, 3, 4}));
            s.words.back()->SetTag(row.before[i]);
        }
        rules.SetSentence(&s.words);
        EXPECT_EQ(rules.ApplyAll() != FALSE, row.before != row.after);
        EXPECT_EQ(s.Tags(), row.after);
    }
}

// The rule set keeps a compiled form of its rules between sentences: a rule
// changed, added or moved through GetRules after a run counts in the next.
TEST_F(RuleFixture, ChangedRulesCountInTheNextRun) {
    struct Row {
        const char* name;
        const char* rules;
        std::function<void(std::vector<CContextRule*>&)> change;
        std::vector<BYTE> after;
    } rows[] = {
        {"unchanged", "V N PREVTAG D", [](std::vector<CContextRule*>&) {}, {1, 2}},
        {"another from-tag", "V N PREVTAG D", [](std::vector<CContextRule*>& r) { r[0]->Set(crPrevTag, 1, 4, {1}); },
         {1, 3}},
        {"a word of its own", "V N PREVTAG D", [](std::vector<CContextRule*>& r) { r[0]->SetWord("walk"); }, {1, 3}},
        {"a rule added", "N P PREVTAG D",
         [](std::vector<CContextRule*>& r) {
             auto* rule = new CContextRule;
             rule->Set(crPrevTag, 3, 2, {1});
             // The place matters: in front, the new rule turns 3 into 2 and the old one then turns
             // 2 into 4. At the end it would come too late for the old rule and leave 2.
             r.insert(r.begin(), rule);
         },
         {1, 4}},
        {"two rules swapped", "N P PREVTAG D\nV N PREVTAG D",
         [](std::vector<CContextRule*>& r) { std::swap(r[0], r[1]); }, {1, 4}},
        {"a rule removed", "V N PREVTAG D",
         [](std::vector<CContextRule*>& r) {
             // The list holds plain pointers, so a rule taken out of it has to be deleted by hand
             // first.
             delete r.back();
             r.pop_back();
         },
         {1, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Load(row.rules);
        // Each run starts from the same tags, 1 and 3, on new words, so a difference between runs
        // comes from the rules.
        auto run = [&]() {
            Sentence s;
            s.words = {Word("the", {1, 2, 3, 4}), Word("run", {1, 2, 3, 4})};
            s.words[0]->SetTag(1);
            s.words[1]->SetTag(3);
            rules.SetSentence(&s.words);
            rules.ApplyAll();
            // The sentence ends with the lambda, so the rule set must not be left with a pointer
            // to its words.
            rules.SetSentence(nullptr);
            return s.Tags();
        };
        // The result is dropped: this run makes the rule set build its compiled form before the
        // rules change.
        run();
        std::vector<CContextRule*>& list = rules.GetRules();
        row.change(list);
        EXPECT_EQ(run(), row.after);
    }
}

TEST_F(RuleFixture, NoChangeToANonCandidate) {
    Load("V P NEXTTAG D");
    Sentence s;
    // The rule fits and asks for P, but "to" has V as its only candidate; the tag stays 3 and
    // ApplyAll reports no change.
    s.words = {Word("to", {3}), Word("the", {1})};
    s.words[0]->SetTag(3);
    s.words[1]->SetTag(1);
    rules.SetSentence(&s.words);
    EXPECT_FALSE(rules.ApplyAll());
    EXPECT_EQ(s.Tags(), (std::vector<BYTE>{3, 1}));
}

TEST_F(RuleFixture, ArchiveAndTextFormsRoundTrip) {
    Load("V N PREVTAG D\n%to% V P NEXTTAG D\nN V SURROUNDTAG N D\nD N IS-FIRSTWORD-YES\n");
    ASSERT_TRUE(rules.SaveBinary(dir.File("rules.rul").c_str()));
    ASSERT_TRUE(rules.WriteText(dir.File("again.txt").c_str()));
    // Built on the same map, since the text form names the classes and the names turn into ids
    // through it.
    CContextRuleSet binary(&map);
    ASSERT_TRUE(binary.LoadBinary(dir.File("rules.rul").c_str()));
    CContextRuleSet text(&map);
    ASSERT_TRUE(text.ReadText(dir.File("again.txt").c_str()));
    for (CContextRuleSet* copy : {&binary, &text}) {
        ASSERT_EQ(copy->GetRules().size(), rules.GetRules().size());
        for (size_t i = 0; i < rules.GetRules().size(); ++i)
            EXPECT_TRUE(*copy->GetRules()[i] == *rules.GetRules()[i]) << i;
    }
    EXPECT_EQ(GetContextRuleType("NEXTTAG"), crNextTag);
    EXPECT_STREQ(GetContextRuleTypeName(crIsFirstWord), "IS-FIRSTWORD-YES");
    EXPECT_EQ(GetContextRuleType("NOSUCHTYPE"), 0);
}

// ---- statistic dictionary -----------------------------------------------------

class StatDictFixture : public ::testing::Test {
protected:
    StatDictFixture() { dict.Reset(211, CStatDictionary::kDefaultMultiplier); }
    lextest::TempDir dir;
    // Stays empty: the dictionary tests work with class numbers alone and define no classes.
    CTagClassMap map;
    CStatDictionary dict{&map};
};

TEST_F(StatDictFixture, PackedFormRoundTrips) {
    // Covers the edges of a packed record: two records for one word, the largest 16-bit count
    // 65535, a second class that is not 0, a word of one letter and bytes above 127.
    const std::vector<std::pair<std::string, std::vector<CStatRecord>>> entries = {
        {"walks", {{2, 0, 40}, {3, 0, 7}}},
        {"the", {{1, 0, 65535}}},
        {"x", {{4, 2, 1}}},
        {"\xBF\xF3\xB3w", {{2, 0, 3}}},  // code page 1250 letters
    };
    for (const auto& [word, records] : entries) {
        CStatDictEntry* e = dict.FindOrAdd(word.c_str());
        ASSERT_NE(e, nullptr);
        for (const CStatRecord& r : records)
            dict.AddCount(e, r.firstClass, r.secondClass, r.count);
    }
    ASSERT_TRUE(dict.WriteBinary(dir.File("d.wrd").c_str()));
    CStatDictionary copy(&map);
    ASSERT_TRUE(copy.ReadBinary(dir.File("d.wrd").c_str()));
    EXPECT_TRUE(copy.IsPacked());
    for (const auto& [word, records] : entries) {
        SCOPED_TRACE(word);
        // In a packed dictionary Lookup makes a new entry that the caller must delete, hence the
        // unique_ptr. Find returns one that the dictionary keeps, so the same pointer comes back
        // the second time.
        std::unique_ptr<CStatDictEntry> e(copy.Lookup(word.c_str()));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->word, word.c_str());
        ASSERT_EQ(e->records.size(), records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(e->records[i].firstClass, records[i].firstClass);
            EXPECT_EQ(e->records[i].secondClass, records[i].secondClass);
            EXPECT_EQ(e->records[i].count, records[i].count);
        }
        // The entry the dictionary keeps holds the same, asked again or not.
        const CStatDictEntry* kept = copy.Find(word.c_str());
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(copy.Find(word.c_str()), kept);
        EXPECT_EQ(kept->word, e->word);
        ASSERT_EQ(kept->records.size(), records.size());
        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(kept->records[i].count, records[i].count);
    }
    EXPECT_EQ(copy.Lookup("absent"), nullptr);
    EXPECT_EQ(copy.Find("absent"), nullptr);
    EXPECT_FALSE(copy.ReadBinary(dir.File("missing.wrd").c_str()));

    // The body read from a stream standing after the header answers alike.
    FILE* f = std::fopen(dir.File("d.wrd").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // The header takes 256 bytes, and ReadBody expects the stream to stand right behind it.
    std::fseek(f, 256, SEEK_SET);
    CStatDictionary fromStream(&map);
    EXPECT_TRUE(fromStream.ReadBody(f));
    std::fclose(f);
    // The file is closed by now, so the body has to be held in memory for the look-up.
    std::unique_ptr<CStatDictEntry> walks(fromStream.Lookup("walks"));
    ASSERT_NE(walks, nullptr);
    EXPECT_EQ(walks->records.size(), 2u);
}

TEST_F(StatDictFixture, AnotherBodyForgetsTheWordsLookedUp) {
    // The first file knows "walks"; the second has other counts for it and
    // knows "runs", which the first run of look-ups found absent.
    dict.AddCount(dict.FindOrAdd("walks"), 2, 0, 40);
    ASSERT_TRUE(dict.WriteBinary(dir.File("a.wrd").c_str()));
    // Empties the dictionary, so that the second file holds 9 for "walks" with nothing of the 40
    // added in.
    dict.Reset(211, CStatDictionary::kDefaultMultiplier);
    dict.AddCount(dict.FindOrAdd("walks"), 3, 0, 9);
    dict.AddCount(dict.FindOrAdd("runs"), 2, 0, 5);
    ASSERT_TRUE(dict.WriteBinary(dir.File("b.wrd").c_str()));

    CStatDictionary packed(&map);
    ASSERT_TRUE(packed.ReadBinary(dir.File("a.wrd").c_str()));
    ASSERT_NE(packed.Find("walks"), nullptr);
    EXPECT_EQ(packed.Find("walks")->records.at(0).count, 40);
    EXPECT_EQ(packed.Find("runs"), nullptr);
    ASSERT_TRUE(packed.ReadBinary(dir.File("b.wrd").c_str()));
    ASSERT_NE(packed.Find("walks"), nullptr);
    EXPECT_EQ(packed.Find("walks")->records.at(0).count, 9);
    ASSERT_NE(packed.Find("runs"), nullptr);
    std::unique_ptr<CStatDictEntry> runs(packed.Lookup("runs"));
    ASSERT_NE(runs, nullptr);
    EXPECT_EQ(runs->records.at(0).count, 5);
}

TEST(StatDictionary, ANewDictionaryIsEmptyUntilAWordIsAdded) {
    CTagClassMap map;
    CStatDictionary dict(&map);
    EXPECT_EQ(dict.Lookup("walks"), nullptr);
    EXPECT_EQ(dict.GetProbeCount("walks"), 0);
    EXPECT_EQ(dict.GetEntryCount(), 0);
    CStatDictEntry* e = dict.FindOrAdd("walks");
    ASSERT_NE(e, nullptr);
    // This dictionary is not packed, and Lookup returns its own entry, the pointer FindOrAdd gave.
    // Unlike the entries a packed one makes, it must not be deleted by the caller.
    EXPECT_EQ(dict.Lookup("walks"), e);
    EXPECT_EQ(dict.GetTableSize(), CStatDictionary::kDefaultSize);
}

// Counts are held in 16 bits, so 65536 + 3 leaves 3. Adding to the same pair of classes sums up,
// 10 + 5 = 15, and asking for a word again returns its entry and adds none.
TEST_F(StatDictFixture, CountsWrapAndAddUp) {
    CStatDictEntry* e = dict.FindOrAdd("word");
    dict.AddCount(e, 1, 0, 10);
    dict.AddCount(e, 1, 0, 5);
    EXPECT_EQ(dict.GetCount(e, 1, 0), 15u);
    dict.AddCount(e, 2, 0, 65536 + 3);
    EXPECT_EQ(dict.GetCount(e, 2, 0), 3u);
    EXPECT_EQ(dict.FindOrAdd("word"), e);
    EXPECT_EQ(dict.GetEntryCount(), 1);
}

TEST_F(StatDictFixture, DamagedFilesAreRefused) {
    dict.AddCount(dict.FindOrAdd("walks"), 2, 0, 40);
    dict.AddCount(dict.FindOrAdd("runs"), 3, 0, 4);
    ASSERT_TRUE(dict.WriteBinary(dir.File("d.wrd").c_str()));
    const std::string good = ReadFile(dir.File("d.wrd"));
    // The layout used below: 256 bytes of header, the block's length in 4 bytes, the block, the
    // offset table's length in 4 bytes, then the offsets of 4 bytes each. The slot count stands 8
    // bytes before the end.
    const size_t header = 256;
    // Puts four bytes together with the lowest first. Going through unsigned char keeps a byte
    // such as 0xFF from being widened to a negative number.
    auto u32 = [&](const std::string& s, size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(s[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(s[at + 1])) << 8 |
               static_cast<unsigned>(static_cast<unsigned char>(s[at + 2])) << 16 |
               static_cast<unsigned>(static_cast<unsigned char>(s[at + 3])) << 24;
    };
    auto put32 = [](std::string& s, size_t at, unsigned v) {
        for (int i = 0; i < 4; ++i)
            s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const unsigned blockLength = u32(good, header);
    const size_t offsetsAt = header + 4 + blockLength + 4;
    size_t usedSlot = offsetsAt;
    // A 0 marks an empty slot. Two words are in the dictionary, so the loop meets a used slot
    // before the table ends.
    while (u32(good, usedSlot) == 0)
        usedSlot += 4;
    struct Row {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"offset beyond the block", good},
        {"block longer than the file", good},
        {"offset table longer than the file", good},
        {"truncated after the offsets", good.substr(0, good.size() - 6)},
        {"slot count differs", good},
    };
    // Each patch spoils one field and leaves the other bytes as written. Row 3 is cut short
    // already and needs none.
    put32(rows[0].bytes, usedSlot, blockLength + 100);
    put32(rows[1].bytes, header, 0x7FFFFFFF);
    put32(rows[2].bytes, header + 4 + blockLength, 0x10000000);
    put32(rows[4].bytes, good.size() - 8, 7);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dir.Write("bad.wrd", row.bytes);
        CStatDictionary copy(&map);
        EXPECT_NE(ErrorOf([&] { copy.ReadBinary(dir.File("bad.wrd").c_str()); }), "");
    }
}

TEST_F(StatDictFixture, WriterRefusesMoreThan255Records) {
    CStatDictEntry* e = dict.FindOrAdd("many");
    // The first class runs from 0 to 255 and the second is 1 throughout, as i / 256 is 0. That
    // makes 256 different pairs, so AddCount opens a new record each time.
    for (int i = 0; i < 256; ++i)
        dict.AddCount(e, static_cast<BYTE>(i % 256), static_cast<BYTE>(i / 256 + 1), 1);
    ASSERT_EQ(e->records.size(), 256u);
    EXPECT_NE(ErrorOf([&] { dict.WriteBinary(dir.File("d.wrd").c_str()); }), "");

    // A second dictionary is needed, as the word with 256 records would make the writer refuse the
    // first one again.
    CStatDictionary ok(&map);
    ok.Reset(211, CStatDictionary::kDefaultMultiplier);
    CStatDictEntry* f = ok.FindOrAdd("enough");
    // One record fewer and the file is written: 255 is the largest number the writer takes for a
    // word.
    for (int i = 0; i < 255; ++i)
        ok.AddCount(f, static_cast<BYTE>(i), 1, 1);
    EXPECT_EQ(ErrorOf([&] { ok.WriteBinary(dir.File("ok.wrd").c_str()); }), "");
}

} // namespace
