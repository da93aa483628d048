// The Polish grammar on the built data folder: the Polish-English translator
// parses short sentences into the expected phrase shapes.
#include "BilingualDictionaryFile.h"
#include "LanguageDirection.h"
#include "ParserEngine.h"
#include "ParseTable.h"
#include "ParseTree.h"
#include "SndFstTrans.h"
#include "fixtures/parser/GrammarBracket.h"
#include "fixtures/translation/TranslationKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using translation_kit::DataDir;
using translation_kit::Joiner;
using translation_kit::Quiet;

// Keeps the bracket of every sentence's parse tree (parsed on copies of the
// words); the translation then goes on as usual.
class CPolTreeCatcher : public SndFstTrans {
public:
    explicit CPolTreeCatcher(const CString& dataDirectory) : SndFstTrans(dataDirectory) {}

    // True when there is a parser and its table holds at least one rule. The test asks this after
    // Init and before its first row.
    bool HasGrammar() {
        CParserEngine* parser = GetParser();
        return parser && !parser->GetTable().GetRuleStore().empty();
    }

    // Called in the course of a translation with the analysed words of a sentence. It does a parse
    // of its own, whose result is only recorded, and leaves words as it came. Each call adds one
    // entry to trees, except that without a parser nothing is added, which the test notices as a
    // wrong count.
    void OnWordsAnalysed(std::vector<CParseTree*>& words) override {
        CParserEngine* parser = GetParser();
        if (!parser) return;
        std::vector<CParseTree*> copies;
        // A null entry stays null, so each copy sits at the same position as its word. Cloning is
        // needed because the tree built from the copies is deleted below, while the translator
        // goes on with the words themselves.
        for (CParseTree* word : words) copies.push_back(word ? word->Clone() : nullptr);
        parser->PreParse(copies);
        CParseTree* tree = nullptr;
        parser->Parse(copies, tree, 0);
        // Done before the tree is deleted, as the bracket is read from its nodes. It also runs
        // when Parse left tree null, so a sentence without a tree still gets its entry and the
        // mismatch shows up in the comparison of brackets, not in the count.
        trees.push_back(grammar_kit::Bracket(tree));
        // Deletion starts from the root, since the node that Parse hands out need not be the top
        // one.
        if (tree) delete tree->GetRoot();
    }

    // Grows by one string per parsed sentence. The class does not empty it; the test does so
    // before each row.
    std::vector<std::string> trees;
};

// A sentence and the one bracket it must give, compared character by character. The name says
// which point of grammar the row stands for and is shown when the row fails.
struct Row {
    const char* name;
    const char* sentence;
    // Round brackets enclose a phrase: its category, after a colon its role in the phrase above,
    // then its parts in order. A word is written with a colon and its role. In "(SNT (NP:SUBJ
    // Kot:PRED) (VP:PRED upolował:PRED (NP:OBJ mysz:PRED)) .:MOD)" Kot heads the subject, mysz
    // heads the object inside the verb phrase, and the full stop hangs from the sentence. The top
    // SNT has no role.
    const char* tree;
};

// Joins the output words of a translation with single spaces.
struct OutputRow {
    const char* name;
    const char* sentence;                // UTF-8
    // Matched as plain substrings that mind capitals: "Five boys played" asks for the capital too,
    // while the rest of the sentence stays free.
    std::vector<const char*> expected;  // in the English output
    // Readings the sentence must not get, such as "volume" for the name Tom. Since a match inside
    // a longer word counts, some entries carry spaces: " this " is refused only as a word between
    // spaces. An empty list checks nothing.
    std::vector<const char*> absent;    // not in it
};

// Shares only the registration of the dictionary and the release. Each test loads the language
// pair and builds its translator itself, as the tests use different translator classes and a
// failed load has to stop the test through ASSERT_TRUE.
class PolishGrammarData : public ::testing::Test {
protected:
    void SetUp() override {
        // A missing grammar file skips the test on English output as well, since it shares the
        // fixture. Only the presence of the file is looked at here; whether the pair loads is
        // asserted in the test bodies.
        if (!std::filesystem::exists(DataDir() + "/Pol/PolParser.pdt"))
            GTEST_SKIP() << "no Polish grammar in " << DataDir() << " (make data)";
        RegisterBilingualDictionary();
    }
    // The translators are local to the test bodies, so they are gone by the time this runs, even
    // when an ASSERT ends a test early. The language pair is thus released last.
    void TearDown() override { ReleaseLanguagePair(); }
};

