// Whole translations on the built data folder: the translator objects of both
// directions load every stage and turn short sentences into target words.
#include "BilingualDictionaryFile.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "FstSndTrans.h"
#include "LanguageDirection.h"
#include "PolLanguageModule.h"
#include "SndFstTrans.h"
#include "TranslationCallback.h"

#include "CException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Gives the root folder of the built data, which the tests use in two ways: SetUp looks for the
// two language files below it, and each run hands it on as the folder to load from. It is worked
// out afresh on each call, and the callers append parts that begin with a slash, so the value
// needs no slash at its end.
std::string DataDir()
{
    // A variable that is set wins over the built-in path, so a built test program can be pointed
    // at another data folder without compiling it again. The test is for null and not for
    // emptiness: a variable set to an empty text is still taken, and the paths made from it then
    // start at the root, as in /Eng/Eng.tdf. The returned text is copied into the result string.
    if (const char* env = std::getenv("DRAVOLIN_DATA_DIR"))
        return env;
    // DATA_DIR is a macro that has to expand to something a std::string can be made from, such as
    // a string literal. It is not defined among the code here, so the build or a header has to
    // supply it even when the environment variable is going to be used.
    return DATA_DIR;
}

// Collects the output words of a run, and the sentences begun.
class Collector : public CTranslationCallback {
public:
    // The checks look at target words and at the number of sentences, so the source words are let
    // go unrecorded. The answer is the same FALSE that BeginSentence gives, and no path of the
    // collector gives another.
    BOOL AddSourceWord(int, int, CBlockInfo&) override { return FALSE; }
    // Hands out sentence numbers from 0 upwards and counts at the same time. The number is written
    // before the count goes up, so the first sentence gets 0, the second gets 1, and after two
    // calls sentences holds 2, which is the value a row compares with. The pointer is written
    // without a test, so a caller has to pass a real one.
    BOOL BeginSentence(int, int, int* sentence) override
    {
        *sentence = sentences++;
        // The outcome is reported through the pointer and the counter. This return value does not
        // depend on them and is the same for the first sentence and for later ones.
        return FALSE;
    }
    // Progress has no bearing on which words come out, so the report is dropped and nothing in the
    // tests depends on how often it arrives.
    void ShowProgress(int, int) override {}
    // Adds the delivered tokens to the end of words, so several deliveries build up one continuous
    // list. The second argument is not looked at, which means that the order of the output is the
    // order of arrival. The vector comes by non-const reference but is only read here, and the
    // caller's tokens are left as they were.
    void PutTranslation(std::vector<CTextTokenEx>& out, int) override
    {
        // Tokens arrive in the program's code page while the expected words are UTF-8 literals, so
        // the conversion has to be done before anything is compared. Doing it at this one place
        // keeps words entirely in UTF-8. Without it, plain words such as "Kot" would still match,
        // but words with Polish letters such as "śpi" would not be found.
        for (const CTextTokenEx& w : out)
            words.push_back(platform::ToUtf8(w.text.str()));
    }

    // UTF-8 texts, one entry for each token delivered, punctuation marks included when they come
    // as tokens of their own. Nothing clears the list, so a collector that served a second run
    // would still hold the words of the first; each run therefore makes a new one.
    std::vector<std::string> words;
    // Serves both as the next number to hand out and as the count of sentences begun so far. It
    // must start at 0 for the two meanings to agree.
    int sentences = 0;
};

// Runs one text through a translator of either direction and returns the output as a single line
// of UTF-8, with one space between tokens. The translator must already be initialised, as Run does
// before the call. The result is built from everything in the collector, so it describes this text
// alone only if the collector was empty on entry. The sentence count stays behind in the collector
// for the caller to fetch.
std::string Translate(CTranslatorBase& translator, const std::string& utf8, Collector& collector)
{
    // The translator works on code page text, so the input is converted here, just as the output
    // is converted back in PutTranslation. Test sentences can thus be written in UTF-8 throughout,
    // which matters for Polish sources such as "Kot śpi."
    std::string cp = platform::FromUtf8(utf8);
    // The call below gets a plain pointer to writable characters. A vector supplies such a buffer,
    // owned by this function and separate from cp, so whatever is done to it cannot reach the
    // row's literal.
    std::vector<char> text(cp.begin(), cp.end());
    // No length is passed along with the pointer, so the text has to carry its own end mark. A
    // vector, unlike a string, does not put one after its last element; without this line a reader
    // looking for the end would run past the buffer. For an empty source the buffer is this one
    // zero byte, and data() still points to something readable.
    text.push_back('\0');
    // The three calls form a bracket: begin, translate, end. The other test keeps the same order
    // around TranslateText, so a change to what the bracket requires has to be made in both
    // places.
    translator.BeginTranslation();
    // The buffer has to stay alive and unmoved while this call runs, which holds because text is a
    // local that is not touched again. Results do not come back as a value but through the
    // callbacks of the collector.
    translator.Translate(text.data(), &collector);
    // The words are put together only after this call, so tokens handed over while the translation
    // is being closed are part of the result as well. Joining them earlier would miss those.
    translator.EndTranslation();
    // An empty string doubles as the sign that no word has been added yet, which the loop below
    // uses to decide about the separator. If the collector received nothing, the empty string is
    // the result, and a row that expects any word then fails with an empty text shown.
    std::string joined;
    // A space goes before each word except the first: "Kot", "śpi" and "." become "Kot śpi ." with
    // the full stop standing apart. This is why expected texts have a space before a comma, as in
    // "Wiem , że jesteś". An empty token in the middle would leave two spaces in a row, and an
    // expected phrase across that place would no longer match. The brackets are needed because the
    // conditional operator binds more loosely than the plus sign.
    for (const std::string& w : collector.words)
        joined += (joined.empty() ? "" : " ") + w;
    return joined;
}

// One translation and what is demanded of it. Rows are written as plain brace lists, so the order
// of the fields is part of the format of the table: a field inserted in the middle would shift the
// values of the rows already there. A new field is best placed last and given a default, as absent
// is.
struct Row {
    // Says which rule of the translation the row stands for. It plays no part in the run and
    // appears only in the trace of a failure, so it should be distinct enough to find the row
    // again among several hundred.
    const char* name;
    // Decides two things in Run that have to agree: which module is given as the source language,
    // and which translator class is created. True stands for an English source and Polish output,
    // false for the reverse.
    bool englishToPolish;
    // A whole text, which may hold more than one sentence. It ends at its first zero byte because
    // it is a plain C string; a text with such a byte inside needs the other test, whose rows use
    // std::string.
    const char* source;  // UTF-8
    int sentences;
    // Each entry is searched as a piece of the joined output, with case counting, and
    // independently of the others, so their order in the list proves nothing about order in the
    // output. Several words in one entry must stand side by side. A cut-off word accepts any
    // ending: "zmniejsz" takes whichever form of that verb is chosen. Two entries leave open what
    // stands between them, as in "Nie ma" and "mleka".
    std::vector<const char*> expected;  // words the output must hold (UTF-8)
    // Searched in the same way, so a short entry also hits inside longer words. The date row
    // therefore forbids " ma " with its spaces, since plain "ma" would be found in the "maja" it
    // expects. In the same manner "że" would also be found in "żeby". The default lets a row leave
    // the list out. An empty text must not be listed, because it is found in any output and would
    // fail the row.
    std::vector<const char*> absent = {};  // words it must not hold
};

// Shared ground for the tests that need real data. The language pair is set and released through
// free functions and is not passed to the translators, so it is state outside this class: a run
// has to set up its pair first and its user has to release it before the next row starts. The
// fixture checks the data, registers the dictionary and does a last release, while Run does the
// work for one row.
class TranslateData : public ::testing::Test {
protected:
    // Called by the test framework before each test of this fixture, on a fresh object. A fatal
    // failure in here keeps the test body from running but does not keep TearDown from running, so
    // TearDown may meet a state in which no pair was ever set up.
    void SetUp() override
    {
        // One file of each language is looked for, whichever direction a test needs, because each
        // run creates and sets up both modules. The check is for existence alone and says nothing
        // about the contents or about other files of the folder. It turns a data folder that was
        // not built into one clear message instead of a failure for each row, and it leaves SetUp
        // at once, so the registration below is not reached.
        ASSERT_TRUE(std::filesystem::exists(DataDir() + "/Eng/Eng.tdf") &&
                    std::filesystem::exists(DataDir() + "/Pol/Pol.tdf"))
            << "no built data in " << DataDir() << " (make data)";
        // Comes before any language pair is set up, since the tests themselves do no further
        // registration before they load all parts. It runs once per test and not once per program:
        // with both tests in one process it is called twice, so the registration has to accept
        // being repeated.
        RegisterBilingualDictionary();
    }
    // Covers the ways out of a test that do not reach the release at the end of a row, such as an
    // exception that leaves the test body and is caught by the framework. After a normal test the
    // pair has already been released, so this call finds nothing set up. ReleaseLanguagePair
    // therefore has to accept being called with no pair in place.
    void TearDown() override { ReleaseLanguagePair(); }

