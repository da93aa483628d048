// English phrases and word choice on the built data folder: every phrase kind
// that "make data" writes acts on a sentence of the English-Polish translator,
// and the subject of the sentence chooses among a word's translations.
#include "BilingualDictionaryFile.h"
#include "CodePage.h"
#include "DomainStatistics.h"
#include "EngLanguageModule.h"
#include "EngineOptions.h"
#include "FstSndTrans.h"
#include "LanguageDirection.h"
#include "PhraseDatabase.h"
#include "PolLanguageModule.h"
#include "TranslationCallback.h"
#include "UserDataManager.h"
#include "UserDictionary.h"
#include "fixtures/translation/TranslationKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using translation_kit::DataDir;

class Collector : public CTranslationCallback {
public:
    BOOL AddSourceWord(int, int, CBlockInfo&) override { return FALSE; }
    BOOL BeginSentence(int, int, int* sentence) override {
        *sentence = 0;
        return FALSE;
    }
    void ShowProgress(int, int) override {}
    void PutTranslation(std::vector<CTextTokenEx>& out, int) override {
        for (const CTextTokenEx& w : out) words.push_back(platform::ToUtf8(w.text.str()));
    }
    std::vector<std::string> words;
};

struct Row {
    const char* name;
    const char* source;
    std::vector<const char*> expected;     // words the translation holds (UTF-8)
    std::vector<const char*> absent = {};  // words it must not hold
};

class EnglishPhrasesData : public translation_kit::EnglishPolishTest<FstSndTrans> {
protected:
    void SetUp() override {
        if (!Load({"/Eng/Eng.phr", "/EngPol/EngPol.wrd"}))
            GTEST_SKIP() << "no built data in " << DataDir() << " (make data)";
    }
    void TearDown() override {
        g_AutoContext = 0;
        EnglishPolishTest::TearDown();
    }

    // One text translated as the main frame does it: the domain statistics
    // start afresh for the text.
    std::string Translate(const std::string& utf8) {
        if (CBilingualDictionary* dictionary = GetCurrentDictionary())
            if (CDomainStatistics* statistics = dictionary->GetDomainStatistics())
                statistics->Reset(static_cast<int>(utf8.size()));
        Collector collector;
        translation_kit::TranslateSentence(*m_translator, utf8.c_str(), collector);
        std::string joined;
        for (const std::string& w : collector.words) joined += (joined.empty() ? "" : " ") + w;
        return joined;
    }

    void Check(const Row& row) {
        SCOPED_TRACE(row.name);
        translation_kit::ExpectWords(Translate(row.source), row.expected, row.absent);
    }
};

