// English tokens on the built data folder: what the lexical stage of the
// English-Polish translator hands on for hyphenated compounds, numbers, times,
// abbreviations, dates and names, and how such sentences translate.
#include "BilingualDictionaryFile.h"
#include "CException.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "FstSndTrans.h"
#include "LanguageDirection.h"
#include "ModuleCategoryTables.h"
#include "ParseTree.h"
#include "PolLanguageModule.h"
#include "SyntForm.h"
#include "TranslationCallback.h"
#include "fixtures/translation/TranslationKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using translation_kit::DataDir;

// Receives the translator's output and keeps what the tests ask about: the translated words in the
// order they come, and how many sentences were begun. The tests make a new one for each text, so
// nothing in it needs a reset.
class Collector : public CTranslationCallback {
public:
    BOOL AddSourceWord(int, int, CBlockInfo&) override { return FALSE; }
    // The count doubles as the number given to the sentence: the old value goes out through the
    // pointer and the counter moves on, so two sentences get 0 and 1 and leave the counter at 2.
    BOOL BeginSentence(int, int, int* sentence) override {
        *sentence = sentences++;
        return FALSE;
    }
    void ShowProgress(int, int) override {}
    // Appends without looking at the sentence number, so the words of several sentences run
    // together in the order of the calls. They are turned into UTF-8 here, the encoding of the
    // pieces the tests look for.
    void PutTranslation(std::vector<CTextTokenEx>& out, int) override {
        for (const CTextTokenEx& w : out)
            words.push_back(platform::ToUtf8(w.text.str()));
    }
    std::vector<std::string> words;
    int sentences = 0;
};

// Asks the module categories first and falls back on the general table when that lookup gives
// null. Either name is copied into the returned string.
std::string CategoryName(int id) {
    if (const char* own = FindModuleCategoryName(id))
        return own;
    return GetCategoryName(id).GetString();
}

// The translator, keeping per sentence the words of the lexical stage as
// "text/CATEGORY" of their first reading, followed by "text:CATEGORY" for
// each of their readings.
class TokenCatcher : public FstSndTrans {
public:
    explicit TokenCatcher(const CString& dir) : FstSndTrans(dir) {}
    // Writes its line before calling the base class, the reverse of ReadingCatcher in the tagging
    // tests: what is recorded is the words as the lexical stage hands them over, before the base
    // implementation has worked on them. The words are read in place and not altered, so the
    // catcher does not influence the translation that follows.
    void OnWordsAnalysed(std::vector<CParseTree*>& words) override {
        std::string line;
        for (CParseTree* w : words) {
            // A null word or one without readings is left out, since front() below needs at least
            // one reading. Such a word can match neither a present nor an absent entry of a row.
            if (!w || w->GetSyntForms().empty())
                continue;
            // Puts a blank between words but none at the ends of the line; the test adds the outer
            // ones before it searches.
            if (!line.empty())
                line += ' ';
            const std::string text = platform::ToUtf8(w->GetOwnText().GetString());
            // The slash marks the first reading; the colon is given to each reading, the first
            // included. A word "May" read as PN and then NOUN0 gives "May/PN May:PN May:NOUN0". A
            // row can so ask which reading is current, with the slash, or whether a reading is
            // there at any place, with the colon.
            line += text + "/" + CategoryName(w->GetSyntForms().front()->GetCategory());
            // Every reading also as "text:CATEGORY".
            for (const CSyntForm* r : w->GetSyntForms())
                line += " " + text + ":" + CategoryName(r->GetCategory());
        }
        // One line for each call, even when it stayed empty, which keeps the tokens of different
        // sentences apart.
        sentences.push_back(line);
        FstSndTrans::OnWordsAnalysed(words);
    }
    std::vector<std::string> sentences;
};

// Sets up the language pair itself and builds a TokenCatcher on it. SetUp and TearDown run around
// each TEST_F, so the rows of a table share one translator, while separate tests each get a new
// one.
class EnglishTokensData : public ::testing::Test {
protected:
    void SetUp() override {
        // These two files stand for the built data: with either missing the test is skipped. Data
        // that is there but does not load fails further down, so it cannot hide behind a skip.
        if (!std::filesystem::exists(DataDir() + "/Eng/Eng.tdf") || !std::filesystem::exists(DataDir() + "/Pol/Pol.tdf"))
            GTEST_SKIP() << "no built data in " << DataDir() << " (make data)";
        RegisterBilingualDictionary();
        // Both modules are handed to SetUpLanguagePair as raw pointers; the fixture keeps no hold
        // on them and does not delete them itself.
        CLanguageModule* eng = new CEngLanguageModule;
        CLanguageModule* pol = new CPolLanguageModule;
        try {
            SetUpLanguagePair(CString(DataDir().c_str()), eng, pol, LOAD_ALL);
        } catch (CException* e) {
            // The exception is thrown by pointer and is released through its own Delete, not with
            // delete. That has to happen before FAIL, which returns from SetUp at once. The return
            // leaves the translator null, and googletest then does not run the test body.
            e->Delete();
            FAIL() << "the language pair does not load from " << DataDir();
        }
        // Made after the pair has loaded, since the translator works on that pair; Init follows as
        // a step of its own before the first text.
        translator = std::make_unique<TokenCatcher>(CString(DataDir().c_str()));
        translator->Init();
    }
    // googletest calls this even when SetUp skipped or failed, so the translator may still be null
    // here; reset on an empty unique_ptr does nothing.
    void TearDown() override {
        // Undoes SetUp in reverse order: the translator goes first, so it no longer exists when
        // the language pair it was built on is released.
        translator.reset();
        ReleaseLanguagePair();
    }