    // Builds the pair and the translator from nothing for a single row, translates, and returns
    // the joined output. Nothing learnt or left over in one translator can affect the next row, at
    // the price of loading the data each time. The pair is still in place on return and the caller
    // must release it. The translator, being a local, is already destroyed by then, also when an
    // exception leaves the function.
    std::string Run(const Row& row, int& sentences)
    {
        // Both languages are needed in either direction, so both modules are made before the
        // direction is looked at. The variables have the type of the common base so that the
        // conditional expressions below have one type whichever module they pick.
        CLanguageModule* eng = new CEngLanguageModule;
        // Neither module is deleted in these tests. After the call that sets up the pair, the two
        // pointers are not used again here, so code added below should not start to free or reuse
        // them without looking at what the pair does with them.
        CLanguageModule* pol = new CPolLanguageModule;
        // The string that DataDir returns is a temporary and is gone at the end of this line, so
        // dir has to hold its own copy of the characters. The same value goes to the pair and to
        // the translator, which makes sure that both load from one folder.
        const CString dir(DataDir().c_str());
        // The module of the source language goes first and that of the target second: eng, pol for
        // an English text and pol, eng for a Polish one. Both choices test the same flag, and they
        // have to be changed together, or one module would be passed twice and the other not at
        // all. The tests ask for every part to be loaded, since they check whole sentences and not
        // a single stage.
        SetUpLanguagePair(dir, row.englishToPolish ? eng : pol, row.englishToPolish ? pol : eng,
                          LOAD_ALL);
        // The class is chosen at run time, so the object is held through the base type that both
        // directions share. The smart pointer frees it on each way out, including an exception
        // from Init or from the translation. It stays empty until one of the two branches below
        // has filled it.
        std::unique_ptr<CTranslatorBase> translator;
        // Has to follow the same flag as the order of the modules above: FstSndTrans goes with eng
        // first, SndFstTrans with pol first. The translator is created after the pair has been set
        // up and is given only the folder, not the modules.
        if (row.englishToPolish)
            translator = std::make_unique<FstSndTrans>(dir);
        else
            translator = std::make_unique<SndFstTrans>(dir);
        // Separate from the constructor, and needed once before the first text. Putting it after
        // the branches lets both directions share the call. An exception from here passes through
        // to the test, which reports it under the name of the row.
        translator->Init();
        // New for each run, so the words and the sentence numbers start from nothing. It has to
        // outlive the translation, since the translator is given its address.
        Collector collector;
        // The source is a C string and becomes a std::string for this call. The result is kept in
        // a variable because the sentence count can be read only once the translation has
        // finished, and both have to leave the function.
        const std::string out = Translate(*translator, row.source, collector);
        // Reached only when the translation came to its end. If something above throws, the
        // caller's variable keeps the value it had, and no half-finished count gets out.
        sentences = collector.sentences;
        // Text and count belong to the same run: both come from the one collector, the text as the
        // return value and the count through the reference.
        return out;
    }
};