// Each kind of English phrase that the data build writes is in the phrase
// database, and each acts on a sentence of its own.
TEST_F(EnglishPhrasesData, EveryPhraseKindIsBuilt) {
    CLanguageModule* english = GetSourceLanguageModule();
    ASSERT_NE(english, nullptr);
    CPhraseDatabase* phrases = english->GetPhrasesDatabase();
    ASSERT_NE(phrases, nullptr);
    std::map<int, int> kinds;
    for (int n = 1; n <= phrases->GetPhraseCount(); ++n) ++kinds[phrases->GetPhraseFlags(n) & 0xf0];
    for (int kind : {0x10, 0x20, 0x30, 0x50, 0x70}) {
        SCOPED_TRACE(kind);
        EXPECT_GT(kinds[kind], 0);
    }
    // The parser's reading filters and the tagger's word lists.
    for (const char* file : {"/Eng/EngRed.alt", "/Eng/EngRedId.alt", "/Eng/EngTagger.amb", "/Eng/EngTagger.rev"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(std::filesystem::exists(DataDir() + file));
    }
}

TEST_F(EnglishPhrasesData, PhrasesActOnSentences) {
    const Row rows[] = {
        // Kind V: a verb with its particle, matched among the verb phrase's
        // leaves, becomes the Polish verb.
        {"verbal expression, particle after the verb", "He gave up smoking.", {"rezygnował"}, {"dał"}},
        // A verb with its object noun: the Polish verb takes the tense and
        // person, the Polish noun keeps its own number.
        {"verb and its object noun", "The concert took place in the old church.", {"odbył się"}, {"wziął", "miejsce"}},
        {"verb, article and object noun", "They made a decision.", {"Podjęli decyzję"}, {"zrobili", "decyzje"}},
        {"verb and object noun with a Polish verb of two words", "The new law took effect in May.",
         {"weszło w życie"}, {"wzięło", "skutek"}},
        {"a word before the noun that the phrase lacks", "He took her place.", {"miejsce"}, {"odby"}},
        {"the noun inside a prepositional phrase", "She took the bus to my place.", {"autobus"}, {"odby"}},
        // Kind G: the object inside the expression fills its gap.
        {"gap for the object before the particle", "He gave smoking up.", {"rezygnował", "z palenia"}, {"dał"}},
        // An imperative's particle before the object, read as a preposition.
        {"particle before the object of an imperative", "Turn off the light.", {"yłącz", "światło"},
         {"jasn", "Obr"}},
        {"the object between the verb and its particle", "Turn the light off.", {"yłącz", "światło"}, {"jasn"}},
        {"on as the particle of turn", "She turned on the television.", {"Włączyła", "telewizję"}, {"na telewizji"}},
        {"gap for the object before a preposition and its noun", "Please take my age into account.",
         {"uwzględni", "wiek"}, {"opisu", "weź"}},
        // The object of a prepositional verb takes the case the Polish verb
        // governs (instrumental), not the case of the English preposition.
        // A verb, its object noun and a preposition: the Polish verb leads
        // its translation, and a Polish preposition of one case governs the
        // object.
        {"verb, object noun and preposition", "They took part in the race.", {"Wzięli udział"}, {"Bracie"}},
        {"verb, object noun and preposition of a clause of news", "The group claimed responsibility for the attack.",
         {"przyznała się do ataku"}, {"twierdził"}},
        {"preposition of the Polish verb governs the genitive", "The opposition called for new elections.",
         {"wezwała do nowych wyborów"}, {"zadzwoni"}},
        {"gap after a preposition takes the governed case", "She looked after the children.",
         {"Opiekowała się", "dziećmi"}, {"dzieciach"}},
        // A verb and particle that take no object ("go by": time passes) are
        // no phrase where the particle is a preposition with its own noun.
        {"particle verb of no object before a preposition's noun", "My parents went by bus.", {"autobusem"},
         {"upływ", "przemij"}},
        // A verb and its final preposition take no time phrase as their
        // object: "fall for" (zakochać się) is no phrase here.
        {"time phrase after the preposition of a verbal expression", "Prices fell for three days.",
         {"spadły", "trzy dni"}, {"zakocha"}},
        // A title written in capitals in the sources ("Prime Minister") is
        // a phrase in lower case too.
        {"phrase of a title written in lower case", "The president met the prime minister.", {"premiera"},
         {"główn"}},
        // Kind H: a phrase with a word the lexicon lacks is found by its text.
        {"text phrase", "It happened ad hoc.", {"doraźn"}, {"ogłoszenie"}},
        // Kind C: a fixed group of words translated as one; the noun of the
        // Polish phrase that is not its head keeps its case.
        {"phrase of lexemes", "By the way, I like you.", {"Nawiasem mówiąc"}, {"drogę", "Nawias "}},
        // Kind R: a noun compound keeps only its words' readings as a noun
        // group: "data" is the noun, not a form of "datum".
        {"reading filter", "We need raw data.", {"dan"}, {"przesłanki"}},
    };
    for (const Row& row : rows) Check(row);
}

// A fixed group of function words translates as the Polish group, not word
// by word ("taki jako", "jako jeśli", "co najmniej nie").
TEST_F(EnglishPhrasesData, FixedGroupsOfFunctionWordsTranslateAsOne) {
    const Row rows[] = {
        {"such as before examples", "She sells fruit such as apples and pears.", {"taki jak"}, {"jako"}},
        {"as if opens a clause", "He looked as if he was tired.", {"jakby"}, {"jeśli", "jako"}},
        {"as though is as if", "He talked as though nothing happened.", {"jakby"}, {"chociaż", "jako"}},
        {"less than before a number", "It costs less than ten dollars.", {"mniej niż"}, {"najmniej"}},
        {"less than before a noun", "He walked less than a mile.", {"mniej niż"}, {"najmniej"}},
        // A group whose first word is also a rare noun or adjective ("an
        // in", "an at") is found by its preposition.
        {"at least before a number", "My brother owns at least two cars.", {"co najmniej dwa"}, {"w najmniej"}},
        {"at all after a negation", "She did not enjoy the film at all.", {"wcale"}, {"we wszystkim"}},
        {"in front of is przed with the instrumental", "The bus stopped in front of the school.", {"przed szkołą"},
         {"w przedzie"}},
        {"in fact at the start", "In fact, the shop was closed.", {"W rzeczywistości"}, {"fakcie"}},
        {"at once after an object", "Please leave the room at once.", {"od razu"}, {"w raz"}},
        {"instead of with the genitive", "He ordered fish instead of meat.", {"zamiast mięsa"}, {"zamiast to"}},
        {"in spite of is pomimo", "We played in spite of the snow.", {"pomimo śniegu"}, {"złości"}},
        {"at the same time is jednocześnie", "The old man reads and eats at the same time.", {"jednocześnie"},
         {"razie"}},
        // Groups of prepositions, adverbs and nouns of news text; a word of
        // the group that is also a rare noun ("so", "a") is read as the
        // function word the tagger keeps.
        {"due to is z powodu", "The match was cancelled due to rain.", {"z powodu deszczu"}, {"należ"}},
        {"so far at the start", "So far, the plan has worked.", {"Dotychczas"}, {"daleko"}},
        {"in a row after a number", "The team has won five games in a row.", {"pod rząd"}, {"rządzie"}},
        {"as a result of with the genitive", "The bridge was closed as a result of the flood.", {"w wyniku powodzi"},
         {"jako"}},
        {"on suspicion of", "He was arrested on suspicion of fraud.", {"pod zarzutem oszustwa"}, {"podejrzeniu"}},
        {"until now at the start", "Until now, nobody knew.", {"Dotychczas"}, {"Dopóki"}},
        {"as of yet after the verb", "No decision has been made as of yet.", {"jak dotąd"}, {"jako"}},
        {"in a while is za chwilę", "I will be back in a while.", {"za chwilę"}, {"w chwili"}},
        {"right now is teraz", "I am busy right now.", {"zajęty teraz"}, {"praw"}},
        // Groups of the pair's own list of fixed expressions.
        {"at first glance opens the sentence", "At first glance, the puzzle seemed easy.", {"Na pierwszy rzut oka"},
         {"spojrzenie"}},
        {"all of a sudden is nagle", "All of a sudden, the lights went out.", {"Nagle"}, {"wsze"}},
        {"in vain is na próżno", "The farmers waited in vain.", {"czekali na próżno"}, {"w próżn"}},
        {"as many as before a number", "The storm killed as many as twenty sheep.", {"nawet dwadzieścia"},
         {"ile", ", "}},
        {"an adjective of the Polish group keeps its written form", "In recent months, the river rose.",
         {"W ostatnich miesiącach"}, {"ostatni miesiącach"}},
        {"a group ending in a noun governs the genitive", "The village lies at the foot of the hill.",
         {"u stóp wzgórza"}},
        {"for the sake of is dla dobra", "He stayed at home for the sake of his children.", {"dla dobra dzieci"},
         {"sake"}},
    };
    for (const Row& row : rows) Check(row);
}

// A name of several words that the dictionary holds translates as one, also
// where its capitalised words are common words in lower case; its Polish
// adjectives agree with the name's noun and a noun after the head keeps its
// case.
TEST_F(EnglishPhrasesData, NamesOfSeveralWordsTranslateAsOne) {
    const Row rows[] = {
        {"a capitalised adjective of a stored name", "They swam in the Dead Sea.", {"Morzu Martwym"}, {"Dead"}},
        {"a capitalised word known only in lower case", "The Rocky Mountains are high.", {"Góry Skaliste"},
         {"Rocky", "Skalisty"}},
        {"a plural name stays plural", "The United States is big.", {"Stany Zjednoczone"}, {"United", "Zjednoczony"}},
        {"a name after a preposition takes its case", "He lives in Great Britain.", {"w Wielkiej Brytanii"},
         {"Great", "Wielki "}},
        {"a Polish word of a name with a reading of its own", "Ships cross the Black Sea.", {"Morze Czarne"},
         {"czarny"}},
        {"a noun after the name's head keeps its case", "She works for the United Nations.",
         {"Organizacji Narodów Zjednoczonych"}, {"Naród "}},
        {"a stored name of common words", "They helped the World Health Organization.",
         {"Światowej Organizacji Zdrowia"}, {"World", "Health"}},
        {"a stored name whose words are names alone", "He wrote about the Red Cross.", {"Czerwonym Krzyżu"},
         {"Red", "Cross"}},
        // A name of common words that no stored phrase translates stays
        // together as written, not half translated.
        {"an unknown name of common words stays together", "They visited the Natural History Museum.",
         {"Natural History Museum"}, {"Muzeum", "Historia"}},
        {"a sentence-initial capital alone is no name", "Health workers went on strike.", {"pracownicy"},
         {"Health"}},
        {"capitalised words with a name before a capitalised noun stay as written",
         "They camped at Silver Moon Campground.", {"Silver Moon Campground"}, {"Księżyc"}},
        {"a name of several words before a known noun keeps the noun", "She flew from Dunmore Regional Airport.",
         {"Dunmore Regional Airport"}, {"Lotnisk", "Regionaln"}},
        // A name before the capitalised common noun it names follows it as
        // its attribute, the noun inflected.
        {"a name before the institution it names", "He teaches at Yale University.", {"Uniwersytecie Yale"},
         {"Yale Uniwersytet"}},
        {"an unknown name before the place it names", "Our plane landed at Heathrow Airport.",
         {"Lotnisku Heathrow"}, {"Heathrow Lotnisk"}},
        {"a street or a river before its name is written in lower case",
         "We walked along Kelso Street to Tamby River.", {"ulic", "Kelso", "rzek", "Tamby"}, {"Ulic", "Rzek"}},
        {"a common word before a noun of place is its name", "We skated on the Green Lake.", {"jeziorze Green"},
         {"zielon", "Jezior"}},
        // Before a lower-case noun a name follows it too: as written when
        // Polish lacks it, in the genitive when Polish inflects it.
        {"an unknown name before a common noun", "We visited the Abu Simbel temple.", {"świątynię Abu Simbel"},
         {"Simbel świątyni"}},
        {"a known name before a common noun", "The Great Britain team won the cup.",
         {"Drużyna Wielkiej Brytanii"}, {"Brytania drużyna"}},
        {"a name after the nouns of a compound", "The Port Arthur bus station was closed.",
         {"Stacja autobusu Port Arthur"}, {"Arthur stacja"}},
        {"a stored place name before the institution it names", "They met at the Saudi Arabia Museum.",
         {"Muzeum Arabii Saudyjskiej"}, {"Saudyjska Muzeum"}},
        {"a name of two words stays before the noun", "We saw a Tom Hanks film.", {"Tom Hanks"}, {"Hanksa"}},
        {"a stored name of a war inflects", "After the Second World War, the town grew.", {"II wojnie światowej"},
         {"World"}},
    };
    for (const Row& row : rows) Check(row);
}

// With the "AutoContext" option the subject domains of the sentence choose
// among a word's translations; without it, and for a word no domain claims,
// the order of the dictionary (by how often the Polish word is used) decides.
TEST_F(EnglishPhrasesData, SubjectOfTheSentenceChoosesTranslations) {
    struct ChoiceRow {
        const char* name;
        bool autoContext;
        Row row;
    };
    const ChoiceRow rows[] = {
        {"firm words make a chair a chairman", true,
         {"", "The chair of the board resigned.", {"Przewodniczący", "zarządu"}, {"Krzesło", "deski"}}},
        {"a river makes a bank a shore", true, {"", "We walked along the bank of the river.", {"brzegu"}, {"banku"}}},
        {"no domain: the general translation", true, {"", "The chair is in the kitchen.", {"Krzesło"}}},
        {"money keeps the bank", true, {"", "He keeps his money in a bank.", {"banku"}, {"brzegu"}}},
        {"option off: the dictionary order", false, {"", "The chair of the firm resigned.", {"Krzesło"}}},
    };
    for (const ChoiceRow& r : rows) {
        SCOPED_TRACE(r.name);
        g_AutoContext = r.autoContext ? 1 : 0;
        Check(r.row);
    }
}

// "married" said of a man, of a woman and of several people: the subject of
// the copula, or the noun the adjective stands before, chooses.
TEST_F(EnglishPhrasesData, WhomAWordIsSaidOfChoosesItsTranslation) {
    const Row rows[] = {
        {"a man is żonaty", "He is married.", {"żonaty"}, {"zamężn", "po ślubie"}},
        {"a woman is zamężna", "My sister is married.", {"zamężna"}, {"żonat"}},
        {"she after a negation", "She is not married.", {"zamężna"}, {"żonat"}},
        {"a woman's name", "Anna is married.", {"zamężna"}, {"żonat"}},
        {"a woman before whom the adjective stands", "The married woman lives here.", {"Zamężna kobieta"}, {"Żonat"}},
        {"women before whom the adjective stands", "The married women talked.", {"Zamężne kobiety"}, {"Żonat"}},
        {"several people are po ślubie", "My parents are married.", {"po ślubie"}, {"żonac"}},
        {"two people joined by and", "Tom and Anna are married.", {"po ślubie"}, {"żonac", "zamężn"}},
        {"a married couple is a małżeństwo", "A married couple lives next door.", {"Małżeństwo"}, {"Zamężn"}},
    };
    for (const Row& row : rows) Check(row);
}

// Without a domain, a translation that the Polish-English side renders by
// the English word first comes before one more often used but meaning
// something else ("nowy" is new, "świeży" is fresh).
TEST_F(EnglishPhrasesData, TranslationsThatComeBackComeFirst) {
    const Row rows[] = {
        {"fresh is świeży, not nowy", "I bought fresh bread.", {"świeży"}, {"nowy"}},
        {"a hall is a sala, not a corridor", "We met in the hall.", {"sali"}, {"korytarz"}},
        {"dawn is świt, not a beginning", "The sky was red at dawn.", {"świ"}, {"początk"}},
        {"a file is a plik, not a card index", "Open the file.", {"plik"}, {"kartotek"}},
        {"interested is zainteresowany, not worried", "He is very interested in history.", {"zainteresowany"},
         {"zaniepokojony"}},
        // "species" also reads as the plural of "specie" (coin), a word the
        // packaged texts never use.
        {"a point between two of the four", "They live in northeastern Poland.", {"północno-wschodniej"},
         {"northeastern"}},
        {"the everyday sense of a core noun", "The process takes two hours.", {"Proces"}, {"Przebieg"}},
        {"great as a noun is wielki, not success", "Alexander the Great was a king.", {"Wielki"}, {"Sukces"}},
        {"a nose is a nos, not a beak", "The nose of the dog is wet.", {"Nos"}, {"Dziób"}},
        {"plants are rośliny, not factories", "Plants need water.", {"Rośliny"}, {"Fabryki"}},
        {"a goal is a cel outside sport", "The goal of the project is simple.", {"Cel"}, {"Bramka"}},
        {"too before an adjective is zbyt", "This shirt is too small for me.", {"zbyt mała"}, {"też"}},
        {"a capital of a country is a stolica", "Paris is the capital of France.", {"stolic"}, {"kapitał"}},
        {"a range of things is a zakres", "They offer a wide range of products.", {"zakres"}, {"zasięg"}},
        {"care is opieka", "She needs medical care.", {"opiek"}, {"trosk"}},
        {"come into a room is entering it", "Three men came into the room.", {"do pokoju"}, {"dziedzicz"}},
        {"a noun of its own, not the plural of a rare one", "They found a new species of fish.", {"gatun"},
         {"walut", "gotów"}},
    };
    for (const Row& row : rows) Check(row);
}

// A common word whose first translation in the sources is a rare sense
// takes its everyday one.
TEST_F(EnglishPhrasesData, CommonWordsTakeTheirEverydaySense) {
    const Row rows[] = {
        {"an update is an aktualizacja, not news", "The update fixed the problem.", {"Aktualizacja"}, {"Wiadomo"}},
        // stać (stand) is spelled like the perfective of stać się (become),
        // whose imperfective is stawać się: standing keeps stać.
        {"stand in the present is stoi", "The statue stands in the square.", {"stoi"}, {"staje"}},
        {"become in the present is staje się", "He becomes angry.", {"staje się"}, {"stoi"}},
        {"a fix is a poprawka, not a hole", "The new fix works well.", {"poprawka"}, {"dziura"}},
        {"a return is a powrót, not a profit", "We waited for his return.", {"powrót"}, {"zysk"}},
        {"a cup is a filiżanka, not a cupping glass", "She drank a cup of tea.", {"filiżankę"}, {"bańk"}},
        {"environmental is środowiskowy", "They discussed environmental problems.", {"środowiskowe"},
         {"przyrodnicze"}},
        {"trust is ufać", "I trust my brother.", {"Ufam"}, {"Wierzę"}},
        {"an accident is a wypadek, not a chance", "He was hurt in a car accident.", {"wypadku"}, {"przypadku"}},
        {"a pool is a basen, not a pond", "The children swam in the pool.", {"basenie"}, {"sadzawce"}},
        {"a crowd is a tłum", "The crowd waited outside.", {"Tłum"}, {"Rzesza"}},
        {"a protester is a demonstrant, not a dissident", "Protesters gathered in the square.", {"Demonstranci"},
         {"Dysyden"}},
        {"a mom is a mama", "My mom bakes bread on Sundays.", {"mama"}, {"mamuśka"}},
        {"instructions are instrukcje, not teaching", "Read the instructions first.", {"instrukcje"}, {"nauk"}},
        {"smart is mądry, not elegant", "She is a smart girl.", {"mądrą"}, {"elegancką"}},
        {"elect is wybierać, not want", "The town elected a new mayor.", {"wybrało"}, {"chciało"}},
        {"a season is a sezon", "The season starts in May.", {"Sezon"}, {"Pora"}},
        {"that before a noun is ten", "I like that old house.", {"ten stary dom"}, {"tamten"}},
        {"some in a prepositional phrase counts", "Snow fell in some northern regions.", {"niektórych"},
         {"trochę"}},
        {"some before a mass noun measures", "We drank some milk in the kitchen.", {"trochę"}, {"niektór"}},
        {"the media are media, not means", "The media reported the story.", {"Media"}, {"Środki"}},
        {"stock is a zapas, not a share", "The shop has a large stock of shoes.", {"zapas"}, {"udział"}},
        // An adverb the Polish lexicon keeps as a form of a noun keeps it.
        {"sometimes is czasami, not the noun czas", "I sometimes read books.", {"Czasami czytam"}, {"czas "}},
        {"originally is pierwotnie", "The house was originally white.", {"pierwotnie"}, {"oryginaln"}},
        {"related is związany, not of kin", "The results are related to the weather.", {"związane z pogodą"},
         {"spokrewn"}},
        {"a means is a środek", "Money is a means to an end.", {"środkiem"}, {"Umiar", "umiar"}},
        {"specialize is not specify", "Many agents specialize in travel.", {"specjalizuje się"},
         {"wyszczególn", "określa"}},
        {"independence of a country is niepodległość", "The country declared independence in 1991.",
         {"ogłosił niepodległość"}, {"oznajmił"}},
        {"gold before a noun is złoty", "He won the gold medal.", {"złoty medal"}, {"złocist"}},
        {"investigate is badać", "The police are investigating the case.", {"bada"}, {"dochodzenie"}},
        {"corresponding is odpowiedni", "Choose the corresponding option.", {"odpowiednią opcję"},
         {"porównywaln"}},
        {"a terminal is a terminal", "The bus left the terminal.", {"terminal"}, {"końcówk"}},
        {"flooded is zalany", "The president visited the flooded areas.", {"zalane obszary"}, {"powierzchni"}},
        // A rare noun of an adjective is no reading: a capital at the start
        // of a sentence made it the one read.
        {"heavy at the start of a sentence is the adjective", "Heavy rain fell.", {"Intensywny deszcz"}, {"Aktor"}},
        {"none of is żaden", "None of them came.", {"Żaden"}, {"Godzina"}},
        // Participles used as adjectives keep the verb's sense.
        {"rising is rosnący, not heavy", "The rising sun was red.", {"Rosnące"}, {"Ciężk"}},
        {"falling is spadający, not a fall", "Falling prices helped the shops.", {"Spadające ceny"}, {"Upad"}},
        // "known" after "be" or before its noun is the adjective znany,
        // not the participle of wiedzieć.
        {"known after be is znany", "The city is known for its bridges.", {"jest znane"}, {"wiedzian"}},
        {"known before its noun", "The earliest known map was found here.", {"znana mapa"}, {"wiedzian"}},
        {"well known is dobrze znany", "He is a well known painter.", {"dobrze znanym malarzem"}, {"studni"}},
        // After an article "mine" is the noun.
        {"the mine is a kopalnia", "My uncle worked in the mine.", {"w kopalni"}, {"moim"}},
        {"an adjective and mine", "The old mine was closed last year.", {"Stara kopalnia"}, {"moja"}},
        // A plural of a round number counted as a noun.
        {"hundreds are setki", "Hundreds of people came to the meeting.", {"Setki ludzi"}, {"Stu"}},
        // Words of software texts.
        {"a man page is a strona podręcznika", "Read the man page.", {"stronę podręcznika"}, {"mężczyzn"}},
        {"a bank account is a konto bankowe", "She opened a bank account.", {"konto bankowe"}, {"konto banku"}},
        {"redistribute is rozpowszechniać", "You may redistribute the program.", {"rozpowszechni"}, {"redistribute"}},
        {"a web site is a strona internetowa", "The manual is on the web site.", {"stronie internetowej"},
         {"sieci"}},
        {"a maintainer is an opiekun", "The maintainer fixed the bug.", {"Opiekun"}, {"Kibic"}},
        {"a test suite is a zestaw", "The test suite runs quickly.", {"Zestaw"}, {"Apartament"}},
        {"an upgrade is an aktualizacja", "The upgrade failed.", {"Aktualizacja"}, {"Zbocz"}},
        {"implement is wdrażać", "They implemented the plan.", {"Wdrażali"}, {"Przeprowadz"}},
        {"examine is badać", "The doctor examined the patient.", {"zbadał"}, {"obejrzał"}},
        {"connect is łączyć", "The bridge connects the two parts of the city.", {"łączy"}, {"przyłącza"}},
        {"flood with an object is zalewać", "The river flooded the village.", {"zalał"}, {"wodą"}},
        {"aim before an infinitive is starać się", "The project aims to help poor families.", {"stara się"},
         {"wymierza"}},
        {"seats won are miejsca", "The party won twenty seats.", {"miejsc"}, {"siedze"}},
        {"an extension is a rozszerzenie", "The extension of the road will cost a lot.", {"Rozszerzenie"},
         {"Dobudówka"}},
        {"authorities are władze", "The authorities closed the road.", {"Władze"}, {"Urzęd"}},
        {"measures taken are środki", "The government introduced new measures.", {"środki"}, {"miary"}},
        {"approve is zatwierdzać", "The city council approved the plan.", {"zatwierdziła"}, {"pochwaliła"}},
        {"decline before an infinitive is odmawiać", "The spokesman declined to comment.", {"odmówił"},
         {"zmniejszy"}},
        {"decline alone is spadać", "Sales declined sharply.", {"spadły"}, {"odmówi"}},
        {"end with an object takes no się", "The agreement ended the conflict.", {"skończyło konflikt"},
         {"skończyło się"}},
        {"attend an event is uczestniczyć", "The star attended the premiere.", {"uczestniczyła w premierze"}},
        {"a bridge collapses as zawalić się", "The bridge collapsed in the storm.", {"zawalił się"}, {"zapadł"}},
        {"a bid is an oferta, not a call at cards", "The company made a bid for the bank.", {"ofertę"}, {"odzywk"}},
        {"liquidity is płynność, not a state", "The liquidity of the bank is low.", {"Płynność"}, {"Państwo"}},
        {"unfortunately is niestety", "Unfortunately, he was late.", {"Niestety"}, {"Nieszczęśliwie"}},
        {"eventually is w końcu", "Eventually he agreed.", {"W końcu"}, {"Ostatecznie"}},
        {"to fine is karać grzywną", "The police fined the driver.", {"ukarała grzywną"}, {"fined"}},
        // A Polish translation of several words reads a later word that is
        // also a verb form as the noun: "z nadzieją", not a form of nadziać.
        {"the noun in a Polish group of words", "He looked at her hopefully.", {"z nadzieją"}, {"nadziać"}},
        {"an evacuation is an ewakuacja", "The storm forced the evacuation of the town.", {"ewakuac"}, {"eliminac"}},
        {"a noun before a noun read as an adjective", "Bad weather conditions closed the road.", {"pogodowe"},
         {"weather"}},
        // An adverb of an adjective is the Polish adverb, not the adjective.
        {"an adverb in -ly after the verb", "Prices rose dramatically.", {"dramatycznie"},
         {"dramatyczny", "dramatyczne"}},
        {"an adverb in -ly of an adjective in -ny", "They lived peacefully.", {"spokojnie"},
         {"spokojny", "spokojni "}},
        {"surprisingly is zaskakująco, not the adjective", "The surprisingly large crowd cheered.",
         {"Zaskakująco duży"}, {"Zaskakujący"}},
        {"an impact is a wpływ, not a blow", "The new road had a big impact on the town.", {"wpływ"}, {"uderzenie"}},
        {"an accord is a porozumienie", "The two sides signed an accord.", {"porozumienie"}, {"przyzwolenie"}},
        {"a band plays music", "My cousin plays the drums in a band.", {"zespole"}, {"grupie", "opas"}},
        {"sunlight is światło słoneczne", "Plants need sunlight.", {"światła słonecznego"}, {"słońca"}},
        {"vicious is okrutny, not sly", "It was a vicious attack.", {"okrutny"}, {"podstępn"}},
        {"successfully is pomyślnie, not luckily", "The team successfully tested the engine.", {"pomyślnie"},
         {"szczęśliwie"}},
        {"in advance is z wyprzedzeniem", "Pay for the room in advance.", {"z wyprzedzeniem"}, {"postęp"}},
        {"violate is naruszać", "The company violated the rules.", {"naruszyła"}, {"gwałc"}},
        {"an opportunity is an okazja", "It was a good opportunity.", {"okazja"}, {"sposobno"}},
        {"ruined is zrujnowany", "We visited a ruined castle.", {"zrujnowany zamek"}, {"rozwiązan"}},
        {"an established writer is uznany", "She is an established writer.", {"uznaną"}, {"konwencjonaln"}},
        {"an approaching storm is zbliżająca się", "The approaching storm scared the children.",
         {"Zbliżająca się burza"}, {"Szczera"}},
        {"a developing country is rozwijający się", "She works in a developing country.", {"rozwijającym się"},
         {"słabo"}},
        {"projected is przewidywany", "The projected costs are high.", {"Przewidywane"}, {"uszczęśliw"}},
        {"a counterpart is an odpowiednik", "The minister met his French counterpart.", {"odpowiednik"}, {"bliźniak"}},
        {"a pace is a tempo, not a step", "Everyone learns at a different pace.", {"tempie"}, {"kroku"}},
        {"shortly is wkrótce", "The guests will arrive shortly.", {"wkrótce"}, {"krótko"}},
        {"sharply of a change is gwałtownie", "The temperature fell sharply at night.", {"gwałtownie"}, {"ostro"}},
        {"legal of the law is prawny", "She studied the legal system of France.", {"prawny"}, {"legaln"}},
        {"a crop is a plon", "The farmers lost their crop.", {"plon"}, {"wole"}},
        {"differ is różnić się", "The two languages differ in grammar.", {"różnią się"}},
        {"urge someone is wzywać", "The doctors urged people to stay at home.", {"wezwali"}, {"zalecili"}},
        {"born without be is urodzony", "Born in a small village, he became a famous painter.", {"Urodzony"},
         {"Poniesiony"}},
        {"a number of is szereg", "A number of students missed the lecture.", {"Szereg studentów"}, {"Liczba"}},
        {"the number of is liczba", "The number of visitors grew.", {"Liczba"}, {"Szereg"}},
        {"the people of a nation", "The Portuguese reached the coast in 1500.", {"Portugalczycy osiągnęli"},
         {"portugalsk"}},
        {"a nation's language", "She teaches Portuguese at a school.", {"portugalskiego"}, {"Portugalczyk"}},
        {"a way to do a thing is a sposób", "This is a good way to save money.", {"dobry sposób"}, {"drog"}},
        {"in this way is w ten sposób", "In this way, we saved time.", {"W ten sposób"}, {"drodze"}},
        {"a way that is walked is a droga", "We met on the way to school.", {"po drodze"}, {"sposob"}},
        {"just before an amount is tylko", "I have just one friend.", {"tylko jednego"}, {"właśnie"}},
        {"just in a perfect tense is właśnie", "He has just arrived.", {"Właśnie przyjechał"}, {"tylko"}},
        {"then going on a story is potem", "We ate, and then we slept.", {"potem"}, {"wtedy"}},
        {"then at the end of a clause is wtedy", "We were all busy then.", {"wtedy"}, {"potem"}},
        {"an army with a capital is an armia", "The Italian Army lost the battle.", {"armia"}, {"USA"}},
        {"towards a place is w kierunku", "He walked towards the river.", {"w kierunku rzeki"}, {" ku "}},
        {"a tour is a wycieczka", "We joined a tour of the old town.", {"wycieczk"}, {"objazd"}},
        {"as before a clause of cause is ponieważ", "The prisoners stayed in jail, as they could not pay.",
         {"ponieważ"}, {"jako"}},
        {"different things of many kinds are różne", "Different countries have different laws.",
         {"Różne kraje", "różne prawa"}, {"Inny"}},
        {"a different thing is another one", "She has a different car.", {"inny samochód"}, {"różn"}},
        {"slightly is nieco", "The price is slightly higher.", {"nieco wyższa"}, {"lekko"}},
        {"the navy with a capital is the marynarka wojenna", "He served in the Navy for ten years.",
         {"marynarce wojennej"}, {"Navy"}},
        {"make sure is upewniać się", "Make sure that the door is closed.", {"pewni"}, {"pewny"}},
        {"a virtual network is wirtualny", "The firm set up a virtual network.", {"wirtualn"}, {"faktyczn"}},
        {"humans are ludzie", "Humans and dogs need water.", {"Ludzie"}, {"Istoty"}},
        {"awareness is świadomość", "The campaign raised awareness of the disease.", {"świadomość"},
         {"orientacj"}},
        {"a corrupt official is skorumpowany", "The corrupt officials went to prison.", {"Skorumpowani"},
         {"Krzyw", "Koślaw"}},
    };
    for (const Row& row : rows) Check(row);
}

// An English noun in the singular whose Polish noun is said in the plural:
// its words and its verb agree in the plural.
TEST_F(EnglishPhrasesData, NounsSaidInThePluralInPolish) {
    const Row rows[] = {
        {"money as the subject", "Money is important.", {"Pieniądze są ważne"}, {"Pieniądz jest"}},
        {"money after a negation", "I have no money.", {"żadnych pieniędzy"}, {"pieniądza"}},
        {"money after a quantity", "He earned a lot of money.", {"dużo pieniędzy"}, {"pieniądza"}},
        {"furniture is meble", "The furniture is old.", {"Meble są stare"}, {"wyposażenie"}},
        {"the news are wiadomości", "The news is bad.", {"Wiadomości są złe"}, {"Wiadomość jest"}},
        {"evidence after a negation", "There is no evidence.", {"żadnych dowodów"}, {"dowodu"}},
        {"research in the passive", "The research was funded by the state.", {"Badania zostały"}, {"Badanie zostało"}},
    };
    for (const Row& row : rows) Check(row);
}

// Whether the verb has an object chooses among its translations: the
// dictionary's transitive or intransitive one, often the Polish verb with się.
TEST_F(EnglishPhrasesData, AnObjectOrNoneChoosesTheVerb) {
    const Row rows[] = {
        {"a clause of time below leaves the verb without an object", "The village grew as the mine hired more men.",
         {"wzrosła"}, {"uprawi"}},
        {"grow with an object is uprawiać", "Farmers grow rice and wheat.", {"uprawiają"}, {"rosną"}},
        {"grow alone is rosnąć", "The children grow quickly.", {"rosną"}, {"uprawia"}},
        {"continue alone is trwać", "The war continued for six years.", {"trwała"}, {"kontynuowała"}},
        {"continue with an object", "They continued the work.", {"Kontynuowali pracę"}, {"trwali"}},
        {"move to a place is przeprowadzać się", "They moved to Paris.", {"Przeprowadzili się"}, {"Ruszyli"}},
        {"move with an object is przenosić", "He moved the table.", {"Przeniósł stół"}, {"ruszył"}},
        {"drop alone is spadać", "The temperature dropped below zero.", {"spadła"}, {"zrzuciła"}},
        {"report with an object is zgłaszać", "She reported the theft.", {"Zgłosiła"}, {"informowała"}},
        {"report with a clause is informować", "The police reported that two men died.", {"informowała"},
         {"Zgłosiła"}},
        {"drop with an object is upuszczać", "He dropped the glass.", {"Upuścił"}, {"spadł"}},
        {"change alone takes się", "Things change.", {"zmieniają się"}},
        {"stop alone takes się in a finite form", "The car stopped.", {"zatrzymał się"}, {"zatrzymać"}},
        {"stop before a gerund is przestać", "He stopped talking.", {"Przestał"}, {"zatrzymał"}},
        {"hurt with an object is ranić", "The fall hurt his knee.", {"zranił"}, {"bolał"}},
        {"hurt in the passive is ranić", "Nobody was hurt.", {"zranion"}, {"bol"}},
        {"hurt alone is boleć", "My leg hurts.", {"boli"}, {"rani"}},
        {"head alone is kierować się", "The ship headed south.", {"kierował się"}, {"zarządz"}},
        {"form alone is powstawać", "A crowd formed outside the shop.", {"powstał"}, {"stworzył"}},
    };
    for (const Row& row : rows) Check(row);
}

// An English participle used as an adjective of feeling takes the Polish
// adjective, not the participle of the verb's first translation.
TEST_F(EnglishPhrasesData, ParticipleAdjectivesTakeTheirPolishAdjectives) {
    const Row rows[] = {
        {"worried is zmartwiony", "The worried mother waited at the door.", {"Zmartwiona matka"}, {"Martwion", "Zaniepokojon"}},
        {"excited is podekscytowany, not mad", "An excited child opened the box.", {"Podekscytowane"}, {"zalon"}},
        {"confused is zdezorientowany, not disorderly", "The confused student asked again.", {"Zdezorientowany"},
         {"ezładn"}},
        {"married is żonaty", "The married man lives here.", {"Żonaty"}, {"oślubion"}},
        {"located is położony, not fixed", "The shop is located in the centre.", {"położony"}, {"ustalon"}},
        {"situated is położony", "Our house is situated near a forest.", {"położony"}, {"sytuowan"}},
    };
    for (const Row& row : rows) Check(row);
}

// A reading the dictionary gives no translation of its own takes the
// translation of a related word: a participle adjective the Polish
// participle of its verb, an ordinal adjective its numeral; a numeral read as
// an adjective or a noun keeps the numeral's meaning first.
TEST_F(EnglishPhrasesData, ReadingsWithoutTranslationsTakeRelatedOnes) {
    const Row rows[] = {
        {"past participle adjective", "The reported price was high.", {"cena"}, {"Reported", "reported"}},
        {"past participle adjective of the perfective partner", "The disclosed sum was small.", {"Ujawniona suma"},
         {"disclosed", "Ujawniana"}},
        {"present participle adjective", "It was a disappointing game.", {"rozczarowując"}, {"disappointing"}},
        {"ordinal adjective agrees with its noun", "The church was built in the twelfth century.", {"dwunastym wieku"},
         {"twelfth"}},
        {"determiner of an adjective's spelling", "It was the same day.", {"sam"}, {"same "}},
        {"ordinal read as an adjective", "I live on the third floor.", {"trzeci"}, {"tercjarsk"}},
        {"cardinal read as a noun", "Three of them came.", {"Trzy"}, {"Trio"}},
        {"Polish look-alike of a British spelling", "The nationalisation of banks failed.", {"Nacjonalizacja"},
         {"nationalisation"}},
        {"un- adjective as the nie- adjective", "She was unprepared for the exam.", {"niegotow"}, {"unprepared"}},
        {"Polish look-alike of an adjective", "They used geothermal energy.", {"geotermaln"}, {"geothermal"}},
    };
    for (const Row& row : rows) Check(row);
}

// A verb whose object's semantic class chooses its translation: a person
// called is rung up ("dzwonić do"), a thing called is named; a building
// entered takes "do"; a firm run is led, while a runner runs.
TEST_F(EnglishPhrasesData, ObjectsOfASemanticClassChooseTheVerb) {
    const Row rows[] = {
        {"a person's class", "I will call my mother.", {"dzwoni", "do matki"}, {"nazw"}},
        {"a firm managed is run", "My aunt manages a small bank.", {"zarządza"}, {"zdoła"}},
        {"manage before an infinitive is zdołać", "We managed to open the door.", {"Zdołaliśmy"}, {"zarządz"}},
        {"a person executed", "The king executed the traitors.", {"stracił"}, {"wykonał"}},
        {"a thing executed", "The machine executed the order.", {"wykonała"}, {"straci"}},
        {"no person, no phrase", "They call it a game.", {"Nazw"}, {"dzwoni"}},
        {"a person missed takes za and the instrumental", "I miss my mother.", {"za matką"}},
        {"a person approached takes do and the genitive", "He approached the girl.", {"do dziewczyny"}},
        {"a building's class", "She entered the building.", {"do budynku"}},
        {"a Polish class tested on the translation", "He runs a small company.", {"prowadzi"}, {"biegnie"}},
        {"no object, the general translation", "He runs every morning.", {"biega"}, {"prowadzi", "biegnie"}},
        {"a person hired is employed", "The company hired new workers.", {"zatrudniła"}, {"wynajęła"}},
        {"a person succeeded is replaced", "She will succeed her father as head of the firm.", {"zastąpi"},
         {"sukces"}},
        {"succeeding without an object is success", "Their plan succeeded.", {"sukces"}, {"zastąpi"}},
        {"a thing hired is rented", "We hired a car.", {"Wynajęliśmy"}, {"Zatrudn"}},
        {"a vehicle driven is steered", "He drives a truck.", {"prowadzi"}, {"jedzie"}},
        {"no vehicle, driving is going", "He drives to work.", {"jedzie"}, {"prowadzi"}},
        {"a person fired is dismissed", "The company fired fifty workers.", {"zwolni"}, {"strzel"}},
        {"a gun fired is shot", "He fired his gun.", {"Strzelił"}, {"zwoln"}},
        {"people ordered take the dative", "The general ordered his men to retreat.", {"rozkazał swoim"},
         {"zamówił"}},
        {"a people addressed takes do and the genitive", "The president addressed the nation.",
         {"przemówił do narodu"}},
        {"a place crossed is przekraczać", "They crossed the river.", {"Przekroczy"}, {"Przejech"}},
        // An instrument lies deep below "device" in WordNet: its Polish
        // class comes from there all the same.
        {"an instrument played takes na and the locative", "He played the guitar.", {"Grał na gitarze"}},
        {"a game played takes no na", "The children play football.", {"grają"}, {" na "}},
        {"an animal ridden takes na and the locative", "He rides a horse.", {"jeździ na koniu"}},
        {"animals raised are bred", "They raise cattle and sheep.", {"Hodują"}, {"Podnosz"}},
        {"a hand raised is lifted", "He raised his hand.", {"Podniósł"}, {"hodow", "wychow"}},
        {"taxes lowered are reduced", "The government lowered taxes.", {"obniżył"}, {"opuścił"}},
        {"a head lowered is let down", "He lowered his head.", {"Opuścił"}, {"obniżył"}},
        // A noun's class comes from its common senses only: "hand" as a
        // hired worker and "bed" as a vehicle are too rare to count.
        {"a hand missed is no person longed for", "I missed my hand.", {"Przegapiłem"}, {"Tęskni"}},
        {"going to bed is on foot", "He goes to bed at ten.", {"chodzi do łóżka"}, {"jedzie", "jeździ"}},
        {"the rest told takes the accusative", "Tell me the rest of the story.", {"resztę"}},
    };
    for (const Row& row : rows) Check(row);
}

// Where no rule decides, the translation of a noun, adjective or verb that
// Polish text shows beside the translation of its neighbour wins over the
// dictionary's first one (the word associations of the data); a verb's other
// aspect is no competitor.
TEST_F(EnglishPhrasesData, WordsSeenTogetherInPolishTextChooseTheTranslation) {
    const Row rows[] = {
        {"the right one of two is prawy", "Press the right button of the mouse.", {"prawy"}, {"właściwy"}},
        {"a letter of a word", "Write the first letter of the word.", {"literę"}, {"list"}},
        {"the name of a thing", "Use a shorter name for the file.", {"krótszej nazwy"}, {"imieni"}},
        {"a hard disk", "The hard disk is full.", {"Twardy dysk"}, {"Trudny"}},
        {"a serial number", "The serial number is on the box.", {"numer"}, {"liczba"}},
        // A verb by the things it is said of, its perfective seen in the text
        // counting for it: a bug is reported, a password typed in, a train rides.
        {"a bug filed is reported", "Please file a bug.", {"zgłoś błąd"}, {"złóż"}},
        {"a password entered is typed in", "Enter the password to continue.", {"Wprowadź hasło"}, {"Wejdź"}},
        {"a train goes by riding", "The train went through the tunnel.", {"pojechał"}, {"poszedł"}},
        {"a word of quantity chooses no verb", "Most of the shops operate on Sundays.", {"działa"}, {"obsługuj"}},
        {"without an object no transitive sense", "Exports declined sharply.", {"spadł"}, {"odmówi"}},
        // A common object ("plik" fills help texts) still tells the verb when
        // the dictionary's first translation is never seen beside it.
        {"a file is saved, not rescued", "Save the file.", {"Zapisz plik"}, {"Uratuj", "Ratuj"}},
        {"a document saved in markup", "<b>Save</b> the document.", {"Zapisz"}, {"Uratuj", "Ratuj"}},
        {"a life is still saved by rescue", "The doctor saved his life.", {"życie"}, {"zapisał"}},
        {"a noun of time tells no verb", "He will return to Poland some day.", {"wróci"}, {"zwróci"}},
    };
    for (const Row& row : rows) Check(row);
}

// The user's own dictionary entry for a word wins over the choices by the
// words around it, the hand-made ones and those of Polish text alike.
TEST_F(EnglishPhrasesData, UserDictionaryEntryWinsOverTheWordsAround) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "dv-user-dict-context";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "user.dvu").string();
    CUserDictionary user;
    user.AddEntry(CUserDictEntry("name", "miano"), false);
    user.AddEntry(CUserDictEntry("goal", "bramka"), false);
    user.SetPath(path.c_str());
    CUserDictLanguages languages;
    languages.m_source = 0x20000000;  // English
    languages.m_target = 0x10000000;  // Polish
    ASSERT_EQ(user.Save(path.c_str(), languages), 0);
    CStringArray paths;
    paths.Add(path.c_str());
    CUserDictionaryManager& dictionaries = GetUserDataManager()->GetDictionaries();
    dictionaries.LoadDictionaries(paths, languages, "bad", "missing");
    dictionaries.ResolveLexemeIds();
    g_UserDictionariesOn = 1;
    const Row rows[] = {
        {"over the words seen together", "Use a shorter name for the file.", {"miany"}, {"nazw"}},
        {"over the hand-made choice", "He scored two goals in the second half.", {"bramki"}, {"gole"}},
    };
    for (const Row& row : rows) Check(row);
    g_UserDictionariesOn = 0;
    dictionaries.DeleteAll();
    std::filesystem::remove_all(dir);
}