    // The output words joined by blanks.
    std::string Translate(const std::string& utf8, Collector& collector) {
        // The translator is given its text in the platform's own encoding, while the rows are
        // UTF-8. Collector and TokenCatcher convert back on the way out, so rows can hold
        // "Martínez" or "30 °C" as plain literals on both sides.
        std::string cp = platform::FromUtf8(utf8);
        // Copied into a vector to have a writable buffer for Translate. Copying from begin to end
        // leaves out the terminating zero, so it is added by hand on the next line.
        std::vector<char> text(cp.begin(), cp.end());
        text.push_back('\0');
        // Drops the lines of the previous text; otherwise a token from an earlier row could
        // satisfy a present entry of this one or break an absent one.
        translator->sentences.clear();
        // This call and EndTranslation bracket one text. What the translator carries from sentence
        // to sentence, such as an open quotation, must not outlast the bracket; the last test
        // checks that.
        translator->BeginTranslation();
        translator->Translate(text.data(), &collector);
        translator->EndTranslation();
        // Each output token is set off by a blank, punctuation that is a token of its own
        // included, so expected pieces read "2016 ." or "USA . On". A number that had swallowed
        // the full stop would show as "2016." without the blank.
        std::string joined;
        for (const std::string& w : collector.words)
            joined += (joined.empty() ? "" : " ") + w;
        return joined;
    }

    std::unique_ptr<TokenCatcher> translator;
};

struct TokenRow {
    const char* name;
    const char* sentence;
    // Compared with the number of BeginSentence calls, which shows how full stops were read: "Mr.
    // Smith met Dr. Jones there." is one sentence, "He moved to the U.S. He works there." is two.
    int sentences;                       // sentences the reader finds
    // Searched with a blank on both sides, so the category has to match to its end: "9:30/NOUN" is
    // not satisfied by NOUN0. The colon form is used here as well, as in "He:PER-PRON", where the
    // reading may stand at any place.
    std::vector<const char*> present;    // "text/CATEGORY" of words that must be there
    // Searched with a blank in front and nothing added behind, so an entry bans whatever begins
    // with it: "-/" bans a lone hyphen of any category. A blank at the end makes the ban exact, as
    // in "no/NOUN ", which still allows NOUN0.
    std::vector<const char*> absent = {};  // "text/CATEGORY", "text:CATEGORY" or "text/" that must not
};