// Runs one table of sentences in which each row pins down one point of grammar or word choice.
// Wrong words are reported without stopping, so a single run shows all rows that a changed rule
// has disturbed. An exception is different and ends the test at that row. Rows do not depend on
// each other and may be added in any place.
TEST_F(TranslateData, ShortSentencesGiveTargetWords)
{
    const Row rows[] = {
        {"English noun and verb", true, "The cat sleeps.", 1, {"Kot", "."}},
        {"English two sentences", true, "I have a dog. The house is big.", 2, {"psa", "Dom"}},
        {"feminine pronoun", true, "She sleeps.", 1, {"Ona śpi"}},
        {"past tense agrees with the subject", true, "I saw her.", 1, {"Widziałem ją"}},
        {"present perfect becomes the past", true, "We have seen this film.", 1, {"Zobaczyliśmy ten film"}},
        {"simple present stays imperfective", true, "She reads a book every day.", 1, {"Ona czyta"}},
        {"future of be", true, "I will be at home tomorrow.", 1, {"Będę w domu"}},
        {"future of a perfective verb", true, "She will read the book.", 1, {"przeczyta książkę"}},
        {"possessive determiner", true, "My brother works in a bank.", 1, {"Mój brat pracuje w banku"}},
        {"several-word translation", true, "Age diminished his strength.", 1, {"zmniejsz"}},
        {"plural subject", true, "The dogs bark.", 1, {"Psy szczekają"}},
        {"plural predicate noun", true, "They are students.", 1, {"studentami"}},
        {"do with not", true, "He did not come.", 1, {"On nie przyszedł"}},
        {"negated existential keeps its negation and genitive", true, "There is no milk in the fridge.", 1,
         {"Nie ma", "mleka"}},
        {"all before a singular noun", true, "I worked all night.", 1, {"całą noc"}},
        {"tag question", true, "It is cold, isn't it?", 1, {"prawda", "?"}, {"nie jest"}},
        {"possessive of the subject is dropped", true, "She sent a parcel to her father.", 1, {"paczkę ojcu"},
         {"jej"}},
        {"possessive of another person stays", true, "She met his father.", 1, {"jego ojca"}},
        {"time noun phrase after the object", true, "They will visit us next year.", 1, {"w przyszłym roku"}},
        {"every with a part of the day", true, "We go there every day.", 1, {"każdego dnia"}},
        {"possessive ending", true, "The cat's toy is red.", 1, {"Zabawka kota"}},
        {"capitalised words read as a name", true, "Bill Gates founded Microsoft.", 1, {"Bill Gates"},
         {"Rachunek", "przedsiębiorca"}},
        {"a name before the possessive ending", true, "Apple's CEO spoke.", 1, {"Apple"}, {"Jabłko"}},
        {"question with the copula first", true, "Are you tired?", 1, {"Czy jesteś zmęczony"}},
        {"question with a modal first", true, "Can you swim?", 1, {"Czy możesz pływać"}},
        {"a given name stays as written", true, "I saw Tom yesterday.", 1, {"Tom"}, {"Tomek", "Tomka"}},
        {"question with a place after the subject", true, "Are you in a rush?", 1, {"Czy jesteś w pośpiechu"}},
        {"question word before the fronted auxiliary", true, "What do you want?", 1, {"Co chcesz", "?"}},
        {"question word before a modal", true, "Where can we go?", 1, {"Gdzie możemy iść"}},
        {"object pronoun before a time phrase", true, "I met her last week.", 1, {"Spotkałem ją w zeszłym tygodniu"}},
        {"reflexive verb of a phrase takes the tense and person", true, "The car crashed.", 1,
         {"Samochód rozbił się"}},
        {"relative word as the subject agrees with its noun", true, "The woman who works here is nice.", 1,
         {"Kobieta", "która pracuje"}, {"kto"}},
        {"time word in a relative clause before the main verb", true, "The boy who came yesterday was tired.", 1,
         {"Chłopiec", "który przyszedł wczoraj , był zmęczony"}},
        {"prepositional phrase before the clause without a comma", true, "On Monday the shop was closed.", 1,
         {"W poniedziałek sklep został zamknięty"}},
        {"relative word as the object", true, "I read the book that you bought.", 1, {"książkę", "którą kupiłeś"},
         {"że"}},
        {"clauses joined by a comma and a conjunction", true, "He is tall, but his brother is short.", 1,
         {"On jest wysoki", "ale jego brat jest"}},
        {"reported speech", true, "\"I am tired,\" he said.", 1, {"Jestem zmęczony", "powiedział"}},
        {"a list of objects keeps its case", true, "She bought apples, pears and plums.", 1,
         {"Ona kupiła jabłka", "gruszki i śliwki"}},
        {"object pronoun takes its short form", true, "I saw him yesterday.", 1, {"Widziałem go"}, {"jego"}},
        {"object pronoun after a preposition keeps its n-form", true, "I went to him.", 1, {"do niego"}},
        {"so that gives żeby with the past", true, "He came so that she could see him.", 1,
         {"przyszedł , żeby", "mogła go widzieć"}, {"tak", "może", "było"}},
        {"first of two objects is the dative", true, "She gave him the book.", 1, {"dała mu książkę"}},
        {"noun as the first of two objects", true, "He gave the boy a book.", 1, {"chłopcu książkę"}},
        {"relative word keeps the case of its role", true, "The book that I read was good.", 1,
         {"Książka , którą"}, {"która "}},
        {"past plural of a thing noun subject", true, "The documents showed many things.", 1, {"Dokumenty pokazały"}},
        {"there were", true, "There were protests.", 1, {"Były protesty"}},
        {"never before the verb negates it", true, "He never came back.", 1, {"nigdy nie wrócił"}},
        {"adverb of frequency before the verb", true, "She often reads books.", 1, {"często czyta książki"}},
        {"adverb between auxiliary and participle", true, "I have already seen it.", 1, {"Już zobaczyłem"},
         {"widzieć"}},
        {"relative clause inside the sentence closed by a comma", true, "The woman who works here is nice.", 1,
         {"Kobieta , która pracuje", "tu , jest miła"}},
        {"relative subject with a modal is third person", true, "I have a tool that can sort cells.", 1,
         {"które może sortować"}},
        {"please before an imperative", true, "Please help me.", 1, {"Proszę , pomóż mi"}, {"prosić"}},
        {"please at the end", true, "Close the door, please.", 1, {"Zamknij drzwi , proszę"}, {"prosić"}},
        {"all before a plural noun", true, "All cats are black.", 1, {"Wszystkie koty są czarne"}, {"Wsze"}},
        {"all alone", true, "All is well.", 1, {"Wszystko jest"}, {"Wsze"}},
        {"possessive in its common spelling", true, "My health is good.", 1, {"Moje zdrowie"}, {"Me "}},
        {"possessive with persons in the plural", true, "My parents live here.", 1, {"Moi rodzice"}},
        {"not of be before the verb", true, "I wasn't busy.", 1, {"Nie byłem zajęty"}},
        {"not of be in a question", true, "Aren't you curious about it?", 1, {"Czy nie jesteś ciekawy"}},
        {"imperative of be", true, "Be careful.", 1, {"Bądź ostrożny"}, {"Być"}},
        {"present and past spelt alike after a third person", true, "He read the book.", 1, {"przeczytał"}},
        {"present and past spelt alike in a past sentence", true, "The book that I read was good.", 1,
         {"którą przeczytałem , była dobra"}},
        {"present and past spelt alike with yesterday", true, "I read the book yesterday.", 1, {"Przeczytałem"}},
        {"simple present of such a verb stays imperfective", true, "I read books every day.", 1, {"Czytam"}},
        {"short object pronoun before the infinitive", true, "I want to see you.", 1, {"Chcę cię"}},
        {"no before the object negates the verb", true, "I have no money.", 1, {"Nie mam żadn"}},
        {"no before the subject negates the verb", true, "No man came.", 1, {"Żaden mężczyzna nie przyszedł"}},
        {"participle of a reflexive phrase agrees and drops się", true, "The game is based on a battle.", 1,
         {"Gra jest opierana na"}, {"się"}},
        {"at an hour written as a word", true, "He came at ten.", 1, {"o dziesiątej"}},
        {"at a time written with digits", true, "At 11:20, the police arrived.", 1, {"O 11:20"}},
        {"fronted do left outside its clause", true, "Do you have any brothers or sisters?", 1, {"Czy masz"},
         {"Robią"}},
        {"let's with a verb", true, "Let's do it again.", 1, {"Zróbmy to"}, {"Pozwalają"}},
        {"let with a person", true, "Let him go.", 1, {"Pozwól mu"}},
        {"first person pronoun before its verb in a flat parse", true, "I am a little scared.", 1, {"Jestem"},
         {"Ja "}},
        {"the person told in the dative", true, "I told you.", 1, {"Powiedziałem ci"}},
        {"that after a pronoun object says what was told", true, "She told me that he was ill.", 1,
         {"powiedziała mi , że"}, {"którego"}},
        {"two before a feminine noun", true, "I have two sisters.", 1, {"Mam dwie siostry"}},
        {"because opens its clause without że", true, "I stayed because it rained.", 1, {"Zostałem , ponieważ"},
         {"że"}},
        {"finite object clause takes że", true, "I know you are here.", 1, {"Wiem , że jesteś"}},
        {"it as to with a predicate noun", true, "It was my fault.", 1, {"To była moja wina"}},
        {"many governs the genitive and a neuter verb", true, "Many people came.", 1, {"Wielu ludzi przyszło"}},
        {"many before a noun of things", true, "Many books were sold.", 1, {"Wiele książek"}, {"Wielu"}},
        {"several before masculine persons", true, "I met several teachers.", 1, {"kilku nauczycieli"},
         {"kilek"}},
        {"a few before a noun of things", true, "We visited a few cities.", 1, {"kilka miast"}, {"Niewiele"}},
        {"all before masculine persons", true, "All the boys were tired.", 1, {"Wszyscy chłopcy byli"}},
        {"there are many", true, "There are many people here.", 1, {"Jest wielu ludzi"}},
        {"there were five", true, "There were five cats.", 1, {"Było pięć kotów"}},
        {"gerund after a verb is an infinitive", true, "She started crying.", 1, {"zaczęła płakać"}},
        {"whose clause with the copula and its closing comma", true, "The man whose brother is a doctor lives here.",
         1, {"Mężczyzna , którego brat jest lekarzem , mieszka tu"}, {"kogo"}},
        {"which as the object in a past sentence", true, "The book which I read was good.", 1,
         {"Książka , którą przeczytałem , była dobra"}, {"ja "}},
        {"clause after what takes no że", true, "Do you know what they want?", 1, {"wiesz , co chcą"},
         {"że"}},
        {"clause after everything opens with co", true, "Her husband eats everything she puts in front of him.",
         1, {"wszystko , co ona"}, {"że"}},
        {"thank you in the first person", true, "Thank you.", 1, {"Dziękuję"}},
        {"a pronoun after a verb governing the dative", true, "I believe you.", 1, {"Wierzę ci"}},
        {"no in a sentence in pieces negates its verb", true, "I had no reason to do that.", 1,
         {"Nie miałem żadnego powodu"}},
        {"fronted did without a trace", true, "Did you really see it?", 1, {"Czy naprawdę widziałeś"},
         {"robił"}},
        {"if after know asks", true, "I don't know if he will come.", 1, {"Nie wiem , czy"}, {"jeśli"}},
        {"if of a condition stays", true, "If it rains, we will stay.", 1, {"Jeśli"}},
        {"fronted have without a trace", true, "Have you ever seen a ghost?", 1, {"Czy kiedykolwiek widziałeś"},
         {"Mają"}},
        {"simple past after after is perfective, leave without object is going out", true,
         "After he left, she cried.", 1, {"Po tym jak on wyszedł"}, {"opuszczał"}},
        {"date after on takes no preposition and a year is no age", true, "The meeting is on 5 May 2020.", 1,
         {"jest 5 maja 2020"}, {"na 5", "lat", " ma "}},
        {"in a year is w with the year noun", true, "He was born in 1950.", 1, {"w 1950 roku"}},
        {"a number after be is still an age", true, "He is 25.", 1, {"ma 25 lat"}},
        {"decimal point becomes a comma", true, "The value is 2.3 percent.", 1, {"2,3"}, {"2.3"}},
        {"clock time after at keeps its point", true, "We met at 9.30.", 1, {"o 9.30"}},
        {"past verb takes the gender of a Polish phrase's head", true, "The head of state spoke.", 1,
         {"Głowa państwa mówiła"}},
        {"adjective of a Polish phrase agrees with its head", true, "The high school is big.", 1,
         {"Szkoła średnia jest duża"}},
        {"phrasal verb keeps the preposition its translation needs", true, "He gave up smoking.", 1,
         {"z palenia"}, {"rezygnował palenie"}},
        {"verb without such a preposition keeps its accusative object", true, "I saw her.", 1, {"Widziałem ją"}},
        {"simple past of a prefixed imperfective takes its perfective", true, "We visited the White House.", 1,
         {"Odwiedziliśmy Biały Dom"}, {"Odwiedzaliśmy"}},
        {"a perfective found by its ending keeps the verb's genitive", true, "He avoided the question.", 1,
         {"uniknął pytania"}, {"unikał"}},
        {"imperative of a prefixed imperfective is perfective", true, "Bring the children.", 1, {"Przynieś dzieci"}},
        {"be born is the reflexive active in the subject's gender", true, "She was born in Paris.", 1,
         {"Ona urodziła się w Paryżu"}, {"została", "urodzona"}},
        {"be born in the first person", true, "I was born here.", 1, {"Urodziłem się"}, {"Zostałem"}},
        {"relative clause without a relative word takes który", true, "The man I saw was tall.", 1,
         {"Mężczyzna , którego widziałem , był wysoki"}},
        {"such a clause after the object belongs to the object", true, "I liked the film we saw yesterday.", 1,
         {"film , który widzieliśmy"}, {"że"}},
        {"such a clause after a time noun opens with kiedy", true, "The day I came was cold.", 1,
         {"kiedy przyszedłem"}, {"który"}},
        {"a question word keeps the clause the verb's", true, "Do you know where we are?", 1, {"gdzie"},
         {"który"}},
        {"an age written with digits agrees with its noun", true, "A 28-year-old woman came.", 1,
         {"28-letnia kobieta przyszła"}, {"year"}},
        {"an age in object position takes the object's case", true, "She met a 30-year-old teacher.", 1,
         {"30-letniego nauczyciela"}},
        {"an age written as a word joins its number", true, "He has a five-year-old son.", 1,
         {"pięcioletniego syna"}},
        {"a stored phrase takes the case of its preposition", true, "He went to the high school.", 1,
         {"do szkoły średniej"}, {"szkoła"}},
        {"a stored phrase after with is instrumental", true, "They spoke with the head of state.", 1,
         {"z głową państwa"}},
        {"a stored phrase after a preposition that is an adverb too", true, "We live near the railway station.",
         1, {"blisko dworca kolejowego"}},
        {"a capitalised stored phrase agrees with its head's gender", true,
         "They sailed through the Mediterranean Sea.", 1, {"przez Morze Śródziemne"}},
        {"a name that translated an adjective agrees with its noun", true, "I bought it for the White House.", 1,
         {"dla Białego Domu"}},
        {"a verb governing the genitive inflects a stored phrase", true, "We need a high school.", 1,
         {"Potrzebujemy szkoły średniej"}},
        {"a verb governing the dative", true, "They thanked the teacher.", 1, {"dziękowali nauczycielowi"}},
        {"a stored verb phrase in the simple past takes its perfective", true, "It happened yesterday.", 1,
         {"zdarzyło się wczoraj"}, {"zdarzało", "się się"}},
        {"the preposition after a verb is the one its Polish verb takes", true, "It depends on the weather.", 1,
         {"zależy od pogody"}, {" na "}},
        {"wait for is czekać na", true, "She is waiting for her friend.", 1, {"czeka na swojego przyjaciela"},
         {"dla"}},
        {"a verb whose Polish object needs no preposition", true, "I listened to the radio.", 1,
         {"Słuchałem radia"}, {" do "}},
        {"a pronoun after a preposition keeps its n-form", true, "This car belongs to her.", 1, {"do niej"}},
        {"a perfective partner spelt like an imperfective verb is the perfective", true, "She will buy a car.", 1,
         {"Ona kupi samochód"}, {"będzie"}},
        {"not beside its verb negates it and gives the finite form", true, "This does not seem right.", 1,
         {"To nie wydaje się"}, {"wydawać"}},
        {"a negated stored verb phrase takes nie before it", true, "He did not agree.", 1, {"nie zgodził się"}},
        {"the perfect with never is imperfective", true, "I have never seen him.", 1, {"nie widziałem"},
         {"zobaczyłem"}},
        {"w before w and a consonant is we", true, "He died on Tuesday.", 1, {"we wtorek"}},
        {"z before s and a consonant is ze, from takes the genitive", true, "He came from school.", 1,
         {"ze szkoły"}},
        {"z before the forms of ja is ze", true, "She came with me.", 1, {"ze mną"}},
        {"w before a vowel stays", true, "I was in the water.", 1, {"w wodzie"}},
        {"from a person is od", true, "I got a letter from my mother.", 1, {"od matki"}},
        {"a reflexive verb in a relative clause has one się", true, "The man who was born here is old.", 1,
         {"który urodził się tu"}, {"się się"}},
        {"yourself beside a reflexive verb is its one się", true, "Behave yourself.", 1, {"Zachowaj się"},
         {"się się"}},
        {"the dative of the reflexive pronoun is sobie", true, "She looked at herself in the mirror.", 1,
         {"sobie w lustrze"}, {" se "}},
        {"a short dative pronoun goes before the object", true, "Can you explain everything to me?", 1,
         {"wyjaśnić mi wszystko"}},
        {"a short dative pronoun goes before the object pronoun", true, "I will give it to you.", 1, {"Dam ci to"}},
        {"apologize for is przepraszać za", true, "I apologize for the delay.", 1, {"Przepraszam za"}, {"dla"}},
        {"late after a verb of action is an adverb", true, "They always come late.", 1, {"przychodzą późno"},
         {"późni"}},
        {"an adjective after a copula stays", true, "She became rich.", 1, {"stała się bogata"}},
        {"a little before an adjective is trochę", true, "This is a little strange.", 1, {"trochę dziwne"},
         {"mało", "mały"}},
        {"in the morning is rano", true, "I drink coffee in the morning.", 1, {"kawę rano"}, {"ranie"}},
        {"in the evening is wieczorem", true, "We met in the evening.", 1, {"wieczorem"}, {"wieczorze"}},
        {"a verb whose Polish object takes a preposition", true, "She entered the room.", 1,
         {"weszła do pokoju"}},
        {"call somebody is zadzwonić do", true, "Call me.", 1, {"Zadzwoń do mnie"}},
        {"o'clock after a preposition and a number goes", true, "We met at 7 o'clock.", 1, {"o 7"},
         {"clock"}},
        {"that before a passive clause after a noun is że", true, "There is a chance that it will be sold.", 1,
         {"szansa , że"}, {"któr"}},
        {"that before a clause with a predicate adjective is że", true, "I have a feeling that he is sick.", 1,
         {"uczucie , że on jest chory"}, {"któr"}},
        {"that before a clause with its object gap stays który", true, "I lost the watch that my father gave me.", 1,
         {"który mój ojciec"}},
        {"in a decade is w latach", true, "It was popular in the 1970s.", 1, {"w latach 70"}, {"1970s"}},
        {"in the future is w przyszłości", true, "We will see it in the future.", 1, {"w przyszłości"},
         {"przyszłym"}},
        {"one year ago is rok temu", true, "They married one year ago.", 1, {"rok temu"}, {"jeden"}},
        {"ask if keeps the past and the person", true, "She asked if he was at home.", 1, {"spytała", "czy"},
         {"spytać"}},
        {"ask whether opens with czy alone", true, "He asked whether I liked it.", 1, {"spytał , czy"}, {"że"}},
        {"see if after will keeps the future in the perfective", true, "I will see if the door is open.", 1,
         {"Zobaczę , czy"}, {"Zobaczyć", "Będę widział"}},
        {"see in the simple past stays imperfective", true, "We saw the sea.", 1, {"Widzieliśmy morze"}},
        {"sorry is przykro with the person in the dative", true, "I am sorry.", 1, {"Przykro mi"}, {"Jestem"}},
        {"sorry after a degree word and in the future", true, "You will be very sorry.", 1,
         {"Będzie ci bardzo przykro"}, {"Będziesz"}},
        {"cold of a person in the past", true, "We were cold.", 1, {"Było nam zimno"}, {"zimni"}},
        {"cold of a thing stays an adjective", true, "The soup is cold.", 1, {"Zupa jest zimna"}},
        {"a clause after not care is what does not matter", true, "I don't care if it snows.", 1,
         {"nie obchodzi , czy"}, {". to", "obchodzą"}},
        {"speaking a language is po with its adverb", true, "Do you speak English?", 1,
         {"Czy mówisz po angielsku"}, {"angielskiego"}},
        {"a language after in and a verb of speaking", true, "We talked in Polish.", 1, {"po polsku"},
         {"polskim"}},
        {"a job noun after be takes the feminine of a woman subject", true, "She is a teacher.", 1,
         {"Ona jest nauczycielką"}, {"nauczycielem"}},
        {"a feminine noun subject and a noun in -arz", true, "My aunt was a doctor.", 1,
         {"Moja ciotka była lekarką"}},
        {"become takes the instrumental, its adjective agrees with the feminine", true,
         "She became a famous writer.", 1, {"stała się słynną pisarką"}},
        {"the feminine after be in an infinitive clause", true, "My sister wants to be a lawyer.", 1,
         {"być prawniczką"}},
        {"each noun of a list after be takes the feminine", true, "She is a lawyer and a writer.", 1,
         {"prawniczką i pisarką"}},
        {"a man keeps the masculine noun", true, "He is a teacher.", 1, {"On jest nauczycielem"}},
        {"a capitalised word after a title is a name, the title takes the case", true, "I saw Mrs. White.", 1,
         {"Widziałem panią White"}, {"Biał"}},
        {"a title of a woman gives the verb and the noun after be the feminine", true,
         "Mrs. White is my neighbour.", 1, {"Pani White jest moją sąsiadką"}},
        {"the past after a title of a woman", true, "Mrs. Brown came.", 1, {"Pani Brown przyszła"}},
        {"a title of a man before a name", true, "I met Mr. Green yesterday.", 1, {"pana Green"}, {"zielon"}},
        {"a clause after when is set off by a comma", true, "She was reading a book when I came.", 1,
         {"książkę , kiedy przyszedłem"}},
        {"a clause after before opens with zanim after a comma", true, "He left before she arrived.", 1,
         {"wyszedł , zanim"}},
        {"home after a verb of motion is do domu", true, "We went home.", 1, {"Poszliśmy do domu"}, {" dom ."}},
        {"been to a place is being in it", true, "I have never been to London.", 1, {"byłem w Londynie"},
         {"do Londynu"}},
        {"been to a person is u with the genitive", true, "She has been to the doctor.", 1, {"była u lekarza"}},
        {"afraid of is bać się with the genitive", true, "They were afraid of the teacher.", 1,
         {"Bali się nauczyciela"}, {"przestrasz"}},
        {"afraid alone is bać się", true, "Don't be afraid.", 1, {"Nie bój się"}},
        {"a pronoun after the preposition of a verb's object takes its n-form", true,
         "I will call her tomorrow.", 1, {"Zadzwonię do niej"}, {"do jej"}},
        {"a noun before its head noun is the genitive after it", true, "The configuration files are here.", 1,
         {"Pliki konfiguracji są"}, {"Konfiguracja pliki"}},
        {"such a genitive keeps the case of the head", true, "We bought a bus ticket.", 1, {"bilet autobusu"}},
        {"a noun before its head that is an adjective too is read as one", true, "He bought a silver ring.", 1,
         {"srebrny pierścionek"}, {"srebro"}},
        {"by before a counted noun in a passive is przez", true, "The company was founded by two brothers.", 1,
         {"przez dwóch braci"}, {"do dwóch"}},
        {"by before a bare number is do", true, "Please finish it by 5.", 1, {"do 5"}},
        {"a superlative without its noun after be agrees with the subject", true, "My sister is the youngest.", 1,
         {"Moja siostra jest najmłodsza"}, {"najmłodszą"}},
        {"most of as the subject gives the verb the gender of większość", true, "Most of the students came.", 1,
         {"Większość studentów przyszła"}, {"przyjść"}},
        {"to a party is na with the accusative", true, "Nobody came to the party.", 1, {"na imprezę"},
         {"do imprezy"}},
        {"at a party is na with the locative", true, "I met him at the party.", 1, {"na imprezie"}},
        {"talk to is rozmawiać z", true, "I talked to the teacher.", 1, {"Rozmawiałem z nauczycielem"},
         {"do nauczyciela"}},
        {"any in a negated clause is żaden", true, "We didn't see any cars.", 1,
         {"Nie widzieliśmy żadnych samochodów"}, {"jakich"}},
        {"how are you is mieć się", true, "How are you?", 1, {"Jak się masz ?"}, {"jesteś"}},
        {"how is a thing keeps być", true, "How was the film?", 1, {"Jak był film"}},
        {"się goes right after a question word", true, "Why did you laugh?", 1, {"Dlaczego się śmiałeś"}},
        {"the thanking formula names no one", true, "Thank you very much.", 1, {"Dziękuję bardzo"},
         {"Dziękuję ci"}},
        {"an adjective before a stored phrase stays before its translation", true, "The new high school is big.",
         1, {"Nowa szkoła średnia jest duża"}, {"średnia nowa"}},
        {"a person who is right has it", true, "I think that Tom is right.", 1, {"że Tom ma rację"},
         {"dobrze"}},
        {"not right takes the genitive of the negation", true, "You are not right.", 1, {"Nie masz racji"}},
        {"know with a question word as its object is wiedzieć", true, "I don't know what to do.", 1,
         {"Nie wiem"}, {"znam"}},
        {"a possessive of the subject before a thing is swój", true, "He lost his keys.", 1,
         {"stracił swoje klucze"}, {"jego"}},
        {"a possessive of the subject before a body part goes", true, "He washed his hands.", 1, {"umył ręce"},
         {"swoje"}},
        {"you as the object of a verb taking a preposition", true, "I will call you tomorrow.", 1,
         {"Zadzwonię do ciebie"}, {"cię"}},
        {"not care alone takes to before it", true, "She doesn't care.", 1, {"To jej nie obchodzi"}},
        {"a short pronoun goes before nie after an adverb", true, "I have never seen him.", 1,
         {"Nigdy go nie widziałem"}},
        {"a short pronoun stays after a verb that opens the clause", true, "I do not know him.", 1,
         {"Nie znam go"}},
        {"a bare number after be is an age counted in years", true, "She is five.", 1, {"ma pięć lat"},
         {"pięciu"}},
        {"years old inside the adjective phrase is an age", true, "He is five years old.", 1, {"ma pięć lat"},
         {"stary", "jest"}},
        {"a number word read as an adjective still counts", true, "My aunt is eleven years old.", 1,
         {"ma jedenaście lat"}, {"lata", "stara"}},
        {"her before an article is a dative object, not a possessive", true, "I will send her a letter.", 1,
         {"jej list"}, {"swój"}},
        {"her before a bare noun stays a possessive", true, "I saw her dog.", 1, {"jej psa"}},
        {"the hour is a feminine ordinal, no age", true, "It was ten o'clock.", 1, {"Była godzina dziesiąta"},
         {"lat", "clock"}},
        {"a stranded preposition goes before the question word", true, "Who did you talk to?", 1,
         {"Z kim rozmawiałeś ?"}, {"Kto"}},
        {"a stranded preposition with a determiner question word", true, "Which room do you sleep in?", 1,
         {"W którym pokoju śpisz"}},
        {"where with a stranded from is skąd", true, "Where are you from?", 1, {"Skąd jesteś ?"}, {" z ?"}},
        {"where with a stranded to is dokąd", true, "Where did they go to?", 1, {"Dokąd"}, {"do ?"}},
        {"a stranded preposition the Polish verb drops", true, "What size are you looking for?", 1,
         {"Jakiego rozmiaru szukasz"}, {"dla"}},
        {"a question word as the object takes the case of the verb", true, "Who did you see?", 1,
         {"Kogo widziałeś ?"}, {"Kto"}},
        {"a question word as the object of a verb governing the dative", true, "Who will you help?", 1,
         {"Komu pomożesz"}},
        {"a question determiner and its noun as the object", true, "Which book did you read?", 1,
         {"Którą książkę przeczytałeś"}},
        {"a question word as the object after a modal", true, "What can I say?", 1, {"Co mogę powiedzieć ?"},
         {"Czy"}},
        {"a question word as the object of a verb taking a preposition", true, "Who did you call?", 1,
         {"Do kogo zadzwoniłeś ?"}, {"Do ,"}},
        {"if after not sure asks", true, "We are not sure if the shop is open.", 1, {"pewni , czy"}, {"jeśli"}},
        {"ask whether with an infinitive is a question of what to do", true, "He asked whether to stay.", 1,
         {"spytał , czy zostać"}, {"by", "poprosił"}},
        {"how long with the fronted have of a perfect progressive", true, "How long have you been sleeping?", 1,
         {"Jak długo śpisz ?"}, {"mają", "mieć"}},
        {"a yes-no question in the perfect progressive", true, "Have you been working today?", 1, {"Czy pracujesz"},
         {"Mają"}},
        {"more before an adjective is its comparative", true, "The test was more difficult.", 1,
         {"trudniejszy"}, {"więcej"}},
        {"more before an adjective in a list is bardziej", true, "The room is more comfortable and less noisy.",
         1, {"bardziej wygodny"}, {"więcej"}},
        {"more before a noun counts it in the genitive", true, "More people came.", 1, {"Więcej ludzi przyszło"}},
        {"more than a number leaves the number its case", true, "The film lasted more than two hours.", 1,
         {"więcej niż dwie godziny"}},
        {"wiele that counts no noun is wiele", true, "I have a much more serious problem.", 1, {"wiele poważ"},
         {"wiela"}},
        {"ex- before a noun is były, both inflected", true, "I visited his ex-wife.", 1, {"jego byłą żonę"},
         {"kobiet"}},
        {"ex- before a noun in the subject", true, "My ex-boss is nice.", 1, {"Mój były przełożony"}},
        {"co in the genitive opening a question is czego", true, "What do you need?", 1, {"Czego potrzebujesz ?"},
         {"Co "}},
        {"co after a verb phrase taking the genitive", true, "What are you looking for?", 1, {"Czego szukasz"}},
        {"how many before a noun is ile with the genitive", true, "How many books do you want?", 1,
         {"Ile książek chcesz ?"}, {"Jak", "Ilu"}},
        {"how much alone is ile", true, "How much does this cost?", 1, {"Ile to kosztuje ?"}, {"dużo"}},
        {"have as the main verb with a fronted question object", true, "How many sisters do you have?", 1,
         {"Ile sióstr masz"}},
        {"anyone in a negated clause is nikt", true, "We didn't meet anyone.", 1, {"nikogo"}, {"kogokolwiek"}},
        {"by a means of transport is the instrumental", true, "She goes to work by train.", 1, {"pociągiem"},
         {"przez"}},
        {"in a counted time from now is za", true, "The bus leaves in five minutes.", 1, {"za pięć minut"}},
        {"in a counted time of a past clause stays w", true, "He wrote it in two days.", 1, {"w dwóch dniach"},
         {"za dwa"}},
        {"one agrees with its noun like an adjective", true, "One girl came.", 1, {"Jedna dziewczyna przyszła"}},
        {"one before an object noun", true, "I have one brother.", 1, {"Mam jednego brata"}, {"jeden brata"}},
        {"to a place after an object stays do", true, "He took the children to school.", 1, {"do szkoły"},
         {"szkole"}},
        {"to an animal after an object is the dative", true, "I gave the bone to the dog.", 1, {"psu"}},
        {"the hair of the subject is said without its owner", true, "She is washing her hair.", 1, {"myje włosy"},
         {"swój", "swoje"}},
        {"a noun of a stored verb phrase that is spelt like a verb form stays the noun", true,
         "I hope that you are well.", 1, {"Mam nadzieję , że"}, {"nadziać"}},
        {"meet without an object is spotkać się", true, "We met at the station.", 1, {"Spotkaliśmy się na stacji"}},
        {"a thing that starts starts itself", true, "The concert starts at eight.", 1, {"zaczyna się"}},
        {"a person who starts does not", true, "We started at eight.", 1, {"Zaczęliśmy o ósmej"}, {"się"}},
        {"feel with how one is is czuć się", true, "I feel tired.", 1, {"Czuję się zmęczony"}},
        {"a thing that closes closes itself", true, "The gate closed.", 1, {"Brama zamknęła się"}},
        {"a noun with plural forms only after be", true, "The door was open.", 1, {"Drzwi były otwarte"},
         {"być"}},
        {"a gerund phrase after a comma is the adverbial participle", true, "He sat at the table, reading a book.", 1,
         {", czytając książkę"}, {"czytanie"}},
        {"a gerund phrase before a comma is the adverbial participle", true, "Walking home, I met my teacher.", 1,
         {"ąc do domu , spotkałem"}},
        {"around a clock time is około", true, "The train left at around 9:30.", 1, {"około 9:30"},
         {"dookoła", "w około"}},
        {"about before a number is około with the genitive", true, "About twenty people came.", 1,
         {"Około dwudziestu"}, {"O dwudziestu"}},
        {"about before a small number puts the noun in the genitive too", true, "It will take about three hours.", 1,
         {"około trzech godzin"}},
        {"until with a present clause is dopóki nie with the perfective future", true,
         "I will wait until you come back.", 1, {"czekał , dopóki nie wrócisz"}},
        {"until with a past clause keeps the past", true, "We waited until he came.", 1,
         {"dopóki on nie przyszedł"}},
        {"than with a pronoun is niż with the nominative", true, "She is taller than him.", 1, {"niż on"},
         {"niego"}},
        {"every with a period is the genitive without a preposition", true, "We go there every week.", 1,
         {"każdego tygodnia"}, {"w każdym"}},
        {"every morning is każdego ranka", true, "She runs every morning.", 1, {"każdego ranka"}, {"rana"}},
        {"last week after a verb without an object says when", true, "He came last week.", 1,
         {"przyszedł w zeszłym tygodniu"}},
        {"a time that is the object of spend stays the object", true, "I spent last week at home.", 1,
         {"Spędziłem"}, {"w zeszłym tygodniu"}},
        {"children are counted by the collective numeral", true, "She has three children.", 1,
         {"ma troje dzieci"}, {"trzy"}},
        {"the collective numeral as the subject gives a neuter verb", true, "Two children came.", 1,
         {"Dwoje dzieci przyszło"}},
        {"know anything is wiedzieć", true, "I don't know anything about it.", 1, {"Nie wiem nic o tym"},
         {"znam"}},
        {"next to is obok with the genitive", true, "The shop is next to the station.", 1, {"obok stacji"},
         {"następny"}},
        {"asking whether one has seen it is imperfective", true, "Have you seen my keys?", 1,
         {"Czy widziałeś"}, {"zobaczyłeś"}},
        {"a negated auxiliary before the subject gives nie before the verb", true, "Why can't Tom come?", 1,
         {"Tom nie może"}, {"nie Tom"}},
        {"a negated do before a subject with its determiner", true, "Why didn't your brother call?", 1,
         {"brat nie zadzwonił"}, {"nie twój"}},
        {"be going to gives the perfective future", true, "We are going to paint the fence.", 1,
         {"Namalujemy płot"}, {"Będziemy"}},
        {"was going to tells of an intention", true, "My sister was going to sell her car.", 1,
         {"zamierzała sprzedać"}, {"będzie"}},
        {"be going to with a verb that has no perfective", true, "He is going to wait.", 1, {"zamierza czekać"}},
        {"a phrasal verb of one completed event is perfective", true, "He turned off the radio.", 1,
         {"wyłączył radio"}},
        {"a phrasal verb with its object inside is perfective", true, "They picked the boxes up yesterday.", 1,
         {"Podnieśli pudełka"}},
        {"non- before a noun stays with it as one word", true, "The non-payment of rent is a problem.", 1,
         {"Niezapłata czynszu jest problemem"}, {"nie jest"}},
        {"a question word with an adjective and its preposition at the end", true, "What were you afraid of?", 1,
         {"Czego się bałeś"}, {"co"}},
        {"the preposition of an adjective goes before the question word", true, "Who is he angry with?", 1,
         {"Na kogo on jest zły"}},
        {"asking the time", true, "What time is it now?", 1, {"Która jest godzina"}, {"Jaki"}},
        {"a verb left after and in past narration is the second predicate", true,
         "The boat hit a rock at around midnight and sank.", 1, {"uderzyła", "i zatonęła"}, {"tonąć", "uderza"}},
        {"a comma and a gerund after a clause in pieces", true,
         "The boat hit a rock at around midnight and sank, blocking the harbour.", 1, {", blokując"}},
        {"a verb of the ending -chać in the past", true, "The old boiler exploded.", 1, {"wybuchł"}},
        {"a possessive inside the subject is kept", true, "Tom and his sister live here.", 1,
         {"Tom i jego siostra"}},
        {"arrive at a place says where one comes to", true, "She arrived at the hotel at noon.", 1, {"do hotelu"},
         {"w hotelu"}},
        {"arrive at one of the places of na", true, "We arrived at the station late.", 1, {"na stację"}},
        {"they as the subject is left to the verb", true, "They came yesterday.", 1, {"Przyszli wczoraj"},
         {"Oni"}},
        {"he that repeats the subject of the clause above is left out", true, "My father said he would come.", 1,
         {"powiedział , że przyjdzie"}, {"że on"}},
        {"he that names someone else stays", true, "She thinks that he is right.", 1, {"że on ma rację"}},
        {"a purpose infinitive after the object is aby", true, "She sold her bike to pay the rent.", 1,
         {"rower , aby zapłacić czynsz"}},
        {"some before a plural subject", true, "Some women work here.", 1, {"Niektóre kobiety pracują"},
         {"Trochę"}},
        {"most before an adjective gives its superlative", true, "This is the most beautiful city.", 1,
         {"najpiękniejsze miasto"}, {"najbardziej"}},
        {"one of keeps z and takes the case of its place", true, "She is one of the best teachers.", 1,
         {"jednym z najlepszych"}, {"jednego"}},
        {"one of takes the gender of its noun", true, "One of the girls is ill.", 1,
         {"Jedna z dziewczyn jest chora"}},
        {"a given name the lexicon knows inflects", true, "I gave Tom a book.", 1, {"Dałem Tomowi książkę"}},
        {"a name of several words is left as written", true, "I saw John Grant.", 1, {"John Grant"}, {"Johna"}},
        {"that standing for a thing is to", true, "I did that.", 1, {"Zrobiłem to"}, {"tamtego"}},
        {"the infinitive of go stays imperfective", true, "I must go to school.", 1, {"Muszę iść do szkoły"},
         {"pójść"}},
        {"a gerund phrase after love is the infinitive", true, "My aunt loves reading old books.", 1,
         {"kocha czytać stare książki"}, {"czytanie"}},
        {"a plural noun with non- stays plural", true, "Non-smokers live longer.", 1, {"Niepalacze mieszkają"},
         {"Niepalacz mieszkają"}},
        {"a question with be and an adjective keeps the order of the statement", true, "Is your sister married?", 1,
         {"Czy twoja siostra jest zamężna ?"}, {"twa", "żonat"}},
        {"a question with be and a plural subject", true, "Are your parents happy?", 1,
         {"Czy twoi rodzice są szczęśliwi ?"}},
        {"a question with be and a noun", true, "Is your father a teacher?", 1,
         {"Czy twój ojciec jest nauczycielem ?"}},
        {"that as the subject of such a question is to", true, "Is that your car?", 1,
         {"Czy to jest twój samochód ?"}, {"że"}},
        {"where with be before the subject", true, "Where is your sister?", 1, {"Gdzie jest twoja siostra ?"},
         {"twa"}},
        {"married of a woman is zamężna", true, "My sister is married.", 1, {"Moja siostra jest zamężna"}},
        {"a man who gets married żeni się", true, "My brother got married last year.", 1,
         {"Mój brat ożenił się w zeszłym roku"}, {"dostał"}},
        {"a woman who gets married wychodzi za mąż", true, "My aunt got married to a painter.", 1,
         {"Moja ciotka wyszła za mąż za malarza"}},
        {"a couple who get married pobierają się", true, "They got married in May.", 1, {"Pobrali się w maju"}},
        {"getting married is imperfective", true, "They are getting married.", 1, {"Pobierają się"}},
        {"all and a possessive before masculine persons both agree", true, "All my cousins came.", 1,
         {"Wszyscy moi kuzyni przyszli"}, {"mój"}},
        {"all and a possessive before a feminine plural", true, "All her books are new.", 1,
         {"Wszystkie jej książki są nowe"}},
        {"się goes before the verb after the subject of a wh-question", true, "When did the film start?", 1,
         {"Kiedy film się zaczął ?"}},
        {"in order to is aby with the infinitive", true, "She studies at night in order to pass the exam.", 1,
         {", aby"}, {"zamówien", "w porządku"}},
        {"so as to is aby with the infinitive", true, "He left early so as to catch the bus.", 1,
         {", aby złapać autobus"}, {"więc", "jako"}},
        {"in order to opening the sentence", true, "In order to win, we must train.", 1, {"Aby wygrać , musimy"}},
        {"twice a day is dwa razy dziennie", true, "Take this medicine twice a day.", 1, {"dwa razy dziennie"},
         {"dwaj", "dzień"}},
        {"times a week is w tygodniu", true, "I water the plants three times a week.", 1,
         {"trzy razy w tygodniu"}},
        {"once a month is raz w miesiącu", true, "He visits his mother once a month.", 1, {"raz w miesiącu"},
         {"gdy", "once"}},
        {"as soon as with an order is gdy tylko with the future", true, "Write to me as soon as you arrive.", 1,
         {", gdy tylko przyjedziesz"}, {"wkrótce"}},
        {"as soon as in the past opening the sentence", true, "As soon as she left, the phone rang.", 1,
         {"Gdy tylko ona wyszła ,"}, {"wkrótce"}},
        {"many in the instrumental is wieloma", true, "She works with many children.", 1, {"z wieloma dziećmi"},
         {"wielu"}},
        {"two men joined by and take the masculine personal plural", true, "My father and my uncle came.", 1,
         {"Mój ojciec i mój wujek przyszli"}},
        {"a woman and a man take the masculine personal plural", true, "My sister and her husband came.", 1,
         {"przyszli"}, {"przyszły"}},
        {"two women take the other plural", true, "My mother and my aunt came.", 1, {"przyszły"}},
        {"two animals take the other plural", true, "The cat and the dog slept.", 1, {"Kot i pies spały"}},
        {"który as the subject of a passive gives it the noun's gender", true,
         "The company, which was founded in 1995, is small.", 1, {"która została założona"}, {"został "}},
        {"który as the subject gives its verb the noun's plural", true, "The girls who came yesterday were tired.",
         1, {"które przyszły"}},
        {"an adverb before the verb stays before it", true, "The students quickly finished the test.", 1,
         {"Studenci szybko skończyli test"}},
        {"sometimes before the verb", true, "She sometimes eats fish.", 1, {"czasami je rybę"}},
        {"also after the verb is też", true, "He also works here.", 1, {"pracuje też"}},
        {"the that of a relative clause is the object of meet", true, "The man that I met was tall.", 1,
         {"którego spotkałem ,"}, {"spotkałem się"}},
        {"two in the instrumental before a feminine noun is dwiema", true,
         "She lives with her two daughters in a small house.", 1, {"z dwiema córkami"}, {"dwu", "jej"}},
        {"two in the instrumental before masculine persons is dwoma", true, "I talked with two men.", 1,
         {"z dwoma mężczyznami"}},
        {"the possessive of the subject before a numeral is swój", true, "He lost his two keys.", 1,
         {"stracił swoje dwa klucze"}},
        {"what be says of the subject keeps its owner", true, "It was his own car.", 1, {"jego własny"},
         {"swój"}},
        {"the present perfect of how long is the present with od", true, "We have lived here for ten years.", 1,
         {"Mieszkamy tu od dziesięciu lat"}, {"przez"}},
        {"such a for after wait is no object", true, "I have waited for an hour.", 1, {"Czekam od godziny"},
         {"na godzinę"}},
        {"for the last years keeps the past and przez", true, "I have saved money for the last three years.", 1,
         {"przez ostatnie trzy lata"}, {"od ostatnich"}},
        {"for a time in the past is przez", true, "He lived there for ten years.", 1,
         {"mieszkał tam przez dziesięć lat"}},
        {"that after said on a day says what was said", true,
         "The minister said on Monday that the new law would help small companies.", 1,
         {"powiedział w poniedziałek , że nowe prawo"}, {"który"}},
        {"a thing that opens itself with a time after it", true, "The new school will open next month.", 1,
         {"otworzy się w przyszłym miesiącu"}},
        {"more than a number in the subject is więcej niż", true, "More than twenty people came.", 1,
         {"Więcej niż dwudziestu ludzi przyszło"}, {"Bardziej"}},
        {"a passive after a quantity subject is the genitive plural", true, "Five men were arrested.", 1,
         {"Pięciu mężczyzn zostało aresztowanych"}},
        {"a passive after two keeps the nominative", true, "Two men were arrested.", 1,
         {"zostali aresztowani"}},
        {"two of takes z and the gender of its noun", true, "Two of the victims were children.", 1,
         {"Dwie z ofiar były dziećmi"}},
        {"three of masculine persons counts like five", true, "Three of my friends came.", 1,
         {"Trzech z moich przyjaciół przyszło"}},
        {"an adjective after a quantity subject is the genitive plural", true, "Five men were tired.", 1,
         {"Pięciu mężczyzn było zmęczonych"}},
        {"no comma after a phrase of time that opens the sentence", true,
         "During the war, the city was destroyed.", 1, {"Podczas wojny miasto zostało zniszczone"}, {","}},
        {"a clause that opens the sentence keeps its comma", true, "After he left, she cried.", 1,
         {"wyszedł , ona płakała"}},
        {"a thing that which stands for opens itself", true, "The museum, which opened in 1950, is old.", 1,
         {"które otw", "się w 1950 roku"}},
        {"people who meet meet each other", true, "The people who met here were friends.", 1,
         {"którzy spotkali się"}},
        {"a person who starts does not start itself", true, "The teacher who started at eight was tired.", 1,
         {"który zaczął o ósmej"}, {"zaczął się"}},
        {"a number that grows grows itself", true, "The number of tourists has increased.", 1,
         {"zwiększyła się"}},
        {"the past of open is otworzyła", true, "She slowly opened the door.", 1, {"Ona powoli otworzyła drzwi"},
         {"otwarła"}},
        {"a preposition of several words takes the genitive through its noun", true,
         "They stayed inside because of the storm.", 1, {"z powodu burzy"}},
        {"it is late has no subject and a neuter być", true, "She knew that it was late.", 1, {", że było późno"},
         {"był "}},
        {"a question of whether it is late", true, "Was it late?", 1, {"Czy było późno ?"}, {" to "}},
        {"the adjective of a question with it is neuter", true, "Is it dangerous?", 1, {"niebezpieczne"},
         {"niebezpieczny"}},
        {"everybody is wszyscy with a plural verb", true, "Everybody laughed.", 1, {"Wszyscy", "śmiali"},
         {"śmiał "}},
        {"everyone before an adjective", true, "Everyone was hungry.", 1, {"Wszyscy byli głodni"}},
        {"none of is żaden z with a singular verb", true, "None of my brothers smokes.", 1,
         {"Żaden z moich braci nie pali"}},
        {"none of before a neuter noun", true, "None of the windows were open.", 1,
         {"Żadne z okien nie było otwarte"}},
        {"żadna takes the gender of the noun", true, "None of the women was tired.", 1,
         {"Żadna z kobiet nie była zmęczona"}},
        {"by an amount after a verb of change is o with the accusative", true,
         "The price of bread fell by ten percent.", 1, {"spadła o dziesięć"}, {"przez", "dziesięciu"}},
        {"a past participle before by is the simple past", true, "Taxes increased by five percent.", 1,
         {"zwiększyły się o pięć"}, {"zwiększone"}},
        {"for about a year is około with the genitive", true, "She worked there for about a year.", 1,
         {"około roku"}, {"przez", " o rok"}},
        {"for about after a verb that takes for keeps około", true, "I waited for about an hour.", 1,
         {"około godziny"}, {"na godzinę"}},
        {"for about a number of hours", true, "They talked for about two hours.", 1, {"około dwóch godzin"},
         {"przez"}},
        {"mine after an article is the noun", true, "The old mine was closed.", 1, {"Stara kopalnia"},
         {"mój", "Mój"}},
        {"a friend of mine read as a noun is mój", true, "He is a friend of mine.", 1, {"moim przyjacielem"},
         {"kopalni"}},
        {"asked somebody to is żeby with the past of the one asked", true, "She asked the boys to sit.", 1,
         {"poprosiła chłopców , żeby"}, {"usiąść"}},
        {"the one asked takes the gender of the noun", true, "He asked his aunt to stay.", 1,
         {"ciotkę , żeby została"}},
        {"wanting a person to do is żeby without the object", true, "She wants him to leave.", 1,
         {"chce , żeby"}, {"go"}},
        {"the noun wanted to do is the subject after żeby", true, "I want the doctor to come.", 1,
         {"Chcę , żeby lekarz przyszedł"}},
        {"a completed rise is perfective", true, "The cost of fuel rose last year.", 1, {"paliwa wzrósł"}, {" rósł"}},
        {"a completed freeze is zamarznąć", true, "The lake froze.", 1, {"zamarzło"}, {"zamarzyło"}},
        {"the main clause after an if clause without a comma takes no że", true,
         "If you are tired we can go home.", 1, {"zmęczony , możemy"}, {" że "}},
        {"the main clause after a when clause without a comma", true, "When he came home he was hungry.", 1,
         {"do domu , był głodny"}, {" że "}},
        {"a verb of thinking in an if clause keeps its że", true, "If you think he is right, tell him.", 1,
         {"myślisz , że on ma rację"}},
        {"some before a plural object counts with kilka", true, "She has some old maps.", 1,
         {"kilka starych map"}, {"trochę"}},
        {"some before masculine persons is kilku", true, "We met some teachers.", 1, {"kilku nauczycieli"}},
        {"some people as the subject is niektórzy", true, "Some people like rain.", 1, {"Niektórzy ludzie"},
         {"Trochę"}},
        {"some before a mass noun stays trochę", true, "I drank some milk.", 1, {"trochę mleka"}},
        {"how long after another phrase of the verb is od with the present", true,
         "They have lived in Warsaw for six years.", 1, {"Mieszkają w Warszawie od sześciu lat"}, {"przez"}},
        {"it is hard to is trudno jest with the infinitive", true, "It is hard to say.", 1,
         {"Trudno jest powiedzieć"}, {"by ", "To "}},
        {"an adjective without an adverb of its own is neuter before być", true,
         "It is necessary to wait.", 1, {"Konieczne jest"}, {"by "}},
        {"after a negation the adjective stays after być", true, "It is not easy to win.", 1,
         {"Nie jest łatwo"}},
        {"most before a plural subject is większość with the genitive and a singular verb", true,
         "Most students like sport.", 1, {"Większość studentów lubi"}},
        {"an adjective that agrees with większość takes no grade of most", true, "Most children were tired.", 1,
         {"Większość dzieci była zmęczona"}, {"najbardziej", "najzmęcz"}},
        {"what most of them own is their own", true, "Most people love their children.", 1,
         {"Większość ludzi kocha"}, {" ich "}},
        {"Polish noun and verb", false, "Kot śpi.", 1, {"The cat", "."}},
        {"Polish two sentences", false, "Mam psa. Dom jest duży.", 2, {"a dog", "The house", "big"}},
        // A rule once answered a node that still hung in another place, and
        // the tree freed it twice.
        {"English clause with capitalised noun chains", true,
         "A change was made when the second sentence was deleted first by the House of Representatives and "
         "then was passed in a similar form by the Senate Monday.",
         1, {"zdanie", "Dom"}},
    };
    // Rows are taken by reference, as each holds two vectors that need not be copied. One pass
    // goes through set-up, translation, checks and release, and the next starts only when the pair
    // of this one has been released.
    for (const Row& row : rows) {
        // Adds the name of the row to each failure reported until the end of this pass. The checks
        // below are the same lines for all rows, so without it a report would show words but not
        // which rule they belong to.
        SCOPED_TRACE(row.name);
        // Set to 0 for each row, so a count from the row before cannot be mistaken for that of
        // this one.
        int sentences = 0;
        // Declared outside the try block because the checks after it need the text. It is empty
        // until Run has returned.
        std::string out;
        // Only the call that can throw is inside. The checks stay outside, so a mismatch of words
        // and a failure of the engine are reported in different ways. The handler takes exceptions
        // thrown as CException pointers; one of another type would leave the test body and be
        // handled by the framework.
        try {
            // Fills both results in one go: the text by assignment and the count through the
            // reference. When it throws, the pair it had begun to set up is left behind, which is
            // why the handler has a release of its own.
            out = Run(row, sentences);
        } catch (CException* e) {
            // Room of 512 bytes for the description of the failure. It is a local array, so the
            // text remains readable after the exception object has been given up.
            char message[512];
            // Has to come before the object is deleted, as the description is fetched from it.
            // Since message is an array and not a pointer, sizeof gives its full 512 bytes, which
            // tells the call how much it may write.
            e->GetErrorMessage(message, sizeof message);
            // An exception thrown as a pointer belongs to the one who catches it and is not
            // cleaned up by the language. It is given back through its own Delete and not through
            // the delete operator, and e must not be used after this line.
            e->Delete();
            // Needed before the next line, which leaves the test body and so skips the release at
            // the end of the pass. Run has been unwound by now, so the translator that used the
            // pair no longer exists.
            ReleaseLanguagePair();
            // A fatal failure returns from the test at once, so the rows after this one are not
            // tried. That is stricter than for wrong words, where the loop goes on. When this
            // message appears, the absence of other failures therefore says nothing about the
            // later rows.
            FAIL() << "translation threw: " << message;
        }
        // Not fatal, so the words are checked even if the count is wrong. The whole translation is
        // added to the report, which often shows at once where a sentence was cut or joined.
        EXPECT_EQ(sentences, row.sentences) << out;
        // Each search starts again at the beginning of the output, so two entries may overlap or
        // match in either order. Every missing word is reported separately, along with the text in
        // which it was looked for. Both sides are UTF-8, so comparing bytes is enough.
        for (const char* word : row.expected)
            EXPECT_NE(out.find(word), std::string::npos) << "'" << word << "' missing from: " << out;
        for (const char* word : row.absent)
            EXPECT_EQ(out.find(word), std::string::npos) << "'" << word << "' should not be in: " << out;
        // Undoes the set-up that Run left in place, before the next row makes its own modules and
        // perhaps asks for the other direction. It is reached after failed checks as well, because
        // those do not leave the loop.
        ReleaseLanguagePair();
    }
}