// A verb without an object chosen by its subject's class, an adjective by
// its noun's (the class choices of the data): a train leaves by moving off, a
// person by going out; a machine works by running, a person by labour; free
// food costs nothing, a free man is at liberty.
TEST_F(EnglishPhrasesData, SubjectsAndNounsOfASemanticClassChooseTheWord) {
    const Row rows[] = {
        {"a vehicle leaves", "The train leaves at six.", {"odjeżdża"}, {"wychodzi"}},
        {"a plane leaves by flying", "The plane leaves at noon.", {"odlatuje"}, {"odjeżdża"}},
        {"a ship leaves by sailing", "The ship leaves tomorrow.", {"odpływa"}, {"odjeżdża"}},
        {"a person leaves", "My brother leaves at six.", {"wychodzi"}, {"odjeżdża"}},
        {"a stream runs by flowing", "A small stream runs behind the house.", {"płynie"}, {"biegnie"}},
        {"heavy rain is much of it", "Heavy rain flooded the valley.", {"Intensywny deszcz"}, {"Ciężki"}},
        {"heavy traffic is much of it", "We waited in heavy traffic.", {"dużym ruchu"}, {"ciężk"}},
        {"a heavy thing weighs much", "She lifted a heavy suitcase.", {"ciężką"}, {"intensywn"}},
        {"a vehicle with an object keeps the verb of its object", "The bus left the station.", {}, {"odjech"}},
        {"a machine works", "The machine works well.", {"działa"}, {"pracuje"}},
        {"a car works", "The car works again.", {"działa"}, {"pracuje"}},
        {"a person works", "My father works well.", {"pracuje"}, {"działa"}},
        {"a machine that runs", "The engine runs quietly.", {"działa"}, {"biegnie"}},
        {"a medicine works", "The medicine works.", {"działa"}, {"pracuje"}},
        {"a busy street", "It was a busy street.", {"ruchliwa ulica"}, {"zajęta"}},
        {"the sun rises", "The sun rises in the east.", {"wschodzi"}, {"rośnie"}},
        {"free food", "We had a free breakfast.", {"darmowe"}, {"wolne"}},
        {"a free person", "He is a free man.", {"wolnym"}, {"darmow"}},
        {"food said to be free", "The breakfast is free.", {"darmowe"}, {"wolne"}},
        {"a person said to be free", "He is free now.", {"wolny"}, {"darmow"}},
        {"a person said to be short", "The man was short.", {"niski"}, {"krótki"}},
        {"a short person", "She is a short woman.", {"niską"}, {"krótk"}},
        {"a short thing", "It was a short film.", {"krótki"}, {"nisk"}},
    };
    for (const Row& row : rows) Check(row);
}

