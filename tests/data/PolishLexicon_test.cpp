// Checks the built Polish lexicon: the forms of a fixed sample of lemmas are
// spelt as the hunspell Polish dictionary spells them, and selected words get
// the analyses the engine relies on.
#include "CString.h"
#include "LexiconDataKit.h"
#include "CodePage.h"
#include "LexiconBuild.h"
#include "LexiconBuildMorph.h"
#include "LexiconBuildQuery.h"
#include "StrException.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The sample: lemmas of every inflecting set (set name, lemmas).
struct SampleGroup {
    // Name of the inflecting set, turned into its number by FindSet before the group is used.
    const char* set;
    // UTF-8 lemmas separated by spaces; the test splits them with a string stream.
    const char* lemmas;
};

// The pieces of a long list are joined by the compiler with nothing between them, so every piece
// but the last must end in a space. Without it the last lemma of one line and the first of the
// next would become one unknown word.
const SampleGroup kSample[] = {
    {"NOUN",
     "kot pies człowiek dom stół miasto okno dziecko kobieta mężczyzna rok dzień czas sprawa praca życie ręka "
     "oko ząb koń przyjaciel brat ojciec matka siostra syn córka kraj świat słowo woda ziemia noc rzecz "
     "wieś gość nauczyciel lekarz student książka szkoła droga głowa serce imię zwierzę muzeum morze pole "
     "kość pani pan chłopiec ptak drzewo kwiat most rzeka góra las miesiąc tydzień wiatr deszcz śnieg "
     "problem system rząd prezydent minister kierowca poeta artysta sędzia wojna pokój zamek wiadomość "
     "pieniądz telefon samochód pociąg komputer internet firma rodzina władza wolność młodzież"},
    {"NOUN-PL", "drzwi nożyczki spodnie urodziny wakacje skrzypce okulary"},
    {"VERB",
     "robić zrobić pisać napisać czytać przeczytać mówić powiedzieć widzieć zobaczyć być mieć iść pójść "
     "jechać pojechać chcieć móc musieć wiedzieć znać jeść pić spać dać dawać brać wziąć kupić kupować "
     "myśleć pracować mieszkać grać śpiewać tańczyć pływać żyć umrzeć nieść wieźć prosić płakać śmiać "
     "bać uczyć zacząć zaczynać skończyć kończyć otworzyć zamknąć siedzieć stać leżeć biec rosnąć kłaść "
     "położyć szukać znaleźć pomóc pomagać wrócić wracać zostać zostawać trzymać lubić kochać nienawidzić "
     "rozumieć zrozumieć odpowiedzieć pytać zapytać słyszeć usłyszeć czuć wybrać budować zbudować płacić "
     "tracić stracić dzwonić wysłać"},
    {"ADJ",
     "dobry zły duży mały nowy stary młody wysoki niski długi krótki szybki wolny ciepły zimny gorący "
     "ładny piękny brzydki mądry głupi bogaty biedny łatwy trudny ciężki lekki czysty brudny polski "
     "angielski niemiecki ważny ciekawy szczęśliwy smutny wesoły zdrowy chory pełny pusty ostatni "
     "pierwszy drugi trzeci tani drogi bliski daleki głęboki szeroki wąski gruby cienki słodki gorzki "
     "czerwony zielony niebieski żółty czarny biały jasny ciemny prawdziwy fałszywy spokojny"},
    {"ADV", "dobrze źle szybko wolno często rzadko bardzo dużo mało wysoko nisko daleko blisko łatwo trudno"},
    {"PPRON12", "ja ty my wy"},
    {"PPRON3", "on"},
    {"NUM", "dwa trzy cztery pięć sześć siedem osiem dziewięć dziesięć sto"},
    {"PACT", "robiący czytający piszący mówiący idący"},
    {"PPAS", "robiony napisany czytany widziany kupiony"},
    {"GER", "robienie czytanie pisanie mówienie picie"},
};

// The fixture's template argument. kCode selects the language and its lingdata folder, kFolder
// names both the data folder and the .tdf file in it, and kName appears only in the message for
// missing data.
struct PolishData {
    static constexpr const char* kCode = "pol";
    static constexpr const char* kFolder = "Pol";
    static constexpr const char* kName = "Polish";
};