// Sends each sentence through a full translation and compares the bracket that CPolTreeCatcher
// recorded on the way, not the English that comes out.
TEST_F(PolishGrammarData, SentencesGetPhraseTrees) {
    // A word can be absent from its tree: in "On się boi psa." the reflexive się is gone, while
    // the impersonal się of "Tu się nie pali." stays as się:MOD, and "w 1990 roku" keeps 1990
    // alone. A node can also have no text, as the bare :PRED in "To tylko kot.", which stands
    // where the sentence has no verb. Some rows form contrasts, such as Coś as the object of
    // zrobiłem and as the subject of stało.
    const Row rows[] = {
        {"subject, verb, object", "Kot upolował mysz.",
         "(SNT (NP:SUBJ Kot:PRED) (VP:PRED upolował:PRED (NP:OBJ mysz:PRED)) .:MOD)"},
        {"genitive modifier", "Kot sąsiada upolował mysz.",
         "(SNT (NP:SUBJ Kot:PRED (NP:DETERM sąsiada:PRED)) (VP:PRED upolował:PRED (NP:OBJ mysz:PRED)) .:MOD)"},
        {"adjective after the noun", "Kot widzi sygnał graficzny.",
         "(SNT (NP:SUBJ Kot:PRED) (VP:PRED widzi:PRED (NP:OBJ sygnał:PRED (ADJP:MOD graficzny:PRED))) .:MOD)"},
        {"adjective before the noun", "Widzę dużego psa.",
         "(SNT (VP:PRED Widzę:PRED (NP:OBJ dużego:MOD psa:PRED)) .:MOD)"},
        {"negation and determiner", "Nie lubię tego psa.",
         "(SNT (VP:PRED Nie:MOD lubię:PRED (NP:OBJ tego:DETERM psa:PRED)) .:MOD)"},
        {"copula with an adjective", "Tom nie jest szczęśliwy.",
         "(SNT (NP:SUBJ Tom:PRED) (VP:PRED nie:MOD jest:PRED (ADJP:COMPL szczęśliwy:PRED)) .:MOD)"},
        {"coordinated subject and a prepositional phrase", "Pies i kot śpią w domu.",
         "(SNT (NP:SUBJ (NP:PRED Pies:PRED) i:CONJUNCT (NP:COMPL kot:PRED)) (VP:PRED śpią:PRED (PP:MOD w:PRED (NP:MOD domu:PRED))) .:MOD)"},
        {"pronoun object before the verb", "Kot mnie podrapał.",
         "(SNT (NP:SUBJ Kot:PRED) (VP:PRED mnie:OBJ podrapał:PRED) .:MOD)"},
        {"subjectless clause", "Poproszę piwo.",
         "(SNT (VP:PRED Poproszę:PRED (NP:OBJ piwo:PRED)) .:MOD)"},
        {"prepositional phrase after the object", "Lekarz usunął pocisk z pleców.",
         "(SNT (NP:SUBJ Lekarz:PRED) (VP:PRED usunął:PRED (NP:OBJ pocisk:PRED (PP:MOD z:PRED (NP:MOD pleców:PRED)))) .:MOD)"},
        {"object first, subject after the verb", "Książkę czyta Anna.",
         "(SNT (VP:PRED (NP:OBJ Książkę:PRED) czyta:PRED) (NP:SUBJ Anna:PRED) .:MOD)"},
        {"subject after the verb agrees with it", "Psa karmi Marek.",
         "(SNT (VP:PRED (NP:OBJ Psa:PRED) karmi:PRED) (NP:SUBJ Marek:PRED) .:MOD)"},
        {"nominative after a first-person verb stays its complement", "Nazywam się Anna.",
         "(SNT (VP:PRED Nazywam:PRED (NP:OBJ Anna:PRED)) .:MOD)"},
        {"passive with zostać", "Dom został zbudowany w zeszłym roku.",
         "(SNT (NP:SUBJ Dom:PRED) (VP:PRED (TVP:PRED został:MOD zbudowany:PRED) (PP:MOD w:PRED (NP:MOD zeszłym:MOD roku:PRED))) .:MOD)"},
        {"impersonal się with a verb of saying", "Mówi się, że on jest bogaty.",
         "(SNT (SNT:PRED (VP:PRED (TVP:PRED Mówi:PRED się:MOD))) (SNT:PRED-COMP ,:DUMMY że:CONJUNCT (NP:SUBJ on:PRED) (VP:PRED jest:PRED (ADJP:COMPL bogaty:PRED))) .:MOD)"},
        {"impersonal się before a negated verb", "Tu się nie pali.", "(SNT (VP:PRED Tu:MOD (TVP:PRED się:MOD nie:MOD pali:PRED)) .:MOD)"},
        {"reflexive się bound to its verb beside a subject", "On się boi psa.", "(SNT (NP:SUBJ On:PRED) (VP:PRED boi:PRED (NP:OBJ psa:PRED)) .:MOD)"},
        {"numeral rather than a noun before a genitive plural", "Mam kilka książek.", "(SNT (VP:PRED Mam:PRED (NP:OBJ kilka:DETERM książek:PRED)) .:MOD)"},
        {"capitalised numeral at the start rather than a name", "Wiele osób przyszło.", "(SNT (NP:SUBJ Wiele:DETERM osób:PRED) (VP:PRED przyszło:PRED) .:MOD)"},
        {"quantified subject before a neuter singular verb", "Pięciu chłopców grało w piłkę.",
         "(SNT (NP:SUBJ Pięciu:DETERM chłopców:PRED) (VP:PRED grało:PRED (PP:MOD w:PRED (NP:MOD piłkę:PRED))) .:MOD)"},
        {"quantity word with a genitive plural object", "Na stole leży dużo jabłek.",
         "(SNT (VP:PRED (PP:MOD Na:PRED (NP:MOD stole:PRED)) leży:PRED (NP:OBJ dużo:DETERM jabłek:PRED)) .:MOD)"},
        {"time span with temu before the verb", "Dwa lata temu byłem w Paryżu.",
         "(SNT (VP:PRED (AP:MOD (NP:MOD Dwa:DETERM lata:PRED) temu:PRED) byłem:PRED (PP:COMPL w:PRED (NP:MOD Paryżu:PRED))) .:MOD)"},
        {"subject before the verb that does not agree changes roles with the one after",
         "Ten list napisało dziecko.",
         "(SNT (VP:PRED (NP:OBJ Ten:DETERM list:PRED) napisało:PRED) (NP:SUBJ dziecko:PRED) .:MOD)"},
        {"two names in a row are one name", "Marta Zelinsky przygotowała projekt.",
         "(SNT (NP:SUBJ Marta:MOD Zelinsky:PRED) (VP:PRED przygotowała:PRED (NP:OBJ projekt:PRED)) .:MOD)"},
        {"a name in the genitive after a noun still depends on it", "Elżbieta jest królową Anglii.",
         "(SNT (NP:SUBJ Elżbieta:PRED) (VP:PRED jest:PRED (NP:OBJ królową:PRED (NP:DETERM Anglii:PRED))) .:MOD)"},
        {"the past of być before a noun is the verb when nothing else is", "Przyczyną wypadku była mgła.",
         "(SNT (NP:SUBJ Przyczyną:PRED (NP:DETERM wypadku:PRED)) (VP:PRED była:PRED (NP:OBJ mgła:PRED)) .:MOD)"},
        {"to as the copula with an adverb after it", "Ten pies to naprawdę przyjaciel.",
         "(SNT (NP:SUBJ Ten:DETERM pies:PRED) (VP:PRED to:PRED naprawdę:MOD (NP:OBJ przyjaciel:PRED)) .:MOD)"},
        {"an adverb qualifies the adjective before the noun after być", "To jest bardzo ładny dom.",
         "(SNT (NP:SUBJ To:PRED) (VP:PRED jest:PRED (NP:OBJ (ADJP:MOD bardzo:MOD ładny:PRED) dom:PRED)) .:MOD)"},
        {"an adverb rather than a noun before an adjective", "Jestem zbyt zmęczony.", "(SNT (VP:PRED Jestem:PRED (ADJP:COMPL zbyt:MOD zmęczony:PRED)) .:MOD)"},
        {"relative pronoun as the object of its clause", "Widziałem psa, którego kupiłeś.",
         "(SNT (VP:PRED Widziałem:PRED (NP:OBJ psa:PRED)) (SNT:MOD ,:DUMMY (VP:PRED (NP:OBJ którego:PRED) kupiłeś:PRED)) .:MOD)"},
        {"participle with its agent after the noun", "Wojna prowadzona przez króla trwała długo.",
         "(SNT (NP:SUBJ Wojna:PRED (ADJP:COMPL prowadzona:PRED (PP:MOD przez:PRED (NP:MOD króla:PRED)))) (VP:PRED trwała:PRED długo:MOD) .:MOD)"},
        {"a year in figures with roku is the number alone", "Dom został zbudowany w 1990 roku.",
         "(SNT (NP:SUBJ Dom:PRED) (VP:PRED (TVP:PRED został:MOD zbudowany:PRED) (PP:MOD w:PRED (NP:MOD 1990:PRED))) .:MOD)"},
        {"passive with zostać and its subject after it", "Zostało zorganizowane przyjęcie.",
         "(SNT (VP:PRED (TVP:PRED Zostało:MOD zorganizowane:PRED)) (NP:SUBJ przyjęcie:PRED) .:MOD)"},
        {"subject between the verb and its object", "Czy lubi pan deszcz?", "(SNT Czy:MOD (VP:PRED lubi:PRED (NP:OBJ deszcz:PRED)) (NP:SUBJ pan:PRED) ?:DUMMY)"},
        {"the copula with an adverb", "Jutro będzie dobrze.", "(SNT (NP:SUBJ Jutro:PRED) (VP:PRED będzie:PRED dobrze:MOD) .:MOD)"},
        {"a verb after an adverb keeps its verb reading", "Czy teraz działa?", "(SNT Czy:MOD (VP:PRED teraz:MOD działa:PRED) ?:DUMMY)"},
        {"ma opening a sentence without another verb is the verb", "Ma duży dom.", "(SNT (VP:PRED Ma:PRED (NP:OBJ duży:MOD dom:PRED)) .:MOD)"},
        {"to opening a sentence without a verb takes the copula", "To tylko kot.",
         "(SNT (NP:SUBJ To:PRED) (VP:PRED :PRED tylko:MOD (NP:OBJ kot:PRED)) .:MOD)"},
        {"an adverb between być and its prepositional phrase", "Jestem teraz w szkole.",
         "(SNT (VP:PRED Jestem:PRED teraz:MOD (PP:COMPL w:PRED (NP:MOD szkole:PRED))) .:MOD)"},
        {"object and a dative indirect object after it", "Oddam książkę Tomowi.",
         "(SNT (VP:PRED Oddam:PRED (NP:OBJ książkę:PRED) (NP:IOBJ Tomowi:PRED)) .:MOD)"},
        {"object and an instrumental of time", "Oglądam telewizję wieczorem.",
         "(SNT (VP:PRED Oglądam:PRED (NP:OBJ telewizję:PRED) (NP:MOD wieczorem:PRED)) .:MOD)"},
        {"pronoun object right after the verb, subject after it", "Czy kiedykolwiek ugryzł cię pies?",
         "(SNT Czy:MOD (VP:PRED kiedykolwiek:MOD ugryzł:PRED cię:OBJ) (NP:SUBJ pies:PRED) ?:DUMMY)"},
        {"pronoun rather than a noun of the same spelling", "Znam go dobrze.", "(SNT (VP:PRED Znam:PRED go:OBJ dobrze:MOD) .:MOD)"},
        {"nominative pronoun subject before the verb", "Ktoś zgubił psa.", "(SNT (NP:SUBJ Ktoś:PRED) (VP:PRED zgubił:PRED (NP:OBJ psa:PRED)) .:MOD)"},
        {"pronoun object before the verb", "Coś zrobiłem.", "(SNT (VP:PRED Coś:OBJ zrobiłem:PRED) .:MOD)"},
        {"pronoun before the verb that can be its subject", "Coś się stało.", "(SNT Coś:SUBJ (VP:PRED stało:PRED) .:MOD)"},
        {"names after a noun that name it", "To jest firma Mossack Zelinsky.",
         "(SNT (NP:SUBJ To:PRED) (VP:PRED jest:PRED (NP:OBJ firma:PRED Mossack:MOD Zelinsky:MOD)) .:MOD)"},
        {"passive with an agent", "List został napisany przez Marka.",
         "(SNT (NP:SUBJ List:PRED) (VP:PRED (TVP:PRED został:MOD napisany:PRED) (PP:MOD przez:PRED (NP:MOD Marka:PRED))) .:MOD)"},
        {"a verbal noun with no noun reading after a preposition heads its noun phrase", "Czekam na postawienie diagnozy.",
         "(SNT (VP:PRED Czekam:PRED (PP:MOD na:PRED (NP:MOD postawienie:PRED (NP:DETERM diagnozy:PRED)))) .:MOD)"},
        {"objects joined by a conjunction after the verb are one object", "Mam kota i psa.",
         "(SNT (VP:PRED Mam:PRED (NP:OBJ (NP:PRED kota:PRED) i:CONJUNCT (NP:COMPL psa:PRED))) .:MOD)"},
        {"a question word before a clause with its subject opens a complement clause", "Wiem, gdzie on mieszka.",
         "(SNT (SNT:PRED (VP:PRED Wiem:PRED)) (SNT:PRED-COMP ,:DUMMY gdzie:CONJUNCT (NP:SUBJ on:PRED) (VP:PRED mieszka:PRED)) .:MOD)"},
        {"a loose conjunction and noun phrase join the noun phrase inside the phrase before them",
         "Chronił dzieci przed zimnem i głodem.",
         "(SNT (VP:PRED Chronił:PRED (NP:OBJ dzieci:PRED (PP:MOD przed:PRED (NP:MOD (NP:PRED zimnem:PRED) i:CONJUNCT "
         "(NP:COMPL głodem:PRED))))) .:MOD)"},
        {"a particle and an object the parse left after a clause join its verb phrase", "Masz jeszcze jakieś pomysły?",
         "(SNT (VP:PRED Masz:PRED jeszcze:MOD (NP:OBJ jakieś:DETERM pomysły:PRED)) ?:DUMMY)"},
        {"a number alone after a preposition is its object", "Ceny wzrosły o 10%.",
         "(SNT (NP:SUBJ Ceny:PRED) (VP:PRED wzrosły:PRED (PP:MOD o:PRED 10%:MOD)) .:MOD)"},
        {"an imperative takes its infinitive phrase", "Daj mi znać.", "(SNT (VP:PRED Daj:PRED mi:OBJ (VP:MOD znać:PRED)) .:MOD)"},
        {"a prepositional relative waits for its clause past an adverb", "Mam przyjaciela, z którym często gram w szachy.",
         "(SNT (VP:PRED Mam:PRED (NP:OBJ przyjaciela:PRED)) (SNT:MOD ,:DUMMY (PP:MOD z:PRED którym:MOD) (VP:PRED często:MOD gram:PRED "
         "(PP:MOD w:PRED (NP:MOD szachy:PRED)))) .:MOD)"},
        {"a prepositional relative takes a clause with its subject", "Znam kraj, w którym Anna mieszka.",
         "(SNT (VP:PRED Znam:PRED (NP:OBJ kraj:PRED)) (SNT:MOD ,:DUMMY (PP:MOD w:PRED którym:MOD) (NP:SUBJ Anna:PRED) (VP:PRED mieszka:PRED)) .:MOD)"},
        {"a genitive the parse left after a noun in the instrumental is its dependent", "Jan jest członkiem partii politycznej.",
         "(SNT (NP:SUBJ Jan:PRED) (VP:PRED jest:PRED (NP:OBJ członkiem:PRED (NP:DETERM partii:PRED (ADJP:MOD politycznej:PRED)))) .:MOD)"},
    };
    const CString dir(DataDir().c_str());
    // A load that fails is a failure and not a skip, because SetUp has already found the grammar
    // file. The translator is built only after the pair is loaded.
    ASSERT_TRUE(translation_kit::LoadPolishEnglish(dir)) << "the language pair does not load from " << DataDir();
    CPolTreeCatcher translator(dir);
    translator.Init();
    // With no parser or no rules the rows could not give their trees, and this one failure says so
    // in place of one for each row.
    ASSERT_TRUE(translator.HasGrammar());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // TranslateSentence takes a receiver for the output, but nothing is read from it here: the
        // result of interest is in translator.trees.
        Quiet quiet;
        // One translator serves all the rows, so the tree of the row before has to go first;
        // otherwise the count below would be 2 on the second row.
        translator.trees.clear();
        translation_kit::TranslateSentence(translator, row.sentence, quiet);
        // More than one entry means the text was taken as several sentences, and none means that
        // no parse was recorded. It is an ASSERT because front() on an empty vector is undefined,
        // and it ends the whole test, whereas a wrong tree only marks its row and lets the next
        // one run.
        ASSERT_EQ(translator.trees.size(), 1u);
        EXPECT_EQ(translator.trees.front(), row.tree);
    }
}