// A word whose sense the other words of its sentence say: a goal that is
// scored is a gol, one that is aimed at a cel; the plural "glasses" is
// okulary only where they are worn.
TEST_F(EnglishPhrasesData, WordsOfTheSentenceChooseTheSense) {
    const Row rows[] = {
        {"a chair of a board", "The chair of the board resigned.", {"Przewodniczący", "zarządu"}, {"Krzesło", "deski"}},
        {"a goal that is scored", "He scored two goals in the second half.", {"gole"}, {"cele"}},
        {"a goal that is aimed at", "Our goals for this year are modest.", {"cele"}, {"gol"}},
        {"a game of a team", "The team lost the game on Sunday.", {"mecz"}, {"grę"}},
        {"a game without a team", "We played a game of chess.", {"gr"}, {"mecz"}},
        {"shares that are bought", "Investors bought shares of the company.", {"akcje"}, {"udział"}},
        {"a quarter of a company's year", "Profits rose in the third quarter.", {"kwartale"}, {"dzielnic"}},
        {"a quarter of a whole", "A quarter of the students were absent.", {"Ćwierć"}, {"dzielnic", "kwarta"}},
        {"a party in an election", "The party won the election.", {"Partia"}, {"Impreza"}},
        {"a party one goes to", "We went to a party on Friday.", {"imprez"}, {"parti"}},
        {"glasses that are worn", "He always wears his glasses.", {"okulary"}, {"szklank"}},
        {"glasses that are drunk from", "He drank two glasses of water.", {"szklank"}, {"okular"}},
        {"one glass is never okulary", "She wore a glass bead.", {}, {"okular"}},
        {"a sentence of a court", "The judge gave him a sentence of ten years.", {"wyrok"}, {"zdani"}},
        {"a sentence that is written", "This sentence is too long.", {"zdanie"}, {"wyrok"}},
        {"a cell of a prison", "The prisoner stayed in his cell.", {"celi"}, {"komór"}},
        {"a show on television", "The show is broadcast on television every week.", {"Program"}, {"pokaz"}},
        {"a match that is lit", "He lit a match and a candle.", {"zapałk"}, {"mecz"}},
        {"a meeting that is held", "The club held its annual meeting in June.", {"zorganizował"}, {"trzyma"}},
        {"a thing that is held", "She held the baby in her arms.", {"Trzyma"}, {"organiz"}},
        {"a business is run", "He runs a small restaurant in town.", {"prowadzi"}, {"biegnie", "biega"}},
        {"a law is passed", "The senate passed the new law.", {"uchwalił"}, {"minął"}},
        {"visitors are drawn", "The festival drew many visitors.", {"przyciągnął"}, {"rysował"}},
        {"money is raised", "They raised money for the school.", {"Zebrali"}, {"podnie"}},
        {"food is served", "The waiter served the food quickly.", {"podał"}, {"służ"}},
        {"fall beside the other seasons", "We walked in the park in the fall and in the spring.", {"jesieni"},
         {"upadku"}},
        {"the trunk of an elephant", "The elephant lifted its trunk.", {"trąbę"}, {"pień"}},
        {"a palm that grows", "He sat under a palm tree on the beach.", {"palmą"}, {"dłoni"}},
        {"called as a participle names", "The outer part of a tree is called bark.", {"nazywana"}, {"dzwoni"}},
        {"called in a perfect tense telephones", "She has called her brother twice.", {"Zadzwoniła"}, {"nazyw"}},
        {"a hearing of a court", "The judge set a date for the hearing.", {"rozprawy"}, {"słuch"}},
        {"hearing as a sense", "My grandfather lost his hearing.", {"słuch"}, {"rozpraw", "przesłuch"}},
        {"an order of a court", "The court issued an order against the company.", {"nakaz"}, {"zamówien"}},
        {"an order in a shop", "The shop sent my order yesterday.", {"zamówienie"}, {"nakaz", "rozkaz"}},
        {"a government orders", "The government ordered the evacuation of the city.", {"nakazał"}, {"zamówił"}},
        {"a meal is ordered", "We ordered pizza.", {"Zamówiliśmy"}, {"nakaza"}},
        {"a suit filed in a court", "The family filed a suit against the hospital.", {"pozew"}, {"garnitur"}},
        {"a suit that is worn", "He wore a dark suit.", {"garnitur"}, {"pozew"}},
        {"a conviction of a court", "The court overturned his conviction.", {"skazanie"}, {"przekonanie"}},
        {"a conviction that is held", "He spoke with conviction.", {"przekonaniem"}, {"skazani"}},
        {"a fire that firefighters fight", "Firefighters fought the fire for hours.", {"pożar"}, {"ogień"}},
        {"a fire one sits by", "We sat by the fire.", {"przy ogniu"}, {"pożar"}},
        {"a race of people", "The law bans discrimination on the basis of race.", {"rasy"}, {"wyścig"}},
        {"a race that is won", "He won the race.", {"wyścig"}, {"rasę"}},
        {"a tank of an army", "The army sent tanks to the border.", {"czołgi"}, {"zbiornik"}},
        {"a tank of water", "The tank is full of water.", {"Zbiornik"}, {"Czołg"}},
        {"the stage of a theatre", "The actress walked onto the stage.", {"scen"}, {"etap"}},
        {"a stage of a process", "The first stage of the work is finished.", {"etap"}, {"scen"}},
        {"a wedding that is held", "The wedding was held in a small church.", {"zorganizowan"}, {"trzyman"}},
        {"appearances of a player", "He made forty appearances for the club in one season.", {"występów"},
         {"wygląd"}},
        {"the appearance of a thing", "The appearance of the house changed.", {"Wygląd"}, {"Występ"}},
        {"the name of a firm is a nazwa", "The company changed its name last year.", {"nazwę"}, {"imię"}},
        {"the name of a person is an imię", "Her name is Anna.", {"imię"}, {"nazwa"}},
        {"the properties of a substance", "Mercury has unusual chemical properties.", {"właściwości"},
         {"własności"}},
        {"a property that is bought", "They bought a property near the sea.", {"własność"}, {"właściwość"}},
        {"the rule of an empire", "The island was under the rule of the empire for a century.", {"panowaniem"},
         {"reguł"}},
        {"the pressure of the air", "Air pressure drops before rain.", {"iśnienie"}, {"nacisk"}},
        {"charged beside an allegation", "The allegation was false, and he was never charged.", {"oskarżony"},
         {"policzon", "ładowan"}},
    };
    for (const Row& row : rows) Check(row);
}

