// Checks the built English lexicon: selected words get the analyses the
// engine relies on, verbs generate their forms, and the forms generated for
// the most frequent WordNet lemmas are spelt as hunspell's English dictionary
// spells them, and the lexeme idents of the engine's rules name the intended
// readings.
#include "CString.h"
#include "LexiconDataKit.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "LanguageDirection.h"
#include "LexiconBuild.h"
#include "LexiconBuildMorph.h"
#include "LexiconBuildQuery.h"
#include "StrException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Folder of the installed WordNet index files. They are read at run time, so the machine that runs
// the tests needs them.
const char* const kWordNet = "/usr/share/wordnet";

// The single-word lemmas of a WordNet index file with the most senses tagged
// in its sense-tagged corpus (a measure of frequency), most frequent first.
std::vector<std::string> FrequentLemmas(const std::string& indexFile, size_t count)
{
    // A file that cannot be opened yields no lines and so an empty result, without an error here.
    // The caller notices it by counting the lemmas.
    std::ifstream in(std::string(kWordNet) + "/" + indexFile);
    std::vector<std::pair<int, std::string>> rated;
    std::string line;
    while (std::getline(in, line)) {
        // The licence text at the top of a WordNet index file is indented with spaces, so this
        // skips it.
        if (line.empty() || line[0] == ' ')
            continue;
        std::istringstream s(line);
        std::vector<std::string> t;
        for (std::string w; s >> w;)
            t.push_back(w);
        // Keeps lemmas of lower-case letters and hyphens only. This drops the multi-word lemmas,
        // which WordNet joins with underscores, and those with digits, full stops or apostrophes.
        // Single letters are dropped too.
        if (t.size() < 6 || t[0].find_first_not_of("abcdefghijklmnopqrstuvwxyz-") != std::string::npos
            || t[0].size() < 2)
            continue;
        // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt offsets
        const size_t pointers = static_cast<size_t>(std::atoi(t[3].c_str()));
        // The pointer symbols vary in number, so the position of the tagged count has to be worked
        // out. With p_cnt 2 the symbols are fields 4 and 5, sense_cnt is field 6 and tagsense_cnt
        // is field 7, which is 5 + 2. A line too short to have that field is skipped.
        if (5 + pointers >= t.size())
            continue;
        // The count is stored negated so that a plain ascending sort puts the most frequent first:
        // -20 comes before -3. Equal counts fall back on alphabetical order, which keeps the
        // sample the same from run to run.
        rated.emplace_back(-std::atoi(t[5 + pointers].c_str()), t[0]);
    }
    std::sort(rated.begin(), rated.end());
    std::vector<std::string> out;
    // Returns fewer than count lemmas when the file has fewer usable lines.
    for (size_t i = 0; i < rated.size() && out.size() < count; ++i)
        out.push_back(rated[i].second);
    return out;
}

// Constants that tell the shared fixture template which language's data to test. The folder name
// is the one under the data directory, as in the path checked by the last test.
struct EnglishData {
    static constexpr const char* kCode = "eng";
    static constexpr const char* kFolder = "Eng";
    static constexpr const char* kName = "English";
};

// Adds generation to the shared fixture: s_morph finds the set by name and s_query produces the
// word.
class EnglishLexiconTest : public lexdata::LexiconDataTest<EnglishData> {
protected:
    // The word generated for a lemma of a set with "ATTR=VALUE,..." values.
    static std::string Generate(const char* lemma, const char* setName, const std::string& attributes)
    {
        // EXPECT and not ASSERT, because the fatal assertions of googletest return without a value
        // and so cannot be used in a function that returns a string.
        const int set = s_morph->FindSet(setName);
        EXPECT_GE(set, 0) << setName;
        std::vector<std::pair<int, int>> values;
        std::istringstream in(attributes);
        std::string item;
        // Splits at the commas. An empty attribute string gives no items, so the word is generated
        // without any values, as in the row for the article "a".
        while (std::getline(in, item, ',')) {
            // For "NUMBER=F-SING" the sign is at position 6, which gives the attribute NUMBER and
            // the value F-SING. An item without the sign is reported and left out.
            const size_t eq = item.find('=');
            EXPECT_NE(eq, std::string::npos) << item;
            if (eq == std::string::npos)
                continue;
            const int attribute = LexiconBuildCategoryId(item.substr(0, eq));
            const int value = LexiconBuildCategoryId(item.substr(eq + 1));
            // Id 0 counts as an unknown name, so a misspelt attribute in a table is reported by
            // its own text and not only as a wrong word.
            EXPECT_NE(attribute, 0) << item;
            EXPECT_NE(value, 0) << item;
            values.emplace_back(attribute, value);
        }
        // The lemma goes in and the word comes out in the engine's code page, while the tables of
        // the tests are UTF-8.
        return platform::ToUtf8(s_query->Generate(platform::FromUtf8(lemma).c_str(), set, values));
    }
};