// What the tree shapes above give in English, where the Polish-to-English
// transfer already handles them.
TEST_F(PolishGrammarData, ShapesReachTheEnglishOutput) {
    // Several sentences stand in the table of trees as well, among them "Książkę czyta Anna." and
    // "Mam kilka książek.". When one fails here but passes there, the shape of the parse is as
    // expected and the cause is to be sought elsewhere. Other rows hold two readings of one word
    // apart: "Broń" is a weapon before a relative clause that agrees with it, and the order
    // "Defend" in "Broń się!".
    const OutputRow rows[] = {
        {"subject after the verb comes first", "Książkę czyta Anna.", {"Anna reads a book"}, {"It reads"}},
        {"passive with zostać", "List został napisany przez Marka.", {"was written"}, {"stayed"}},
        {"numeral before a genitive plural", "Mam kilka książek.", {"books"}, {"a few of", "the a"}},
        {"quantified subject", "Pięciu chłopców grało w piłkę.", {"Five boys played"}, {"It played"}},
        {"time span with temu", "Dwa lata temu byłem w Paryżu.", {"two years ago"}, {"this"}},
        {"capitalised unknown words are a name", "Pilota zidentyfikowano jako Dilokrita Pattavee.",
         {"Dilokrita Pattavee"}, {"the Dilokrita", "the Pattavee"}},
        {"a name after a preposition stays singular", "Vidal przyszedł z Sewilli.", {"Seville"}, {"Sevilles"}},
        {"pronoun object and the subject after the verb", "Czy kiedykolwiek ugryzł cię pies?",
         {"Has the dog ever bitten you"}, {}},
        {"an adverb of time before a verb it cannot be the subject of", "Wczoraj odwiedził nas wujek.",
         {"The uncle visited us yesterday"}, {}},
        {"a pronoun subject gets no second subject", "Ktoś odpowiedział.", {"Somebody answered"}, {"He somebody"}},
        {"an adjective after być and an adverb", "Była tak piękna.", {"She was so beautiful"}, {"beauties"}},
        {"a capitalised first word the dictionary translates is no name", "Nadal nie jestem pewna.", {"still"},
         {"Nadal"}},
        {"może before an infinitive is the modal", "Tom może wrócić.", {"Tom can return"}, {"maybe"}},
        {"an inflected given name at the start is the name", "Tomowi spodobał się ten pomysł.", {"Tom"}, {"volume"}},
        {"to as the copula before a relative clause with a verb", "Sofokles i Arystofanes to wciąż popularni pisarze, których książki są znane.",
         {"are still popular writers"}, {" this "}},
        {"to with a noun before a relative clause", "To mój dom, w którym mieszkam.", {"This is my house"}, {}},
        {"to with a noun and no verb", "To książka.", {"This is a book"}, {"This book"}},
        {"a year in figures", "Urodziłem się w 1985 roku.", {"in 1985"}, {"year"}},
        {"the name the dictionary knows before a family name", "Mieszkam w Krakowie.", {"Cracow"}, {"Cracows"}},
        {"a noun before a relative that agrees with it is no imperative", "Broń, której używali, była stara.",
         {"weapon"}, {"Defend"}},
        {"an imperative with no relative after it stays one", "Broń się!", {"Defend"}, {"weapon"}},
        {"a dictionary phrase before the verb is its subject", "Unia Europejska przyjęła ustawę.",
         {"The European Union accepted"}, {"She", "It "}},
    };
    const CString dir(DataDir().c_str());
    ASSERT_TRUE(translation_kit::LoadPolishEnglish(dir)) << "the language pair does not load from " << DataDir();
    // The plain translator is enough, as no tree is recorded in this test and only the output
    // counts.
    SndFstTrans translator(dir);
    translator.Init();
    for (const OutputRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, so out.text holds this sentence only and an earlier row cannot
        // supply a piece.
        Joiner out;
        translation_kit::TranslateSentence(translator, row.sentence, out);
        // For "Mam kilka książek." the output must contain "books", and then neither "a few of"
        // nor "the a". Each wrong piece gets its own report with the full output, and the
        // remaining rows still run.
        for (const char* want : row.expected) EXPECT_NE(out.text.find(want), std::string::npos) << out.text;
        // The underscore is needed because not is a keyword in C++, another spelling of the !
        // operator. Empty output would pass this loop, so it is the expected pieces that show a
        // translation came out at all.
        for (const char* not_ : row.absent) EXPECT_EQ(out.text.find(not_), std::string::npos) << out.text;
    }
}

}  // namespace