// An English preposition whose Polish counterpart is a case alone or another
// preposition: "by" with a means of transport is the instrumental.
TEST_F(EnglishPhrasesData, PrepositionsTakeTheirPolishGovernment) {
    const Row rows[] = {
        {"by train is the instrumental", "I go to work by train.", {"pociągiem"}, {"przez"}},
        {"by car after a past verb", "We travelled by car.", {"samochodem"}, {"przez"}},
        {"by post, a means of sending", "He sent the letter by post.", {"pocztą"}, {"przez"}},
        {"by a car that acts stays the agent", "He was killed by a car.", {"przez samochód"}},
        {"by water is nad with the instrumental", "Our cottage stands by the lake.", {"nad jeziorem"}, {"przez"}},
        {"by a desk is przy with the locative", "The clerk stood by the desk.", {"przy biurku"}, {"przez"}},
        {"by a time of day is do", "The guests had left by midnight.", {"do północy"}, {"przez"}},
        {"by a river after a verb of motion", "The children ran by the river.", {"nad rzeką"}, {"przez rzekę"}},
        {"by a table is przy with the locative", "Grandfather sat by the table.", {"przy stole"}, {"przez"}},
        {"by a river that acts stays the agent", "The bridge was destroyed by the river.", {"przez rzekę"}},
        {"for a time after wait is przez", "We waited for three hours.", {"przez trzy godziny"}, {"na trzy"}},
        {"wait for a person keeps na", "She is waiting for her sister.", {"na siostrę"}},
        {"with a tool a verb acts by is the instrumental alone", "She sliced the onion with a knife.", {"nożem"},
         {"z nożem"}},
        {"with a small thing held after an object is the instrumental", "He locked the shed with a key.",
         {"kluczem"}, {"z kluczem"}},
        {"with a thing carried without an object stays z", "The boy arrived with a key.", {"z kluczem"}},
        {"with after a noun stays z", "The boy with the sword laughed.", {"z mieczem"}},
        {"to whom a thing happens is the dative alone", "Something strange happened to my uncle.", {"wujkowi"},
         {"do wujka"}},
        {"to guard from is przed with the instrumental", "She protected the lamb from the wolf.", {"przed wilkiem"},
         {"z wilka"}},
        {"to ask about is o with the accusative", "He asked about the rent.", {"o czynsz"}, {"o czynszu"}},
        {"from a clock time is od", "The office is open from 8 am to 4 pm.", {"od 8:00"}, {"z 8:00"}},
        {"in the street is na", "The children were playing in the street.", {"na ulicy"}, {"w ulicy"}},
        {"in the world is na", "It is the longest bridge in the world.", {"na świecie"}, {"w świecie"}},
        {"at the border is na", "The lorries queued at the border.", {"na granicy"}, {"w granicy"}},
        {"as well as after a noun is oraz", "The town has a school as well as a hospital.", {"szkołę oraz szpital"},
         {"jak"}},
        {"as of a time in a past clause is do", "As of Tuesday, the bridge had not opened.", {"Do wtorku"}, {"Jako"}},
        {"as of a time ahead is od", "As of June, the tickets will cost more.", {"Od czerwca"}, {"Jako"}},
        {"within a counted time is w ciągu", "The builders will finish within three weeks.", {"w ciągu trzech tygodni"}},
        {"over the past years is w ciągu ostatnich", "Over the past five years, the village shrank.",
         {"W ciągu ostatnich pięciu lat"}, {"przeszł"}},
        {"on a train is w", "We ate sandwiches on the train.", {"w pociągu"}, {"na pociągu"}},
        {"what one is arrested for is za", "The thief was arrested for burglary.", {"za włamanie"}, {"dla"}},
        {"invest in is w with the accusative", "They invested in gold.", {"w złoto"}, {"w złocie"}},
        {"the price a thing is sold for is za", "They sold the boat for two thousand euros.", {"za dwa tysiące"},
         {"dla"}},
        {"for a day a thing is meant for is na", "The concert is planned for Friday.", {"na piątek"}, {"dla piątku"}},
        {"for decades is przez", "The castle stood empty for two centuries.", {"przez dwa wieki"}, {"dla"}},
        {"for a counted span is przez", "The tribe kept the secret for hundreds of years.", {"przez setki lat"},
         {"dla"}},
        {"for a while is przez", "The old man rested on the bench for a while.", {"przez chwilę"}, {"dla"}},
        {"for the stretch a stay is planned for is na", "My cousins came to the lake for the winter.",
         {"na zimę"}, {"dla zimy", "przez zimę"}},
        {"a whole stretch stays przez", "The wind blew for the whole night.", {"przez całą noc"}, {"na całą"}},
        {"for an ordinal time is po raz", "The team lost for the third time.", {"po raz trzeci"}, {"dla"}},
        {"a period after an adjective keeps dla", "Such high towers were rare for the period.", {"dla okresu"},
         {"przez okres"}},
        {"as after the object of a verb of regarding takes its accusative",
         "The villagers regard the old man as a prophet.", {"jako proroka"}, {"jako prorok "}},
        {"as of a role the subject has stays nominative", "My uncle worked there as a driver.", {"jako kierowca"}},
        {"a meal a thing is meant for is na", "My aunt cooked soup for supper.", {"na kolację"}, {"dla kolacji"}},
        {"an outing one goes for is na", "The girls went out for a swim.", {"na pływanie"}, {"dla"}},
        {"in a war is na", "Her grandfather fought in the war.", {"na wojnie"}, {"w wojnie"}},
        {"at a stadium is na", "The fans waited at the stadium.", {"na stadionie"}, {"w stadionie"}},
        {"to a summit is na", "The ministers flew to the summit.", {"na szczyt"}, {"do szczytu"}},
        // A preposition the generator's table lacks governs the case of its
        // Polish lexicon entry.
        {"thanks to is dzięki with the dative", "Thanks to his help, we won.", {"Dzięki jego pomocy"},
         {"do jego", "pomoc "}},
        {"a pronoun after dzięki", "Thanks to you, I passed.", {"Dzięki tobie"}, {"Dzięki ty", "do ciebie"}},
        {"thanks before the phrase its to opens", "Thanks to modern cable links to Europe, the island is well connected.",
         {"Dzięki nowoczesnemu"}, {"Dzięki do"}},
    };
    for (const Row& row : rows) Check(row);
}