TEST_F(EnglishLexiconTest, WordsHaveTheExpectedAnalyses)
{
    struct Row {
        const char* name;
        const char* word;
        // pieces that must all occur in one analysis: "lemma CATEGORY|ATTR=VALUE|..."
        const char* expected;
    };
    // Several words appear more than once because each of their readings has to be present:
    // "better" under good and under well, "isn't" as an auxiliary and as a contraction, "to" as a
    // preposition and as a modal.
    const Row rows[] = {
        {"irregular past", "went", "go VERB|VB-FORM=F-BASE-FORM|TENSE=F-PAST"},
        {"irregular past participle", "taken", "take VERB|VB-FORM=F-PPART-FORM"},
        {"third person singular", "takes", "take VERB|TENSE=F-PRESENT|PERSON=F-THIRD-P|NUMBER=F-SING"},
        {"present plural", "take", "take VERB|TENSE=F-PRESENT|PERSON=F-THIRD-P|NUMBER=F-PLURAL"},
        {"infinitive", "take", "take VERB|VB-FORM=F-INF-FORM"},
        {"gerund", "taking", "take VERB|VB-FORM=F-GER-FORM"},
        {"comparative adjective", "better", "good ADJ0|GRADE=F-GR-COMP"},
        {"comparative adverb", "better", "well ADV0|GRADE=F-GR-COMP"},
        {"regular comparative", "bigger", "big ADJ0|GRADE=F-GR-COMP"},
        {"superlative in -iest", "happiest", "happy ADJ0|GRADE=F-GR-SUP"},
        {"irregular plural", "mice", "mouse NOUN0|NUMBER=F-PLURAL"},
        {"irregular plural children", "children", "child NOUN0|NUMBER=F-PLURAL"},
        {"regular plural beside a learned one", "cameras", "camera NOUN0|NUMBER=F-PLURAL"},
        {"regular past beside an old one", "worked", "work VERB|TENSE=F-PAST"},
        {"noun third person", "cat", "cat NOUN0|NUMBER=F-SING|PERSON=F-THIRD-P"},
        {"proper name", "Paris", "Paris PN"},
        {"negated auxiliary", "isn't", "be AUX|TENSE=F-PRESENT|PERSON=F-THIRD-P|NUMBER=F-SING|NEG=F-NEG-Y"},
        {"negated auxiliary as contraction", "isn't", "isn't CONTRACTION|NEG=F-NEG-Y"},
        {"auxiliary past plural", "were", "be AUX|TENSE=F-PAST|PERSON=F-THIRD-P|NUMBER=F-PLURAL"},
        {"auxiliary past participle", "been", "be AUX|VB-FORM=F-PPART-FORM"},
        {"do auxiliary", "doesn't", "do AUX|PERSON=F-THIRD-P|NEG=F-NEG-Y"},
        {"have auxiliary", "has", "have AUX|PERSON=F-THIRD-P|NUMBER=F-SING"},
        {"have as a full verb", "has", "have VERB|PERSON=F-THIRD-P"},
        {"modal", "can", "can MODAL|TENSE=F-PRESENT"},
        {"negated modal", "can't", "can MODAL|NEG=F-NEG-Y"},
        {"modal cannot", "cannot", "can MODAL|NEG=F-NEG-Y"},
        {"to as preposition", "to", "to PREP"},
        {"to as modal", "to", "to MODAL|VB-FORM=F-TO-INF-FORM"},
        {"accusative relative pronoun", "whom", "who REL-PRON|CASE=F-ACC"},
        {"interrogative pronoun", "what", "what PRON0|WH=F-WH-Y"},
        {"reflexive pronoun", "themselves", "themselves REFL-PRON|PERSON=F-THIRD-P|NUMBER=F-PLURAL"},
        {"reflexive with gender", "herself", "herself REFL-PRON|GENDER=F-FEM"},
        {"personal pronoun accusative", "her", "she PER-PRON|CASE=F-ACC|GENDER=F-FEM"},
        {"personal pronoun genitive", "her", "she PER-PRON|CASE=F-GEN"},
        {"first person plural accusative", "us", "we PER-PRON|CASE=F-ACC|PERSON=F-FIRST-P|NUMBER=F-PLURAL"},
        {"definite article", "the", "the DEF-ART"},
        {"indefinite article an", "an", "a IN-ART"},
        {"demonstrative determiner", "these", "this DET0|NUMBER=F-PLURAL"},
        {"demonstrative pronoun", "those", "that PRONDEM|NUMBER=F-PLURAL"},
        {"determiner", "every", "every DET0|POSSIBLE-NUMB=F-POSSIBLE-SING"},
        {"negation", "not", "not NEG-ADV"},
        {"conditional conjunction", "unless", "unless CND-CONJ"},
        {"subordinating conjunction", "because", "because CONJ0"},
        {"complementiser", "whether", "whether COMP"},
        {"cardinal", "twelve", "twelve CARD-NUM|NUMBER=F-PLURAL"},
        {"ordinal", "first", "first ORD-NUM"},
        {"preposition", "throughout", "throughout PREP"},
        {"exclamation", "hello", "hello EXCLAM"},
        {"contraction", "I'm", "I'm CONTRACTION"},
        {"curly apostrophe", "don’t", "do AUX|NEG=F-NEG-Y"},
        {"British spelling of its own", "colour", "colour NOUN0"},
        {"accented spelling as a variant", "cafés", "cafe NOUN0|NUMBER=F-PLURAL"},
        {"lower-case T-shirt", "t-shirts", "T-shirt NOUN0|NUMBER=F-PLURAL"},
        {"recent word", "smartphones", "smartphone NOUN0|NUMBER=F-PLURAL"},
        {"possessive determiner", "their", "their DET0"},
        {"possessive as personal pronoun genitive", "their", "they PER-PRON|CASE=F-GEN"},
        {"independent possessive", "mine", "mine PRON0|CASE=F-NOM"},
        {"dummy subject there", "there", "there PRON0|NUMBER=F-PLURAL"},
        {"pro-form ones", "ones", "one PRON0|NUMBER=F-PLURAL"},
        {"people as plural of person", "people", "person NOUN0|NUMBER=F-PLURAL"},
        {"people as plural noun", "people", "people NOUN0|NUMBER=F-PLURAL"},
        {"more as comparative of many", "more", "many ADJ0|GRADE=F-GR-COMP"},
        {"more as comparative adverb", "more", "much ADV0|GRADE=F-GR-COMP"},
        {"most as superlative determiner", "most", "much DET0|GRADE=F-GR-SUP"},
        {"least as superlative adverb", "least", "little ADV0|GRADE=F-GR-SUP"},
        {"worst is a superlative", "worst", "bad ADJ0|GRADE=F-GR-SUP"},
        {"furthest", "furthest", "far ADV0|GRADE=F-GR-SUP"},
        {"particle", "out", "out PART"},
        {"subordinating if", "if", "if CONJ0"},
        {"conditional if", "if", "if CND-CONJ"},
        {"degree adverb that", "that", "that ADV0"},
        {"given name", "Anna", "Anna PN|NUMBER=F-SING"},
        {"given name plural", "Annas", "Anna PN|NUMBER=F-PLURAL"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<std::string> analyses = Analyses(row.word);
        // Only the presence of the expected analysis is tested, so further readings of the word do
        // no harm. On failure the message lists all the analyses found.
        EXPECT_TRUE(lexdata::HasAnalysis(analyses, row.expected)) << row.word << " lacks {" << row.expected << "}; has "
                           << ::testing::PrintToString(analyses);
    }
}

TEST_F(EnglishLexiconTest, WordsThatAreNotEnglishAreUnknown)
{
    // Mostly regular forms of irregular words (taked, goed, childs, mucher) and a wrongly doubled
    // consonant (visitted). They would turn up if the build applied its regular patterns where it
    // must not. The underscore in "ice_cream" is WordNet's way of joining words and must not get
    // into the lexicon as a spelling.
    for (const char* word : {"taked", "sheeps", "goed", "childs", "visitted", "ice_cream", "mucher", "manier"}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(Analyses(word).empty()) << ::testing::PrintToString(Analyses(word));
    }
}

TEST_F(EnglishLexiconTest, VerbsGenerateTheirForms)
{
    struct Row {
        const char* lemma;
        const char* set;
        const char* attributes;
        const char* expected;
    };
    const char* const s3 = "VB-FORM=F-BASE-FORM,TENSE=F-PRESENT,PERSON=F-THIRD-P,NUMBER=F-SING";
    // Person and number are given although most verbs have a single past form, because "be" needs
    // them: the singular gives "was", and the row with the plural gives "were".
    const char* const past = "VB-FORM=F-BASE-FORM,TENSE=F-PAST,PERSON=F-THIRD-P,NUMBER=F-SING";
    const char* const ppart = "VB-FORM=F-PPART-FORM";
    const char* const ger = "VB-FORM=F-GER-FORM";
    // The rows cover the spelling rules as well as irregular verbs. The consonant doubles in
    // "stopped" and "admitted" but not in "visited"; y becomes ie in "carries"; "making" loses its
    // e while "seeing" keeps both; "dying" turns ie into y; "panicked" gains a k.
    const Row rows[] = {
        {"take", "VERB", "VB-FORM=F-INF-FORM", "take"},
        {"take", "VERB", s3, "takes"},
        {"take", "VERB", past, "took"},
        {"take", "VERB", ppart, "taken"},
        {"take", "VERB", ger, "taking"},
        {"stop", "VERB", past, "stopped"},
        {"stop", "VERB", ger, "stopping"},
        {"visit", "VERB", past, "visited"},
        {"visit", "VERB", ger, "visiting"},
        {"admit", "VERB", past, "admitted"},
        {"go", "VERB", s3, "goes"},
        {"go", "VERB", ppart, "gone"},
        {"carry", "VERB", s3, "carries"},
        {"carry", "VERB", past, "carried"},
        {"make", "VERB", ger, "making"},
        {"see", "VERB", ger, "seeing"},
        {"die", "VERB", ger, "dying"},
        {"panic", "VERB", past, "panicked"},
        {"work", "VERB", past, "worked"},
        {"watch", "VERB", s3, "watches"},
        {"be", "AUX", "VB-FORM=F-BASE-FORM,TENSE=F-PRESENT,PERSON=F-FIRST-P,NUMBER=F-SING", "am"},
        {"be", "AUX", past, "was"},
        {"be", "AUX", "VB-FORM=F-BASE-FORM,TENSE=F-PAST,PERSON=F-THIRD-P,NUMBER=F-PLURAL", "were"},
        {"be", "AUX", "VB-FORM=F-BASE-FORM,TENSE=F-PRESENT,PERSON=F-THIRD-P,NUMBER=F-SING,NEG=F-NEG-Y", "isn't"},
        {"have", "AUX", s3, "has"},
        {"do", "AUX", "VB-FORM=F-BASE-FORM,TENSE=F-PAST,PERSON=F-FIRST-P,NUMBER=F-SING,NEG=F-NEG-Y", "didn't"},
    };
    for (const Row& row : rows) {
        // These rows have no name field, so the trace is put together from the lemma and the
        // attributes.
        SCOPED_TRACE(std::string(row.lemma) + " " + row.attributes);
        EXPECT_EQ(Generate(row.lemma, row.set, row.attributes), row.expected);
    }
}

TEST_F(EnglishLexiconTest, GenerationPrefersRegularSpellings)
{
    struct Row {
        const char* name;
        const char* lemma;
        const char* set;
        const char* attributes;
        const char* expected;
    };
    // Where one set of values fits several spellings, Generate has to settle on one, and these
    // rows pin down which: "a" before "an", "cameras" before "camerae", "brothers" before
    // "brethren". Irregular forms such as "mice" and "best" must still come out. The set names are
    // not the categories of the analyses: NOUN here, NOUN0 there.
    const Row rows[] = {
        {"article a, not an", "a", "ART", "", "a"},
        {"plural of mouse", "mouse", "NOUN", "NUMBER=F-PLURAL", "mice"},
        {"regular plural before camerae", "camera", "NOUN", "NUMBER=F-PLURAL", "cameras"},
        {"regular plural before brethren", "brother", "NOUN", "NUMBER=F-PLURAL", "brothers"},
        {"superlative of good", "good", "ADJ", "GRADE=F-GR-SUP", "best"},
        {"comparative of big", "big", "ADJ", "GRADE=F-GR-COMP", "bigger"},
        {"comparative of happy", "happy", "ADJ", "GRADE=F-GR-COMP", "happier"},
        {"accusative of she", "she", "PERPRON-G", "CASE=F-ACC", "her"},
        {"genitive of we", "we", "PERPRON", "CASE=F-GEN", "our"},
        {"accusative of who", "who", "RELPRON", "CASE=F-ACC", "whom"},
        {"plural demonstrative", "this", "DETDEM", "NUMBER=F-PLURAL", "these"},
        {"plural of person", "person", "NOUN", "NUMBER=F-PLURAL", "people"},
        {"plural of people", "people", "NOUN", "NUMBER=F-PLURAL", "people"},
        {"comparative of much", "much", "ADJ", "GRADE=F-GR-COMP", "more"},
        {"superlative of far", "far", "ADV", "GRADE=F-GR-SUP", "furthest"},
        {"dummy there", "there", "PROFORM", "NUMBER=F-PLURAL", "there"},
        {"negated past modal", "could", "MODAL", "VB-FORM=F-BASE-FORM,TENSE=F-PAST,NEG=F-NEG-Y", "couldn't"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Generate(row.lemma, row.set, row.attributes), row.expected);
    }
}

TEST_F(EnglishLexiconTest, FormsOfFrequentLemmasAreAcceptedByHunspell)
{
    // The outside data is checked first, so a missing package is reported by name and not as a
    // poor acceptance rate.
    ASSERT_TRUE(std::filesystem::exists("/usr/share/hunspell/en_US.dic")) << "hunspell-en-us is not installed";
    ASSERT_TRUE(std::filesystem::exists(std::string(kWordNet) + "/index.noun")) << "wordnet-base is not installed";
    // 500 lemmas: the most frequent nouns, verbs, adjectives and adverbs
    const struct {
        // The counts must add up to the total tested below: 250 + 150 + 75 + 25 = 500.
        const char* index;
        const char* set;
        size_t count;
    } groups[] = {{"index.noun", "NOUN", 250}, {"index.verb", "VERB", 150}, {"index.adj", "ADJ", 75},
                  {"index.adv", "ADV", 25}};
    // A set, so a spelling shared by several forms or lemmas counts once in the acceptance rate.
    // "Work" as a noun and as a verb is one entry.
    std::set<std::string> words;
    std::vector<std::string> missing;
    size_t lemmas = 0;
    CCachedLexicon& lexicon = s_query->GetLexicon();
    for (const auto& group : groups) {
        const int set = s_morph->FindSet(group.set);
        ASSERT_GE(set, 0) << group.set;
        // The codes depend only on the set, so they are fetched once for each group and tried on
        // all of its lemmas.
        const std::vector<int> codes = lexdata::AllFormCodes(s_query->GetStore(), set);
        for (const std::string& lemma : FrequentLemmas(group.index, group.count)) {
            // Counted before the lookup, so lemmas missing from the lexicon are part of the 500
            // too.
            ++lemmas;
            const int lexeme = s_query->FindLexeme(platform::FromUtf8(lemma).c_str(), set);
            if (lexeme == 0) {
                // The set name is added because the same lemma may be found in one class and
                // missing in another.
                missing.push_back(lemma + " " + group.set);
                continue;
            }
            for (int code : codes) {
                char text[200];
                // Not every code of the set has a word for every lexeme. A code that fails or
                // gives empty text is passed over and is not an error.
                if (lexicon.GetWord(lexeme, code, text, sizeof text, false) && text[0])
                    words.insert(platform::ToUtf8(text));
            }
        }
    }
    // Fails when an index file is missing or yields too few usable lemmas. Without this check the
    // sample could shrink unnoticed.
    EXPECT_EQ(lemmas, 500u);
    // the index spells proper names in lower case (monday): a few such
    // lemmas are in the lexicon as names only
    EXPECT_LE(missing.size(), 10u) << "sample lemmas not in the lexicon: " << ::testing::PrintToString(missing);
    // Must be fatal and come before the division: with no words the rate would be 0 / 0, and with
    // a few it would say little about the lexicon.
    ASSERT_GT(words.size(), 1200u);
    const std::set<std::string> rejected = lexdata::HunspellRejects(words, "en_US");
    // With 1500 words, 24 rejected ones give 0.984 and pass the limit below, while 31 give about
    // 0.979 and fail it.
    const double accepted = 1.0 - static_cast<double>(rejected.size()) / static_cast<double>(words.size());
    // Printed on success as well, so the rejected forms can be looked through even while the rate
    // is above the limit.
    std::printf("hunspell accepted %.2f%% of %zu forms; rejected:", 100.0 * accepted, words.size());
    for (const std::string& w : rejected)
        std::printf(" %s", w.c_str());
    std::printf("\n");
    EXPECT_GE(accepted, 0.98);
}

// Idents that name one word in two ways name the same lexeme; the readings
// come in lexeme order, so this also checks which reading comes first.
TEST(EnglishLexiconIdents, IdentsNameTheIntendedLexemes)
{
    const std::string dir = lexdata::DataDir();
    ASSERT_TRUE(std::filesystem::exists(dir + "/Eng/Eng.tdf")) << "no English lexicon in " << dir << "/Eng";
    BuildCategoryNameIndex();
    try {
        // Only an English module is given; the second one is null. The test never deletes the
        // module it creates here.
        SetUpLanguagePair(dir.c_str(), new CEngLanguageModule, nullptr, LOAD_LEXICON);
    } catch (CStrException* e) {
        // The message is copied first because Delete disposes of the exception that holds it. The
        // release has to come before FAIL, which returns from the test.
        const std::string message(e->GetMessage());
        e->Delete();
        ReleaseLanguagePair();
        FAIL() << "the English data does not load: " << message;
    }
    // Folds the two failure codes into 0, so the checks below have one value to test for an ident
    // that does not resolve.
    auto resolve = [](const char* ident) {
        const int id = GetCategoryId(ident);
        return id == kCategoryError || id == kCategoryUnavail ? 0 : id;
    };
    // Each row sets exactly one of sameAs and other. An ident is "I-E", a category, an underscore
    // and the lemma. A broad category such as PRON can cover several readings: for "it" it must
    // pick the PER-PRON lexeme, but for "mine" the PRON0 one.
    const struct {
        const char* name;
        const char* ident;
        const char* sameAs;  // nullptr: another lexeme than `other`
        const char* other;
    } pairs[] = {
        {"it is the personal pronoun", "I-EPRON_it", "I-EPER-PRON_it", nullptr},
        {"the dummy it is a lexeme of its own", "I-EPRON0_it", nullptr, "I-EPER-PRON_it"},
        {"one is the personal pronoun", "I-EPRON_one", "I-EPER-PRON_one", nullptr},
        {"mine is the possessive pronoun", "I-EPRON_mine", "I-EPRON0_mine", nullptr},
        {"yours is the possessive pronoun", "I-EPRON_yours", "I-EPRON0_yours", nullptr},
        {"hers is the possessive pronoun", "I-EPRON_hers", "I-EPRON0_hers", nullptr},
        {"that as determiner", "I-EDET_that", "I-EDET0_that", nullptr},
        {"that as conjunction", "I-ECONJ_that", "I-ECONJ0_that", nullptr},
        {"that as complementiser", "I-ECOMP_that", nullptr, "I-ECONJ_that"},
        {"if as conjunction", "I-ECONJ_if", "I-ECONJ0_if", nullptr},
        {"unless as conjunction", "I-ECONJ_unless", "I-ECONJ0_unless", nullptr},
        {"my as determiner", "I-EDET0_my", nullptr, "I-EPER-PRON_I"},
    };
    for (const auto& row : pairs) {
        SCOPED_TRACE(row.name);
        const int id = resolve(row.ident);
        // Checked on its own, because two idents that both fail to resolve would otherwise compare
        // as equal.
        EXPECT_NE(id, 0) << row.ident;
        if (row.sameAs)
            EXPECT_EQ(id, resolve(row.sameAs)) << row.ident << " and " << row.sameAs;
        else
            EXPECT_NE(id, resolve(row.other)) << row.ident << " and " << row.other;
    }
    // the ident text of a lexeme names its own category and lemma
    const struct {
        // The broad category ADV goes in and the lexeme's own ADV0 comes back, so the name is
        // built from the lexeme and is not an echo of the input. The underscore inside "a_lot"
        // stands for the space of the lemma. The other rows must come back unchanged, including
        // the capitals and the hyphen of "H-bomb".
        const char* ident;
        const char* text;
    } texts[] = {
        {"I-EADV_a_lot", "I-EADV0_a_lot"}, {"I-EDET0_this", "I-EDET0_this"}, {"I-EPRON0_there", "I-EPRON0_there"},
        {"I-EPART_in", "I-EPART_in"},     {"I-EPN_Sam", "I-EPN_Sam"},       {"I-EPN_H-bomb", "I-EPN_H-bomb"},
    };
    for (const auto& row : texts) {
        SCOPED_TRACE(row.ident);
        EXPECT_EQ(std::string(GetCategoryName(resolve(row.ident)).GetString()), row.text);
    }
    // Reached even when rows fail, because the checks after loading are all EXPECT and none of
    // them returns early. An ASSERT added above would skip this release.
    ReleaseLanguagePair();
}

}  // namespace