// Guards against input that gets lost without any error, which a table of ordinary sentences would
// not show. The text goes in through TranslateText as a string with its length, so a zero byte can
// be part of it. All rows run from English to Polish. The number of sentences is not checked,
// since the concern is only whether each part of the text comes out again.
TEST_F(TranslateData, NothingOfTheTextIsSilentlyDropped)
{
    // At 1500 letters it is 501 over the 999 bytes that the first row speaks of. The search asks
    // for all 1500 in one unbroken piece: a word cut at 999 would fail, and so would one split
    // into pieces of 999 and 501, because the tokens are joined with a space between them. A
    // single repeated letter keeps out anything else that could split the word.
    const std::string longWord(1500, 'a');
    // A smaller row than the one of the first test, used only here. It holds std::string where Row
    // holds C strings, because one source contains a zero byte and one expected word is built at
    // run time.
    const struct {
        // Put into the trace of each failure, as in the first test. Here it matters all the more,
        // because the reports are shortened and the source cannot be read from them.
        const char* name;
        // The length is stored with the text, so a zero byte inside does not end it. The second
        // row has to pass 17 explicitly: made from the bare literal, the string would stop after
        // the 7 characters of "The cat". The 17 bytes are those 7, the zero byte, the 8 characters
        // of " sleeps." and the closing zero of the literal itself.
        std::string source;
        // At least one entry of each row comes from behind the critical place. "Dom" stands for
        // the "house" after the long word, and "śpi" for the "sleeps" after the zero byte. The
        // entries for the part in front of it show that this part was not lost in turn.
        std::vector<std::string> expected;
    } rows[] = {
        // A token longer than the reader's buffer passes through whole.
        {"token over 999 bytes", "The " + longWord + " house.", {longWord, "Dom"}},
        // What follows a NUL is translated too.
        {"NUL inside the line", std::string("The cat\0 sleeps.", 17), {"Kot", "śpi"}},
    };
    // Sets up and releases a pair for each row as the first test does, but spells the steps out,
    // since Run takes its text as a C string and would lose what follows the zero byte. A change
    // to the order of set-up in Run has to be repeated here.
    for (const auto& row : rows) {
        // Lasts for one pass and covers the checks at its end, so a failure says whether the long
        // word or the zero byte was at fault.
        SCOPED_TRACE(row.name);
        // Held through the base type as in Run, although the direction does not change here. Both
        // modules are new for each row.
        CLanguageModule* eng = new CEngLanguageModule;
        CLanguageModule* pol = new CPolLanguageModule;
        const CString dir(DataDir().c_str());
        // The order is fixed, with English as the source and Polish as the target, and it has to
        // match the translator class named on the next line.
        SetUpLanguagePair(dir, eng, pol, LOAD_ALL);
        // One direction is enough for this test, so the class is written out and the object lives
        // in the loop body, without the pointer to the base that Run needs for its choice.
        FstSndTrans translator(dir);
        // As in Run, it comes after the pair is in place and before the bracket of calls is
        // opened.
        translator.Init();
        // A new one for each row, so that "Dom" or "Kot" cannot be found among words left over
        // from another source.
        Collector collector;
        // Opens the same bracket as the helper Translate does. That helper is not used, because it
        // hands over a pointer without a length and the end of the text would then lie at the zero
        // byte.
        translator.BeginTranslation();
        // The converted text is passed as a string and no end mark is added, since the length says
        // where it ends. The conversion has to keep zero bytes as well, or the second row would
        // not test what it claims to.
        translator.TranslateText(platform::FromUtf8(row.source), &collector);
        // Closed before the words are read, so tokens that come out only at the end are counted as
        // delivered.
        translator.EndTranslation();
        // Starts empty for each row and receives all words of the collector. The checks search
        // this one string and not the single tokens, so the long word is found only if it came out
        // as one token.
        std::string out;
        // A space follows each word here, which leaves one at the end of the string. That makes no
        // difference to the searches, and no test for the first word is needed.
        for (const std::string& w : collector.words)
            out += w + " ";
        // The full text is searched, and only the message is shortened: 20 bytes of the word and
        // 200 of the output, so that 1500 equal letters do not bury the report. Asking substr for
        // more than there is gives what there is, so "Dom" is printed whole. The cut counts bytes
        // and may split a Polish letter in the printed text, which has no effect on the check.
        for (const std::string& word : row.expected)
            EXPECT_NE(out.find(word), std::string::npos) << "'" << word.substr(0, 20) << "' missing from: "
                                                         << out.substr(0, 200);
        // Reached after failed checks too, because they do not leave the loop, so the next row
        // starts without a pair. An exception would skip this line, and the release in TearDown
        // then takes its place.
        ReleaseLanguagePair();
    }
}

} // namespace