// A verb's complement takes the preposition and case the Polish verb needs,
// and the verb its "się" where Polish is reflexive with that complement.
TEST_F(EnglishPhrasesData, VerbsGovernTheirComplements) {
    const Row rows[] = {
        {"a verb's preposition before a gerund", "The coach praised the boys for training hard.",
         {"za trenowanie"}, {"dla"}},
        {"leaving for a place is do", "Our neighbour left for Madrid.", {"do Madrytu"}, {"dla"}},
        {"leaving for an outing keeps na", "The children left for a picnic.", {"na piknik"}, {"do pikniku"}},
        {"a verb's preposition and case before a gerund", "My sister often thinks about moving abroad.",
         {"o przeprowadz"}, {"przeprowadzaniem"}},
        {"a verb reflexive with its complement", "The students concentrated on the test.",
         {"skoncentrowali się na teście"}},
        {"the same verb with an object of its own is not reflexive", "She prepared a meal for the guests.",
         {"Przygotowała posiłek dla gości"}, {"się"}},
        {"of after a verb takes the verb's preposition", "My grandfather died of pneumonia.", {"na zapalenie"}},
        {"a compound noun after the verb's preposition", "The old sailor died of a heart attack.", {"na zawał"}},
        {"of after a verbal expression of the dictionary", "The orchestra consists of forty musicians.",
         {"składa się z czterdziestu"}},
        {"a case alone for of", "The room smelled of paint.", {"pachniał farbą"}},
        {"a phrase the parse hung on a pronoun object", "The guide warned us of the avalanche.",
         {"ostrzegł nas przed lawiną"}},
        {"the dative alone beside an object", "He gave his old bike to the school.", {"rower szkole"},
         {"do szkoły"}},
        {"a case alone beside an object", "They congratulated her on the victory.", {"jej zwycięstwa"},
         {"na zwycięstwie"}},
        {"a verb reflexive with on", "The committee decided on the budget.", {"zdecydował się na budżet"}},
        {"a verb's preposition leaves a day alone", "The council voted on Tuesday.", {"we wtorek"}, {"nad"}},
        {"joining in is do with the genitive", "The neighbours joined in the celebrations.", {"dołączyli do uroczystości"}},
        {"a verb's preposition leaves a year alone", "My uncle joined them in 1962.", {"w 1962 roku"},
         {"do 1962"}},
        {"a passive takes its verb's preposition", "The hikers were warned about the avalanche.",
         {"ostrzeżeni przed lawiną"}},
        {"a passive takes no reflexive pronoun", "The bus was headed for the harbour.", {"skierowany do portu"},
         {"się"}},
    };
    for (const Row& row : rows) Check(row);
}