// The query and the morphology description are static members, loaded once before the first test
// of the suite and shared by all of them, so a change that one test made to them would reach the
// next.
class PolishLexiconTest : public lexdata::LexiconDataTest<PolishData> {};

// Collects the forms of each sample lemma in two ways, from the lexicon's list of forms and by
// generating a word for every form code of the set, then measures what share of them hunspell
// accepts.
TEST_F(PolishLexiconTest, SampleFormsAreAcceptedByHunspell)
{
    // An empty list of rejected words counts as full acceptance further down, so the dictionary's
    // presence is checked before anything else.
    ASSERT_TRUE(std::filesystem::exists("/usr/share/hunspell/pl_PL.dic")) << "hunspell-pl is not installed";
    // A set, so that a spelling shared by several form codes or lemmas weighs once in the accepted
    // share.
    std::set<std::string> words;
    std::vector<std::string> missing;
    CCachedLexicon& lexicon = s_query->GetLexicon();
    for (const SampleGroup& group : kSample) {
        const int set = s_morph->FindSet(group.set);
        // A negative number means that the description has no set of this name. The test stops,
        // because the form codes are built from this number.
        ASSERT_GE(set, 0) << group.set;
        // The codes depend on the set and not on the lemma, so they are built once for each group.
        const std::vector<int> codes = lexdata::AllFormCodes(s_query->GetStore(), set);
        std::istringstream lemmas(group.lemmas);
        std::string lemma;
        while (lemmas >> lemma) {
            const int lexeme = s_query->FindLexeme(platform::FromUtf8(lemma).c_str(), set);
            // Lexeme 0 means not found. The lemma is noted and the loop goes on, so one run names
            // all the missing ones.
            if (lexeme == 0) {
                missing.push_back(lemma + " " + group.set);
                continue;
            }
            CStringArray forms;
            lexicon.GetAllForms(lexeme, forms);
            for (int i = 0; i < forms.GetSize(); ++i)
                words.insert(platform::ToUtf8(static_cast<const char*>(forms[i])));
            int generated = 0;
            for (int code : codes) {
                char text[200];
                // Not every combination of features has to have a form. A null or empty result is
                // passed over, and the check after the loop asks only for at least one generated
                // form per lemma.
                if (lexicon.GetWord(lexeme, code, text, sizeof text, false) && text[0]) {
                    words.insert(platform::ToUtf8(text));
                    ++generated;
                }
            }
            EXPECT_GT(generated, 0) << lemma << " " << group.set << ": no form generated";
        }
    }
    // Does not stop the test, so the spelling check still runs on the lemmas that were found.
    EXPECT_TRUE(missing.empty()) << "sample lemmas not in the lexicon: " << ::testing::PrintToString(missing);
    // Keeps the share below meaningful: it rules out a division by zero and a good result drawn
    // from a handful of words.
    ASSERT_GT(words.size(), 1000u);
    const std::set<std::string> rejected = lexdata::HunspellRejects(words, "pl_PL");
    // With 2000 forms, 30 rejected ones give 0.985 and pass, while 50 give 0.975 and fail.
    const double accepted = 1.0 - static_cast<double>(rejected.size()) / static_cast<double>(words.size());
    // Printed on success too, so the rejected forms can be read even while their share stays
    // within the limit.
    std::printf("hunspell accepted %.2f%% of %zu forms; rejected:", 100.0 * accepted, words.size());
    for (const std::string& w : rejected)
        std::printf(" %s", w.c_str());
    std::printf("\n");
    EXPECT_GE(accepted, 0.98);
}