TEST_F(EnglishTokensData, LexicalStageHandsOnWholeTokens) {
    // The rows with "U.S." show how a full stop is shared out: inside a sentence the token keeps
    // it and is "U.S./PN"; at the end of one it gives it up and becomes "U.S/PN" followed by
    // "./TER-DELIM".
    const TokenRow rows[] = {
        {"adjective-like compound of known words", "Patients in low-income countries wait.", 1,
         {"low-income/ADJ0", "countries/NOUN0"}, {"-/", "/"}},
        {"noun-headed compound before a noun", "They walked to the half-mile entrance.", 1,
         {"half-mile/ADJ0", "entrance/NOUN0"}, {"-/"}},
        {"compound with an adjective head", "She keeps a long-lasting peace.", 1, {"long-lasting/ADJ0"}},
        // A hyphenated word that is no compound of translated pieces stays one
        // noun as written: split, its hyphens break the phrase.
        {"compound of unknown pieces stays one noun", "He saw a zorgle-blimp.", 1, {"zorgle-blimp/NOUN0"},
         {"-/", "zorgle/", "blimp/"}},
        {"compound with function-word pieces stays one word", "She bought a state-of-the-art camera.", 1,
         {"state-of-the-art/ADJ0", "camera/NOUN0"}, {"-/", "of/", "art/"}},
        {"compound with a capitalised piece inside stays one word", "The Toronto-based company hired people.", 1,
         {"Toronto-based/NOUN0", "company/NOUN0"}, {"-/", "based/"}},
        {"prefix before a decade is one word", "It sold well in the mid-1990s.", 1, {"mid-1990s/NOUN0"},
         {"-/", "mid-/", "1990s/"}},
        {"a dash of two hyphens between words is no compound", "We lost--time was short.", 1, {"time/NOUN0"},
         {"lost--time/"}},
        {"number words joined by a hyphen are read piece by piece", "School begins at eight-thirty.", 1, {},
         {"eight-thirty/NOUN0"}},
        {"an ordinal before a hyphen and an adjective is read piece by piece", "It is the 37th-largest city.", 1,
         {"37th/ORD-NUM"}, {"37th-largest/"}},
        {"name with a number", "They discussed COVID-19 today.", 1, {"COVID-19/PN"}, {"-/"}},
        {"name of capitalised pieces", "The Minneapolis Star-Tribune said it.", 1, {"Star-Tribune/PN"}},
        {"number-led compound", "The 28-year-old player joined.", 1, {"28-year-old/ADJ0"}, {"-/"}},
        {"neutral prefix reads as its base", "The co-driver spoke.", 1, {"co-driver/NOUN0"}},
        {"a compound of three pieces the lexicon holds", "The editor-in-chief resigned.", 1,
         {"editor-in-chief/NOUN0"}, {"-/", "in/"}},
        // The count and its multiplier are one cardinal.
        {"dollar amount", "It cost $2.3 billion.", 1, {"2.3 billion/CARD-NUM", "dollars/NOUN0"}, {"$2.3/"}},
        {"a number of several words is one cardinal", "Three hundred soldiers died.", 1,
         {"Three hundred/CARD-NUM", "soldiers/NOUN0"}, {"Three/", "Three:"}},
        {"unit after a number", "The road is 165 km long and weighs 20 kg.", 1, {"km/NOUN0", "kg/NOUN0"}},
        {"number before the final full stop", "It was leaked in spring 2016.", 1, {"2016/CARD-NUM", "./TER-DELIM"},
         {"2016./"}},
        {"en dash between words is a dash", "He came – late.", 1, {"–/BAL-DELIM"}},
        {"score of two numbers is one noun", "The score was 7–2.", 1, {"7–2/NOUN0"}, {"–/"}},
        {"range of years is one noun", "It was the 1995 - 96 season.", 1, {"1995-96/NOUN0"}},
        {"a longer chain of numbers is left alone", "Call 555-123-456 now.", 1, {}, {"555-123/", "123-456/"}},
        {"name with accented letters is one word", "Martínez scored.", 1, {"Martínez/NOUN0"}, {"í/", "Mart/"}},
        {"number after a dash before the full stop", "He counted to 2.", 1, {"2/CARD-NUM", "./TER-DELIM"}},
        {"two sentences after a number", "He was born in 1950. He died in 2001.", 2, {"2001/CARD-NUM"}},
        {"capital initials do not end the sentence", "It cost about one U.S. cent each.", 1, {"U.S./PN"}},
        {"abbreviation before a sentence opener ends the sentence", "He moved to the U.S. He works there.", 2,
         {"U.S/PN", "./TER-DELIM", "He:PER-PRON"}},
        {"an abbreviation at the end lends its full stop to the sentence", "He moved to the U.S.", 1,
         {"U.S/PN", "./TER-DELIM"}},
        {"title abbreviations never end a sentence", "Mr. Smith met Dr. Jones there.", 1, {"Dr./PN"}},
        {"time before a sentence opener ends the sentence", "We met at 9 a.m. The sun was up.", 2, {"9:00/NOUN"}},
        {"abbreviation with the readings of its word", "Mr. Smith came.", 1, {"Mr./PN"}},
        {"single-letter abbreviation is no numeral", "It was Roe v. Wade.", 1, {"v./NOUN"}},
        {"time with am in the 24-hour form", "The plane crashed at 9:30 am today.", 1, {"9:30/NOUN"}, {"am/"}},
        {"time with p.m.", "It started at 8:46 p.m. yesterday.", 1, {"20:46/NOUN"}},
        {"hour alone with a.m.", "We met at 9 a.m. yesterday.", 1, {"9:00/NOUN"}},
        {"unit of speed after a number", "He drove at 160 km/h today.", 1, {"km/h/NOUN0"}},
        {"time without am or pm", "The protest started around 11:00 today.", 1, {"11:00/NOUN"}},
        {"ordinals in digits", "He was ranked 190th on the 21st list.", 1, {"190th/ORD-NUM", "21st/ORD-NUM"}},
        {"art before the final full stop is the word", "She has an interest in art.", 1, {"art/NOUN0", "./TER-DELIM"},
         {"art./"}},
        {"an ordinal before a hyphen and a word is one word", "They restored a 19th-century church.", 1,
         {"19th-century/ADJ0", "church/NOUN0"}, {"-/", "19th/"}},
        {"percentage", "He won 88% of the points.", 1, {"88%/CARD-NUM"}},
        {"month after a day is a noun", "We met on 5 May 2020.", 1, {"5/CARD-NUM", "May/PN", "2020/CARD-NUM"},
         {"May/MODAL"}},
        {"month before the day is read day first", "We met on May 5, 2020.", 1, {"5/CARD-NUM", "May/PN"}, {",/"}},
        {"word before a name is part of the name", "Bill Gates founded a firm.", 1, {"Bill/PN", "Gates/PN"}},
        {"words before a place name", "She lives in New Plymouth.", 1, {"New/PN", "Plymouth/PN"}},
        {"a name the dictionary holds keeps its words for the phrase", "She lives in New South Wales.", 1,
         {"New/ADJ0"}, {"New/PN"}},
        {"a title before a name stays a common word", "President Smith spoke.", 1, {"President/NOUN0"}},
        {"a common word after a name stays common", "He studied at Stanford University.", 1,
         {"University/NOUN0"}},
        {"a sentence-initial capital alone is no name", "Bill the customer.", 1, {"Bill/NOUN0"}, {"Bill/PN"}},
        {"modal before a pronoun at the start is no month", "May I go?", 1, {"May/MODAL"}, {"May:PN"}},
        {"month at the start keeps its readings", "May is warm.", 1, {"May:PN", "May:NOUN0"}},
        {"acronym is a name to the grammar", "NATO agreed.", 1, {"NATO/PN"}},
        {"a degree sign and its scale after a number are one unit", "It was 30 °C in the shade.", 1,
         {"°C/NOUN0"}, {"°/", "C/"}},
        {"a degree sign glued to its number and a compass letter", "The ship lay at 35° W then.", 1,
         {"°W/NOUN0"}, {"°/", "W/"}},
        {"a degree sign alone is the unit", "The angle is 45 ° here.", 1, {"°/NOUN0"}},
        {"an hour and am without full stops are one time", "The shop opens at 10 AM.", 1, {"10:00/NOUN"},
         {"AM/"}},
        {"No. before a number ends no sentence and is the sign nr", "He lives at No. 5 on the main street.", 1,
         {"nr/PN", "5/CARD-NUM"}, {"No/"}},
        {"no. before a word ends the sentence and is the word", "I said no. Nobody came.", 2, {"no:EXCLAM"},
         {"no/NOUN "}},
        {"'s after a pronoun is a verb", "It's cold.", 1, {"'s/AUX"}, {"'s:GEN"}},
        {"'s after there is a verb", "There's no milk.", 1, {"'s/AUX"}, {"'s:GEN"}},
        {"'s after a noun keeps the possessive", "The cat's toy is red.", 1, {"'s:GEN"}},
    };
    for (const TokenRow& row : rows) {
        SCOPED_TRACE(row.name);
        Collector collector;
        // The Polish text is not needed here. The call fills the collector's count and the
        // catcher's lines, which the checks below read.
        Translate(row.sentence, collector);
        EXPECT_EQ(collector.sentences, row.sentences);
        // Each line gets a blank on both sides, so its first and last words are bounded like those
        // in the middle. Between two sentences this makes two blanks, so an entry with a single
        // blank inside cannot match across the boundary.
        std::string all;
        for (const std::string& s : translator->sentences)
            all += " " + s + " ";
        // Token texts may hold blanks themselves: "Three hundred/CARD-NUM" is one word. A search
        // for "hundred/CARD-NUM" would hit it too, so the row shows that the number is whole by
        // naming the full text and banning "Three/" and "Three:".
        for (const char* word : row.present)
            EXPECT_NE(all.find(" " + std::string(word) + " "), std::string::npos) << word << " in" << all;
        // The blank in front keeps an entry from matching inside a longer token: "1990s/" is not
        // found in "mid-1990s/NOUN0", where a hyphen stands before it, but would be found if the
        // compound had been split.
        for (const char* word : row.absent)
            EXPECT_EQ(all.find(" " + std::string(word)), std::string::npos) << word << " in" << all;
    }
}