// An adjective's complement takes the Polish preposition and case the
// adjective needs, not the one the English preposition would give.
TEST_F(EnglishPhrasesData, AdjectivesGovernTheirComplements) {
    const Row rows[] = {
        {"kind to is dla", "She is kind to animals.", {"dla zwierząt"}, {"do zwierząt"}},
        {"proud of is z with the genitive", "He is proud of his son.", {"z syna"}},
        {"z of the table before s and a consonant is ze", "He is famous for his books.", {"ze swoich"}, {"z swoich"}},
        {"responsible for is za with the accusative", "She is responsible for the project.", {"za projekt"},
         {"dla"}},
        {"an adjective's preposition before a gerund", "He was responsible for painting the fence.",
         {"za malowanie"}, {"dla", "malowaniem"}},
        {"jealous of is o with the accusative", "He is jealous of his brother.", {"o brata"}},
        {"a participle with the instrumental alone", "He is interested in music.", {"muzyką"}, {"w muzyce"}},
        {"a participle with z", "The table is made of wood.", {"z drewna"}},
        {"accused of is o with the accusative", "The clerk was accused of forgery.", {"o fałszerstwo"}, {"z fałszerstwa"}},
        {"built of is z with the genitive", "The church was built of stone.", {"z kamienia"}},
        {"an adjective the table lacks keeps the genitive of of", "I am aware of the problem.", {"problemu"}},
        {"a verb in the perfect is no participle", "I have known him for years.", {"od lat"}},
        {"close to is the genitive alone", "The hotel is close to the beach.", {"plaży"}, {"na plaż"}},
        {"an adverb of the table governs as well", "The farm lies far from the road.", {"daleko od drogi"},
         {"z drogi"}},
        {"worried about is the instrumental alone", "The farmers are worried about the drought.",
         {"zmartwieni suszą"}, {"o susz"}},
        {"grateful to is the dative alone", "We are grateful to the nurses.", {"wdzięczni pielęgniarkom"}, {"do "}},
    };
    for (const Row& row : rows) Check(row);
}