// Analyses each word and looks for one reading that fits the whole expected text. Further readings
// do no harm, so an ambiguous form such as "kota" has one row for the genitive and one for the
// accusative.
TEST_F(PolishLexiconTest, WordsHaveTheExpectedAnalyses)
{
    struct Row {
        const char* name;
        const char* word;
        // The first piece, lemma and category, must open the analysis and end at a space or at its
        // end, so "kot NOUN" would not match "kot NOUN0". The later pieces may stand anywhere and
        // in any order; they are plain substrings, so write the attribute with its full value.
        const char* expected;  // part of one analysis: "lemma CATEGORY ATTR=VALUE,..." prefix pieces
    };
    // Each expected text is a list of pieces that must all occur in one analysis.
    const Row rows[] = {
        {"noun gen sg m2", "kota", "kot NOUN0|CASE=F-GEN|NUMBER=F-SING|GENDER=F-MZYW"},
        {"noun acc sg m2", "kota", "kot NOUN0|CASE=F-ACC|NUMBER=F-SING|GENDER=F-MZYW"},
        {"noun dat pl", "psom", "pies NOUN0|CASE=F-DAT|NUMBER=F-PLURAL"},
        {"past 1sg fem", "byłam", "być AUX|TENSE=F-PAST|PERSON=F-FIRST-P|NUMBER=F-SING|GENDER=F-FEM"},
        {"conditional 1sg fem", "zrobiłabym", "zrobić VERB|CONDIT=F-CONDIT-Y|PERSON=F-FIRST-P|GENDER=F-FEM|PERFECT=F-PERFECT-Y"},
        {"post-prepositional pronoun", "niego", "on PER-PRON|ZAIM-OS-FORMA=F-ZOF-NI"},
        {"short pronoun", "go", "on PER-PRON|CASE=F-ACC|ZAIM-OS-FORMA=F-ZOF-KROTKA"},
        {"preposition w + loc", "w", "w PREP|CASE=F-LOC"},
        {"preposition w + acc", "w", "w PREP|CASE=F-ACC"},
        {"vocalic preposition we", "we", "w PREP|CASE=F-LOC"},
        {"infinitive", "pisać", "pisać VERB|VB-FORM=F-INF-FORM|PERFECT=F-PERFECT-N"},
        {"imperative", "napisz", "napisać VERB|VB-FORM=F-IMP-FORM|PERSON=F-SECOND-P"},
        {"impersonal", "zrobiono", "zrobić VERB|VB-FORM=F-NNP-FORM"},
        {"future auxiliary", "będziemy", "będzieć AUX|PERSON=F-FIRST-P|NUMBER=F-PLURAL|TENSE=F-FUTURE"},
        {"conditional auxiliary", "byś", "bym AUX|PERSON=F-SECOND-P|GENDER=F-FEM|CONDIT=F-CONDIT-Y|MODE=F-SBJUNT"},
        {"conditional auxiliary 3pl", "by", "bym AUX|PERSON=F-THIRD-P|NUMBER=F-PLURAL|GENDER=F-MOS"},
        {"adjective comparative", "lepszego", "dobry ADJ0|GRADE=F-GR-COMP"},
        {"adjective plural m1", "dobrzy", "dobry ADJ0|NUMBER=F-PLURAL|GENDER=F-MOS"},
        {"active participle", "robiącego", "robiący IMSC-ADJ|NEG=F-NEG-N"},
        {"negated passive participle", "nierobionej", "robiony IMSB-ADJ|NEG=F-NEG-Y"},
        {"verbal noun", "czytania", "czytanie ODS-NOUN|CASE=F-GEN"},
        {"contemporary adverbial participle", "idąc", "idąc IMSW-ADV"},
        {"after po", "polsku", "polsku ADV0"},
        {"reflexive pronoun", "sobie", "się PER-PRON|CASE=F-DAT"},
        {"emphatic adjective", "same", "sam ADJ0|NUMBER=F-PLURAL|GENDER=F-NMOS"},
        {"pronoun to", "tym", "to PRON0|CASE=F-LOC"},
        {"preposition blisko", "blisko", "blisko PREP|CASE=F-GEN"},
        {"subordinating gdy", "gdy", "gdy CONJ-POD"},
        {"adverb też", "też", "też ADV0"},
        {"polite Pani", "Panią", "Pani PN|CASE=F-ACC|GENDER=F-FEM"},
        {"numeral m1", "dwaj", "dwa CARD-NUM|GENDER=F-MOS"},
        {"collective numeral", "dwoje", "dwa CARD-NUM|NUM-FORM=F-NUM-COLL"},
        {"modal powinien", "powinnam", "powinien MODAL|PERSON=F-FIRST-P|GENDER=F-FEM"},
        {"complementiser", "że", "że CONJ-POD"},
        {"contraction", "żeś", "żem CONTRACTION|PERSON=F-SECOND-P"},
        {"contraction 3sg", "gdyby", "gdybym CONTRACTION|PERSON=F-THIRD-P"},
        {"pluralia tantum", "drzwiami", "drzwi NOUN0|CASE=F-INSTR|NUMBER=F-PLURAL"},
        {"proper name", "Warszawy", "Warszawa PN|CASE=F-GEN|NUMBER=F-SING"},
        {"determiner", "tego", "ten DET0|CASE=F-GEN"},
        {"pronoun", "kogo", "kto PRON0|CASE=F-GEN"},
        {"modal verb", "mogę", "móc MODAL|PERSON=F-FIRST-P"},
        {"negation", "nie", "nie NEG-ADV"},
        {"question particle", "czy", "czy PART-PYT"},
        {"disjunctive conjunction", "lub", "lub CONJ-SZER"},
        {"agglutinate", "śmy", "em PART-AGL|PERSON=F-FIRST-P|NUMBER=F-PLURAL"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<std::string> analyses = Analyses(row.word);
        // A failed row does not stop the loop, and its message lists all the analyses found, which
        // shows whether the lemma, the category or a single attribute differs.
        EXPECT_TRUE(lexdata::HasAnalysis(analyses, row.expected)) << row.word << " lacks {" << row.expected << "}; has "
                           << ::testing::PrintToString(analyses);
    }
}

// Turns each row's attribute text into pairs of category ids and asks Generate for the one word it
// prefers.
TEST_F(PolishLexiconTest, GenerationPrefersRegularSpellings)
{
    struct Row {
        const char* name;
        const char* lemma;
        const char* set;
        // Comma-separated ATTR=VALUE items. What is not named is left to Generate: "kot" with only
        // NUMBER=F-PLURAL names no case and must give "koty". An empty text, as for "w", yields no
        // items and passes an empty list.
        const char* attributes;
        const char* expected;
    };
    // Several rows have a rival spelling that must lose. For "rób" it is "róbże", which the
    // converter test below expects to be marked as an alternative.
    const Row rows[] = {
        {"imperative without -że", "robić", "VERB", "VB-FORM=F-IMP-FORM,PERSON=F-SECOND-P", "rób"},
        {"lemma form", "kot", "NOUN", "CASE=F-NOM", "kot"},
        {"animal plural (m2 lexeme first)", "kot", "NOUN", "NUMBER=F-PLURAL", "koty"},
        {"masculine personal plural", "człowiek", "NOUN", "NUMBER=F-PLURAL", "ludzie"},
        {"preposition without vowel", "w", "PREP", "", "w"},
        {"post-prepositional pronoun", "on", "PPRON3", "CASE=F-GEN,ZAIM-OS-FORMA=F-ZOF-NI", "niego"},
        {"short accusative", "ja", "PPRON12", "CASE=F-ACC,ZAIM-OS-FORMA=F-ZOF-KROTKA", "mnie"},
        {"past 3sg masc", "zrobić", "VERB", "VB-FORM=F-BASE-FORM,TENSE=F-PAST,PERSON=F-THIRD-P", "zrobił"},
        {"conditional 1sg fem", "zrobić", "VERB",
         "VB-FORM=F-BASE-FORM,CONDIT=F-CONDIT-Y,PERSON=F-FIRST-P,GENDER=F-FEM", "zrobiłabym"},
        {"future of być", "będzieć", "BEDZIE", "VB-FORM=F-BASE-FORM,PERSON=F-THIRD-P", "będzie"},
        {"conditional auxiliary 2pl", "bym", "BY", "PERSON=F-SECOND-P,NUMBER=F-PLURAL,GENDER=F-MOS", "byście"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int set = s_morph->FindSet(row.set);
        ASSERT_GE(set, 0);
        std::vector<std::pair<int, int>> values;
        std::istringstream in(row.attributes);
        std::string item;
        while (std::getline(in, item, ',')) {
            // "CASE=F-NOM" has the sign at 4, which gives the attribute "CASE" and the value
            // "F-NOM".
            const size_t eq = item.find('=');
            ASSERT_NE(eq, std::string::npos);
            const int attribute = LexiconBuildCategoryId(item.substr(0, eq));
            const int value = LexiconBuildCategoryId(item.substr(eq + 1));
            // An id of 0 means an unknown name. Stopping here makes a misspelt row show up as such
            // and not as a wrongly generated word.
            ASSERT_NE(attribute, 0) << item;
            ASSERT_NE(value, 0) << item;
            values.emplace_back(attribute, value);
        }
        // The lemma is converted from UTF-8 on the way in and the result back to UTF-8 on the way
        // out, because the literals in the table are UTF-8.
        const std::string word = s_query->Generate(platform::FromUtf8(row.lemma).c_str(), set, values);
        EXPECT_EQ(platform::ToUtf8(word), row.expected);
    }
}

// Follows a link from a base lexeme to a derived one and compares the derived lemma, so it checks
// both that the link exists and that it leads to the right lexeme.
TEST_F(PolishLexiconTest, DerivationLinksReachParticiplesNounsAndAspectPartners)
{
    struct Row {
        const char* name;
        const char* base;
        const char* baseSet;
        // Passed to GetDerivation unchanged. It is the same number that stands in the converter's
        // link lines: "D", 2, "robić" leads to "robiąc" in the test below. Kind 8 goes from the
        // perfective verb to its imperfective partner, as from "zrobić" to "robić".
        int kind;
        const char* derived;
    };
    const Row rows[] = {
        {"contemporary adverbial participle", "robić", "VERB", 2, "robiąc"},
        {"anterior adverbial participle", "zrobić", "VERB", 3, "zrobiwszy"},
        {"active adjectival participle", "robić", "VERB", 4, "robiący"},
        {"passive adjectival participle", "robić", "VERB", 5, "robiony"},
        {"verbal noun", "czytać", "VERB", 7, "czytanie"},
        {"imperfective partner", "zrobić", "VERB", 8, "robić"},
        {"imperfective partner, other stem", "powiedzieć", "VERB", 8, "mówić"},
    };
    CCachedLexicon& lexicon = s_query->GetLexicon();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The set is needed besides the spelling, since a lexeme is looked up by lemma and set
        // together.
        const int base = s_query->FindLexeme(platform::FromUtf8(row.base).c_str(), s_morph->FindSet(row.baseSet));
        ASSERT_NE(base, 0) << row.base;
        // The result is itself a lexeme number, with 0 for no link, so it can be handed to
        // GetLemma directly.
        const int derived = lexicon.GetDerivation(base, row.kind);
        ASSERT_NE(derived, 0) << row.base << " has no derivation of kind " << row.kind;
        // Starts as an empty string, so that the comparison below reads a terminated text even if
        // nothing is written into it.
        char text[200] = "";
        lexicon.GetLemma(derived, text, sizeof text);
        EXPECT_EQ(platform::ToUtf8(text), row.derived);
    }
}

// The converter on a few PoliMorf lines with the real mapping files: the
// lexeme source it writes and its report.
TEST(PolishSourceConverterTest, MapsTagsIntoLexemesFormsAndLinks)
{
    // The tool is expected beside the data folder of the build. DATA_DIR is used directly, so
    // setting DRAVOLIN_DATA_DIR does not change which converter is tested.
    const std::filesystem::path tool = std::filesystem::path(DATA_DIR).parent_path() / "dvpolsrc";
    ASSERT_TRUE(std::filesystem::exists(tool)) << tool << " is not built";
    // The process id keeps the folders of test runs going on at the same time apart.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("dvpolsrc-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        // Each line is lemma;form;tag, and a dot in the tag joins alternatives, so "gen.acc"
        // stands for two cases. The last line has a tag that the mapping must not know. The block
        // closes the stream, which writes the text out before the tool reads the file.
        std::ofstream in(dir / "polimorf.txt");
        in << "kot;kot;subst:sg:nom:m2\n"
              "kot;kota;subst:sg:gen.acc:m2\n"
              "chłop;chłop;subst:sg:nom:m1\n"
              "chłop;chłopi;subst:pl:nom:m1\n"
              "chłop;chłopy;depr:pl:nom:m2\n"
              "robić;robić;verb:inf:imperf:refl.nonrefl\n"
              "robić;rób;verb:impt:sg:sec:imperf:refl.nonrefl\n"
              "robić;róbże;verb:impt:sg:sec:imperf:refl.nonrefl\n"
              "robić;robiłom;verb:praet:sg:n1.n2:pri:imperf:refl.nonrefl\n"
              "robić;robiąc;pcon:imperf:refl.nonrefl\n"
              "polski;polsku;adjp\n"
              "w;w;prep:loc:nwok\n"
              "w;we;prep:loc:wok\n"
              "xyz;xyz;foo:bar\n";
    }
    // The mapping files come from the source tree, so a change to them can alter the lines
    // expected below. Only standard output is piped into the report.
    const std::string cmd = tool.string() + " --polimorf " + (dir / "polimorf.txt").string() + " --lingdata " +
                            SOURCE_DIR + "/lingdata/pol --out " + (dir / "out.lex").string();
    std::string report;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p))
            report += buf;
        // pclose waits for the tool to end, so the output file is complete before it is read, and
        // it returns the exit status, which must be 0.
        EXPECT_EQ(pclose(p), 0) << report;
    }
    // Kept as a set because the checks ask only whether a line occurs, not where or how often.
    std::set<std::string> lines;
    {
        std::ifstream out(dir / "out.lex");
        std::string line;
        while (std::getline(out, line))
            lines.insert(line);
    }
    // The lines and the report are in memory by now, so the folder can go before the checks, and a
    // failing check leaves nothing behind.
    std::filesystem::remove_all(dir);

    struct Row {
        const char* name;
        // The whole line with its tabs. A lexeme without attributes still ends in a tab, as in the
        // line for "polsku", and would not be found without it.
        const char* line;
        // False for a line that must not be written, such as a separate m2 lexeme for "chłop" made
        // from its depreciative form.
        bool present;
    };
    const Row rows[] = {
        {"noun lexeme with its gender", "L\tkot\tNOUN\tGENDER-LEX=F-MZYW,*KIND=common", true},
        {"alternative case: one line each (gen)", "F\tkota\tCASE=F-GEN", true},
        {"alternative case: one line each (acc)", "F\tkota\tCASE=F-ACC", true},
        {"depreciative joins the m1 noun as an alternative", "F\tchłopy\tNUMBER=F-PLURAL,*VARIANT=alt", true},
        {"no m2 lexeme from the depreciative", "L\tchłop\tNOUN\tGENDER-LEX=F-MZYW,*KIND=common", false},
        {"non-reflexive verb lexeme", "L\trobić\tVERB\tPERFECT=F-PERFECT-N,REFL=F-REFL-N,*KIND=verb", true},
        {"reflexive verb lexeme", "L\trobić\tVERB\tPERFECT=F-PERFECT-N,REFL=F-REFL-Y,*KIND=verb", true},
        {"plain imperative preferred", "F\trób\tVB-FORM=F-IMP-FORM,PERSON=F-SECOND-P", true},
        {"emphatic imperative alternative", "F\tróbże\tVB-FORM=F-IMP-FORM,PERSON=F-SECOND-P,*VARIANT=alt", true},
        {"dropped paradigm cell",
         "F\trobiłom\tVB-FORM=F-BASE-FORM,TENSE=F-PAST,GENDER=F-NEUT", false},
        {"adverbial participle lexeme", "L\trobiąc\tPCON\t", true},
        {"adverbial participle link", "D\t2\trobić\tVERB\trobiąc\tPCON", true},
        {"form after po is its own lexeme", "L\tpolsku\tADJ-ADV\t", true},
        {"preposition lexeme per case", "L\tw\tPREP\tCASE=F-LOC", true},
        {"vocalic preposition is an alternative", "F\twe\t*VARIANT=alt", true},
    };
    // The count in a set is 0 or 1, so one comparison serves both the required and the forbidden
    // lines.
    for (const Row& row : rows)
        EXPECT_EQ(lines.count(row.line) == 1, row.present) << row.name << ": " << row.line;
    // The table's row for "robiłom" excludes only one exact line. This scan rejects the form with
    // any attributes, and the tab at the end of the prefix limits it to that very form.
    bool anyRobilom = false;
    for (const std::string& l : lines)
        anyRobilom = anyRobilom || l.rfind("F\trobiłom\t", 0) == 0;
    EXPECT_FALSE(anyRobilom);
    // Only the made-up tag may be reported as unmapped. The form "robiłom" is left out on purpose
    // by the mapping and must not raise the number to 2.
    EXPECT_NE(report.find("not mapped: 1 kinds"), std::string::npos) << report;
    EXPECT_NE(report.find("tag foo"), std::string::npos) << report;
}

}  // namespace