struct TranslationRow {
    const char* name;
    const char* sentence;
    // Looked for as plain text anywhere in the output, so a piece need not be a whole word.
    // "francusk" and "trzydniow" accept whatever ending follows; where the form is the point, the
    // phrase is written out, as in "dobrze płatną pracę". Capitals count, which is why "iskiego
    // ciśnienia" leaves out the start of its word.
    std::vector<const char*> present;      // UTF-8 pieces the output holds
    // With the same plain search a short entry bans a lot: "-" allows no hyphen anywhere. A blank
    // narrows it: "Park " does not match "Parkuj", and " istniejący" does not match inside
    // "nieistniejący". The default lets a row with nothing to ban stop early.
    std::vector<const char*> absent = {};  // pieces it must not hold
};

// Goes the whole way from English text to Polish output, so a failure may come from the tokens,
// the dictionary, the parse or the inflection. For sentences that also stand in the table above,
// such as "Three hundred soldiers died.", that test tells whether the tokens are the cause.
TEST_F(EnglishTokensData, SentencesWithSuchTokensTranslate) {
    // Numbers change their marks on the way: "2,243" gives "2243", "1,234.5 kg" loses its comma
    // and has its point turned into one, "1234,5 kg", and "$2.3 billion" keeps its count as "2,3".
    // An ordinal in digits takes a full stop, "60.", but at the end of a sentence there is just
    // one for both, "190 .".
    const TranslationRow rows[] = {
        {"known compound without a translation is translated by its parts", "A low-pressure area formed.",
         {"iskiego ciśnienia"}, {"low-pressure"}},
        {"compound opened by a proper adjective", "They are French-speaking people.", {"francusk"}},
        {"the full stop of an abbreviation at the end of the text stays", "He moved to the U.S.", {"USA ."}},
        {"the full stop of an abbreviation that ends the sentence stays", "He moved to the U.S. He works there.",
         {"USA . On"}},
        {"compound translated by its parts", "Patients in low-income countries are poor.", {"niskiego dochodu"},
         {"-", "low"}},
        {"number keeps its full stop out", "It was leaked in spring 2016.", {"2016 ."}, {"2016. "}},
        {"time of day in the 24-hour form", "He came at 9:30 pm.", {"21:30"}, {"jestem", "pm"}},
        {"'s after a pronoun translates as a verb", "It's cold.", {"jest"}},
        {"'s after an indefinite pronoun stays possessive", "It is someone's book.", {"kogoś"}},
        {"a score is no age", "The score was 7–2.", {"7–2"}, {"lat"}},
        {"dollar amount as a number and its currency", "It costs $20.", {"20 dolarów"}, {"$"}},
        {"dollar amount with a multiplier", "The fortune was $2.3 billion.", {"2,3 miliard", "dolar"}, {"$"}},
        {"unit kept as written after its number", "It is 5 km long.", {"5 km"}, {"lat"}},
        {"ordinal written as a Polish ordinal", "It was his 60th goal.", {"60."}, {"60th"}},
        {"an ordinal at the end gives its full stop to the sentence", "He was ranked 190th.", {"190 ."},
         {"190. ."}},
        {"day and month in the genitive", "The meeting is on 5 May 2020.", {"5 maja 2020"}, {"maju"}},
        {"month first in the source", "The building began on October 20, 2013.", {"20 października 2013"}},
        {"a year after a month is named with roku", "The castle burned in June 1821.", {"w czerwcu 1821 roku"}},
        {"a year after before is named with rokiem", "The bridge was built before 1880.", {"przed 1880 rokiem"}},
        {"a year after since", "She has taught here since 1999.", {"od 1999 roku"}},
        {"a year before a singular noun says when", "The 1987 flood destroyed the bridge.", {"Powódź z 1987 roku"},
         {"1987 powodzi"}},
        {"a year before words that describe the noun and a name", "The 1996 European champion Tom Kos retired.",
         {"mistrz z 1996 roku Tom Kos"}, {"1996 europejski"}},
        {"a year between a determiner and a capitalised event", "They met at the 1936 Summer Games.",
         {"z 1936 roku"}, {"1936 Summer"}},
        {"a unit between the number and the noun counts", "They dug a 1200 metre tunnel.", {"1200"},
         {"z 1200 roku"}},
        {"a noun whose verb reading has no translation", "She feeds her kittens every day.", {"kociaki"},
         {"kittens"}},
        {"more is a word of its own, not a grade of many", "You should drink more water.", {"więcej"},
         {"wiele", "liczniejsz"}},
        {"most is a word of its own, not a grade of many", "Most people agree.", {"Większość"}, {"Najliczniejsz"}},
        {"modal with a contracted have", "You should've told me.", {"Powinieneś"}, {"should"}},
        {"pronoun with a contracted would", "It'd be nice.", {"byłoby"}, {"It'd"}},
        // "it's" written for "its": after a preposition, or before a noun
        // and a verb; elsewhere it is "it is".
        {"it's after a preposition is its", "The club met at it's spring meeting.", {"na swoim spotkaniu"},
         {"to jest"}},
        {"it's before a noun and a verb is its", "The city and it's people are old.", {"jego ludzie są"},
         {"to jest"}},
        {"it's before a name with the possessive ending stays it is", "It's Tom's car.", {"samochód Toma"},
         {"jego"}},
        {"informal going to", "I'm gonna win.", {"Wygram"}, {"gonna"}},
        {"informal have to", "We gotta go.", {"Musimy"}, {"gotta"}},
        {"a name with a contracted will", "John'll come.", {"John przyjdzie"}, {"'ll"}},
        {"a temperature keeps its unit", "It was 30 °C in the shade.", {"30 °C w cieniu"}},
        {"an hour with am is a time, not a form of be", "The meeting starts at 9 am.", {"9:00"}, {"jestem"}},
        {"the number abbreviation keeps its number in the sentence", "He lives at No. 5 on the main street.",
         {"5 na głównej ulicy"}, {"nobel", ". 5"}},
        {"an abbreviation that ends the sentence reads as its word", "We bought apples, pears, etc.", {"itd"},
         {"etc"}},
        {"name of a person", "Bill Gates founded Microsoft.", {"Bill Gates"}, {"Rachunek"}},
        {"name of a place translated whole", "Apple's CEO spoke in New South Wales.", {"w Nowej Południowej Walii"},
         {"południe", "Jabłko", "mówić", "New"}},
        {"a title before a name is translated", "Mr Brown is a teacher.", {"Pan Brown"}},
        {"a sentence-initial plural is a common noun", "Farmers grow wheat.", {"Rolnicy"}, {"Farmers"}},
        {"a common word after a given name is a surname", "Jack Black sang.", {"Jack Black"}, {"czarn"}},
        {"a given name before a family name is no common word", "The singer Jan Kos retired.", {"Jan Kos"},
         {"stycz"}},
        {"a given name that is a common word too is the name", "We waited for Bill at the station.", {"Billa"},
         {"rachun"}},
        {"such a name opening the sentence before a verb is a woman's name", "Daisy was happy.",
         {"Daisy była szczęśliwa"}, {"tokrot"}},
        {"such a word opening the sentence before an article is the common word", "Mark the date.", {"datę"},
         {"Mark"}},
        {"a sentence-initial verb before a name gives an order", "Help Tom.", {"Pomóż Tomowi"}, {"Help"}},
        {"and so does one the tagger reads as a noun", "Trust Anna.", {"Ufaj Annie"}, {"Trust", "Zaufanie"}},
        {"with a verb after it the run is a name", "Price Waterhouse said no.", {"Price Waterhouse"}, {"Cen"}},
        {"a verb the name cannot be the subject of is a bare infinitive", "Help Tom find the key.",
         {"Pomóż Tomowi", "klucz"}, {"Help", "znajduje"}},
        {"and so is one after to", "Help Tom to find the key.", {"Pomóż Tomowi"}, {"Help"}},
        // The tagged corpus's names that it seldom writes in small letters
        // open a sentence as names before a finite verb; common words there
        // keep their meaning.
        {"a corpus name opening the sentence before its verb", "Trump said the plan was good.", {"Trump powiedział"},
         {"Atut"}},
        {"a corpus name before a verb in the present", "Baker writes letters.", {"Baker"}, {"iekarz"}},
        {"a corpus name inside the sentence inflects as Polish knows it", "I met Baker.", {"Bakera"},
         {"iekarz"}},
        {"a word English lacks that Polish has as a name inflects", "She's Alain's wife.", {"żoną Alaina"}},
        {"and so does a Polish surname", "I met Kowalski.", {"Kowalskiego"}},
        {"a corpus name opening the sentence before and and a name", "Baker and Smith came.", {"Baker i Smith"},
         {"iekarz"}},
        {"a common word opening the sentence before and stays common", "Water and oil do not mix.", {"Woda i olej"}},
        {"an opening noun before a noun that can be a verb opens a compound", "Street lights were off.",
         {"Ulica"}, {"Street"}},
        {"an opening word the corpus writes small too is common", "Police said the man was armed.",
         {"Policja powiedziała"}},
        {"an opening noun before a noun stays common", "Apple pie is sweet.", {"Jabłecznik"}, {"Apple"}},
        {"an opening verb before an article stays a verb", "Park the car.", {"Parkuj samochód"}, {"Park "}},
        {"a given name that is a verb too opens a full name", "Mark Twain wrote books.", {"Mark Twain napisał"},
         {"Oznacz", "dwa"}},
        {"a full name the Polish lexicon knows inflects", "I read Mark Twain.", {"Marka Twaina"}},
        {"an acronym the dictionary spells out keeps its letters", "The FBI came.", {"FBI"}, {"Biuro"}},
        {"an acronym with a Polish acronym takes it", "The UN met.", {"ONZ"}},
        {"capitalised words after such an acronym are part of its name", "BBC Scotland showed the film.",
         {"BBC Scotland"}, {"Korporacja", "Szkocj"}},
        {"a company's name before its suffix is kept as written", "Copyright (C) 2022 Free Software Foundation, Inc.",
         {"Free Software Foundation , Inc"}, {"fundament", "wolen"}},
        {"a letter between brackets or bars is a label", "Press (Y) to agree.", {"( Y )"}, {"Itr"}},
        {"a letter alone on its line stays as written", "|N|", {"N"}, {"Półn"}},
        {"no. before a number is the sign nr", "See no. 55 for details.", {"nr 55"}, {"liczb"}},
        {"the sign after a noun leaves the noun its case", "I live in house no. 7.", {"w domu nr 7"}},
        {"the sign after an opening noun leaves it the noun", "Room no. 12 is free.", {"Pokój nr 12"}},
        {"a common word after a title is a name", "I met Mr. Black in Paris.", {"Black"}, {"czarn"}},
        {"a common word joined to a name by and is a name", "Tom and Rose came.", {"Tom i Rose"}, {"Róż"}},
        {"a common word in a list of names is a name", "Tom, Dick and Harry came.", {"Dick i Harry"},
         {"Penis"}},
        {"a title of its own is no plural of another", "Mrs. Smith came.", {"Pani Smith"}, {"panowie"}},
        {"capitalised common words after a name are translated", "We visited the White House.", {"Biały Dom"}},
        {"a capitalised common word after by is a name", "The novel was written by Baker.", {"przez Baker"},
         {"iekarz"}},
        {"a capitalised common word after according to is a name", "According to Baker, the plan works.",
         {"Według Baker"}, {"iekarz"}},
        {"a capitalised common word after said is a name", "\"It is late,\" said Baker.", {"Baker"}, {"iekarz"}},
        // Polish writes its own quotation marks, and a colon before a
        // quotation that a verb of saying opens.
        {"straight quotes become the Polish pair", "The guide said, \"We start at noon.\"", {"powiedział : „", "”"},
         {"\"", "powiedział ,"}},
        {"a quoted word inside the sentence", "The word \"kayak\" reads the same backwards.", {"„", "”"}, {"\""}},
        {"a comma before the closing mark follows it", "\"The bus is late,\" the driver said.", {"” ,"}, {", ”"}},
        // A mark against the word before it and apart from the next closes a
        // quotation that an earlier sentence of the text opened.
        {"a mark after a comma that closes an earlier quotation", "We will rebuild the bridge,\" the mayor said.",
         {"most ” , burmistrz"}, {"„"}},
        {"a verb of saying after a quotation closed from an earlier sentence", "The water is cold,\" said the guide.",
         {"zimna ” , powiedział przewodnik"}, {"„", "powiedziany"}},
        {"a mark after the full stop closes and stays with its sentence", "The road was closed.\" We waited.",
         {". ” Czekali"}, {"„"}},
        {"a capitalised word after by at the start of a sentence is left alone", "By Monday it was over.",
         {"poniedział"}},
        {"un- before a participle the lexicon lacks is a negated participle", "We found an unsigned letter.",
         {"niepodpisany list"}, {"unsigned"}},
        {"leaves as a noun are a leaf's", "The leaves fall in autumn.", {"Liście"}, {"Urlop"}},
        {"a number and a unit make one Polish adjective", "We went on a three-day trip.", {"trzydniow"},
         {"trzech", "dzień"}},
        {"an age in words is one Polish adjective", "He is a forty-year-old man.", {"czterdziestolet"},
         {"stary", "roku"}},
        {"a hyphenated adjective the lexicon holds", "They bought a second-hand car.", {"używany samoch"},
         {"drugi", "ręka"}},
        {"a non- noun keeps its case as one Polish word", "He is a non-smoker.", {"niepalącym"},
         {"palaczem nie"}},
        {"a non- adjective agrees with its noun", "They sell non-alcoholic drinks.", {"bezalkoholowe napoje"},
         {"nie alkoholow"}},
        {"a non- adjective written together keeps nie- in one word", "It is a non-existent problem.",
         {"nieistniejący problem"}, {"nie istniej", " istniejący"}},
        {"a non- adjective with a capital at the start", "Non-alcoholic drinks are cheap.", {"Niealkoholowe napoje"},
         {"Nie alkoholow"}},
        {"the eyes of a body", "I closed my eyes.", {"oczy"}, {"oka"}},
        {"a hyphenated compound with an entry of its own", "The vice-president spoke.", {"Wiceprezydent"},
         {"Wada", "vice"}},
        {"a compound of three pieces with an entry of its own", "The editor-in-chief resigned.",
         {"Redaktor naczelny"}, {" - ", " w "}},
        {"an adverb and an adjective of a compound agree with the noun", "She got a well-paid job.",
         {"dobrze płatną pracę"}, {"dobry", "płatny"}},
        {"an adverb piece before a participle stays an adverb", "The newly-built house stood there.",
         {"Nowo zbudowany dom"}, {"Nowy"}},
        // The adjective or participle of a compound the lexicon lacks takes
        // the noun's case, number and gender.
        {"a compound's adjective in the genitive plural", "The company hired highly-qualified workers.",
         {"wysoce wykwalifikowanych pracowników"}, {"wykwalifikowany pracown"}},
        {"a compound's participle in the locative", "He lives in a newly-built house.", {"nowo zbudowanym domu"},
         {"zbudowany domu"}},
        {"a compound's adjective after be agrees with the subject", "She is highly-qualified.",
         {"wysoce wykwalifikowana"}},
        // A translation of an adverb and an adjective that is also a noun
        // ("znany", a known man) agrees as the adjective.
        {"an entry's Polish adjective that is also a noun", "She met well-known writers.",
         {"dobrze znanych pisarzy"}, {"znany pisarzy"}},
        {"auto- before a verb reads as the verb", "The program auto-configures the build.", {"konfiguruje"},
         {"samochód", "auto"}},
        // A number of several words is one Polish numeral that counts its
        // noun in the genitive; a multiplier takes the form of its count.
        {"words of a number are one Polish numeral", "Three hundred soldiers died.", {"Trzysta żołnierzy"},
         {"stu", "żołnierze"}},
        {"hundreds and tens joined by and", "He bought three hundred and fifty books.",
         {"trzysta pięćdziesiąt książek"}, {" i "}},
        {"a hyphenated number", "Twenty-five people came.", {"Dwudziestu pięciu ludzi"}, {"Twenty"}},
        {"millions after a few", "Two million people live in the city.", {"Dwa miliony ludzi"},
         {"milion ludzie", "Dwaj"}},
        {"a count in digits and its multiplier", "The firm has 340 million users.", {"340 milionów użytkowników"}},
        {"a fraction of a million", "They collected 1.2 million signatures.", {"1,2 miliona podpisów"}},
        {"a single number word keeps its lexeme", "Five soldiers died.", {"Pięciu żołnierzy"}},
        // A century written with an ordinal before its noun is one Polish
        // adjective that agrees with the noun.
        {"a century in digits as an adjective", "They restored a 19th-century church.", {"dziewiętnastowieczny kościół"},
         {"wiek", "19."}},
        {"a century in words as an adjective", "We stayed in an eighteenth-century house.",
         {"osiemnastowiecznym domu"}, {"wiek"}},
        // Polish reads a comma in a number as the decimal point.
        {"thousands written without the English commas", "The town has 2,243 people and 1,250,000 trees.",
         {"2243", "1250000"}, {"2,243", "1,250"}},
        {"a grouped number with a decimal part", "It weighs 1,234.5 kg.", {"1234,5 kg"}, {"1,234"}},
        {"a dollar amount in thousands", "It costs $1,500.", {"1500 dolarów"}, {"1,500"}},
        {"a hyphenated word of unknown pieces is kept as written", "We installed the xdg-utils package.",
         {"xdg-utils"}, {" - "}},
        {"seven and eight in their written forms", "He has seven cats and eight dogs.", {"siedem kot", "osiem ps"},
         {"siedm", "ośm"}},
    };
    for (const TranslationRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Needed just to gather the words that Translate joins; this table does not check the
        // count of sentences.
        Collector collector;
        const std::string out = Translate(row.sentence, collector);
        // These checks are EXPECTs, so one run reports each missing and each banned piece of a
        // row, along with the full output.
        for (const char* piece : row.present)
            EXPECT_NE(out.find(piece), std::string::npos) << piece << " in " << out;
        for (const char* piece : row.absent)
            EXPECT_EQ(out.find(piece), std::string::npos) << piece << " in " << out;
    }
}

// A quotation left open at the end of one text does not carry into the
// next: the first mark of the next text opens.
TEST_F(EnglishTokensData, AnOpenQuotationEndsWithItsText) {
    // Both texts go through the fixture's one translator, which the test depends on: a new
    // translator for the second text could hold nothing left over from the first.
    Collector first;
    // Makes sure the first text did open a quotation. Its source has one mark and none to close
    // it; if no "„" came out, the second half would prove nothing.
    EXPECT_NE(Translate("He shouted, \"Stop.", first).find("„"), std::string::npos);
    Collector second;
    const std::string out = Translate("The word \"kayak\" is long.", second);
    const size_t opening = out.find("„");
    // An ASSERT, because without an opening mark the position is npos and the comparison below
    // would say nothing useful.
    ASSERT_NE(opening, std::string::npos) << out;
    // The order shows that the second text starts afresh: had the quotation stayed open, the mark
    // before "kayak" would be taken as the closing one and "”" would stand before any "„".
    EXPECT_LT(opening, out.find("”")) << out;
}

}  // namespace