// A noun's complement takes the preposition and case of the noun's Polish
// government, also after a verb's object; for a person it stays "dla".
TEST_F(EnglishPhrasesData, NounsGovernTheirComplements) {
    const Row rows[] = {
        {"an attack on is na with the accusative", "The attack on the fortress failed.", {"na fortecę"},
         {"na fortecy"}},
        {"a rise in is the genitive alone", "The rise in rents worried the tenants.", {"Wzrost czynszów"}, {"w czynsz"}},
        {"after the object of a verb", "She found a cure for the fever.", {"na gorączkę"}, {"dla gorączki"}},
        {"for a person stays dla", "We bought tickets for the children.", {"dla dzieci"}, {"na dzieci"}},
        {"a key for is do", "I lost the key for the garage.", {"klucz do garażu"}, {"dla"}},
        {"feelings for a thing are do", "He has a weakness for old cars.", {"do starych"}, {"dla"}},
        {"a noun's gerund of purpose is do", "She bought a pan for frying eggs.", {"do smażenia"}, {"dla"}},
        {"an adjective's gerund of purpose is do", "These boots are good for climbing.", {"do wspinania"},
         {"dla"}},
        {"a fee for is za", "The club charges a small fee for parking.", {"za parkowanie"}, {"dla"}},
        {"space for a thing is na", "The room has space for a piano.", {"na fortepian"}, {"dla"}},
        {"the source for is the genitive alone", "The spring is the source for the river.", {"źródłem rzeki"},
         {"dla"}},
        {"knowledge of is o with the locative", "His knowledge of birds is amazing.", {"wiedza o ptakach"}},
        {"an heir to is the genitive alone", "The young prince is the heir to the crown.", {"dziedzicem korony"},
         {"do korony"}},
    };
    for (const Row& row : rows) Check(row);
}

// A capitalised word inside a sentence whose dictionary word is a common one
// is a name and keeps its spelling; a word of a capitalised name, an
// institution or an abbreviation stays the common word.
TEST_F(EnglishPhrasesData, CapitalisedCommonWordsInsideASentenceAreNames) {
    const Row rows[] = {
        {"a company after of", "Shares of Apple fell on Monday.", {"Apple"}, {"Jabł"}},
        {"a company after a preposition", "He works for Apple.", {"dla Apple"}, {"Jabł"}},
        {"a name after a title", "President Trump said the deal was good.", {"Prezydent Trump"}, {"Atut"}},
        {"a name after a comma", "Unfortunately, Apple does not provide a warranty.", {"Apple"}, {"Jabł"}},
        {"the kind of a street after its name", "She lives on Macbeth Street.", {"ulicy Macbeth"}, {"Street"}},
        {"an institution of a field", "The Ministry of Health opened a new hospital.", {"Ministerstwo Zdrowia"},
         {"Health"}},
        {"an abbreviation", "He lives at No. 5 on the main street.", {"5 na głównej ulicy"}, {"No."}},
        {"the first word of the sentence", "Apple trees grow here.", {"Jabł"}},
    };
    for (const Row& row : rows) Check(row);
}

}  // namespace
