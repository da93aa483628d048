// English tagging on the built data folder: the reading each word of a
// sentence reaches the parser with (the tagger's class, then its context
// rules), and what that reading makes of the English-Polish translation.
#include "BilingualDictionaryFile.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "FstSndTrans.h"
#include "LanguageDirection.h"
#include "ParseTree.h"
#include "ParserEngine.h"
#include "PolLanguageModule.h"
#include "fixtures/translation/TranslationKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using translation_kit::DataDir;

// Keeps, for every sentence, each word with the categories of the readings
// the parser gets, the current one first.
class ReadingCatcher : public FstSndTrans {
public:
    explicit ReadingCatcher(const CString& dir) : FstSndTrans(dir) {}

    // Lets the translator handle the sentence first, then puts clones of its words through
    // PrepareForParse and a parse of their own, and notes the readings in between. Working on
    // clones keeps the vector of the caller out of that extra parse. Each call adds to readings_,
    // so a text of two sentences leaves the words of both there.
    void OnWordsAnalysed(std::vector<CParseTree*>& words) override {
        // Comes before the clones are made, so whatever the base class does to the words' readings
        // is already in the clones when they are recorded. Moved to the end, it would leave the
        // catcher with the words as they came in.
        FstSndTrans::OnWordsAnalysed(words);
        CParserEngine* parser = GetParser();
        // Without a parser the sentence leaves no readings. CategoryOf then answers "" for its
        // words, and the tests fail on that instead of passing with nothing checked.
        if (!parser) return;
        std::vector<CParseTree*> copies;
        // Null entries are dropped here because the recording loop below dereferences each word
        // without a check. The clones keep the order of the sentence, which is also the order
        // CategoryOf searches in.
        for (CParseTree* word : words)
            if (word) copies.push_back(word->Clone());
        // Has to run before the readings are noted: the record is meant to show the clones as
        // Parse gets them, and this is the last call that works on them before Parse.
        PrepareForParse(copies);
        for (CParseTree* word : copies) {
            std::vector<std::string> categories;
            // Readings are copied in list order, so the front of the stored categories is the
            // current one. CategoryOf depends on that position; HasReading goes through the whole
            // list and does not.
            for (const CSyntForm* reading : word->GetSyntForms())
                categories.push_back(GetCategoryName(reading->GetCategory()).GetString());
            // The spelling is stored in UTF-8, like the sentences in the rows, and with its
            // capitals, so "Is" and "is" are different keys. A word without readings is stored
            // too, with an empty list.
            readings_.push_back({platform::ToUtf8(word->GetOwnText().GetString()), categories});
        }
        // The parse takes the copies over; its tree frees them.
        CParseTree* tree = nullptr;
        // Runs after the readings were noted, since from here on the clones must no longer be
        // touched through copies. The tree serves just the cleanup below; no test looks at its
        // shape.
        parser->Parse(copies, tree, 0);
        // Deletes from the root and not from the node Parse handed back, so that nodes above that
        // one go too. The tree pointer starts as null, so the check covers a parse that sets
        // nothing.
        if (tree) delete tree->GetRoot();
    }

    // The category of the first reading of the word as written, or "" when
    // the sentence has no such word.
    std::string CategoryOf(const std::string& word) const {
        // Stops at the first recorded word with this spelling, so of a word that occurs twice the
        // earlier one is judged. Capitals count: in "The garden is open to the public." asking for
        // "the" passes over the opening "The" and answers for the one before "public". A word
        // recorded without readings gives "" as well, the same answer as for a missing word.
        for (const auto& [text, categories] : readings_)
            if (text == word) return categories.empty() ? "" : categories.front();
        return "";
    }
    // Whether any reading of the word as written has the category.
    bool HasReading(const std::string& word, const std::string& category) const {
        // Unlike CategoryOf, goes on past the first word with this spelling and compares the
        // readings of each occurrence. False can mean that the word has no such reading or that it
        // was not recorded at all; a test that wants the first has to rule out the second with
        // CategoryOf.
        for (const auto& [text, categories] : readings_)
            if (text == word)
                for (const std::string& c : categories)
                    if (c == category) return true;
        return false;
    }
    // OnWordsAnalysed only appends, so this has to be called between sentences that are asked
    // about separately.
    void Clear() { readings_.clear(); }

private:
    // One entry for each recorded word, in sentence order: its spelling and the category names of
    // its readings. Repeated words keep an entry each, which a map from the spelling would not
    // allow.
    std::vector<std::pair<std::string, std::vector<std::string>>> readings_;
};

// The tests reach the catcher through m_translator, so CategoryOf and HasReading can be called on
// it directly. googletest makes a new fixture for each TEST_F: the rows of one table share one
// translator and one loading of the data, and separate tests do not.
class EnglishTaggingData : public translation_kit::EnglishPolishTest<ReadingCatcher> {
protected:
    void SetUp() override {
        // Names the parser, tagger and dictionary files these tests depend on. When they do not
        // load, the test is skipped and not failed, so a tree without built data still gives a
        // usable run. A skip in SetUp also keeps the test body from running.
        if (!Load({"/Eng/EngParser.pdt", "/Eng/EngTaggerBin.rul", "/EngPol/EngPol.wrd"}))
            GTEST_SKIP() << "no built data in " << DataDir() << " (make data)";
    }

    // Translates one sentence; the readings of its words stay in the catcher.
    std::string Translate(const std::string& utf8) {
        m_translator->Clear();
        translation_kit::Joiner joiner;
        // Fills two places: the joiner gets the Polish text, and on the way OnWordsAnalysed fills
        // the catcher. A test that wants just the readings therefore still has to translate, and
        // may drop the result.
        translation_kit::TranslateSentence(*m_translator, utf8.c_str(), joiner);
        return joiner.text;
    }
};

// One check on one word of one sentence. The two tests that use it read the category in opposite
// ways: WordsReachTheParserWithTheirReading wants it on the first reading,
// FilteredReadingsNeverReachTheParser wants it on none.
struct ReadingRow {
    const char* name;
    const char* sentence;
    // Has to match the recorded spelling exactly, so a word that opens the sentence needs its
    // capital: "Since" in "Since you are here, sit down.", but "before" in "We left before they
    // were ready."
    const char* word;      // as written in the sentence
    const char* category;  // of the reading the parser gets first
};

// Readings that the parser's filters take away from a word, whether it is
// written in small or capital letters.
TEST_F(EnglishTaggingData, FilteredReadingsNeverReachTheParser) {
    // Each row names a category that must be gone from the whole list of readings and not just
    // from its head, as a noun reading in second place would still be there for the parser to use.
    const ReadingRow rows[] = {
        {"the pronoun I is no noun", "I saw the sea.", "I", "NOUN0"},
        {"a form of be is no noun", "The sky is blue.", "is", "NOUN0"},
        {"the same in capital letters", "Is the sky blue?", "Is", "NOUN0"},
        {"may is no noun", "You may go.", "may", "NOUN0"},
    };
    for (const ReadingRow& row : rows) {
        SCOPED_TRACE(row.name);
        Translate(row.sentence);
        // Shows first that the word was recorded with at least one reading. HasReading is also
        // false for a missing word, so without this line a misspelt row would pass the check
        // below.
        EXPECT_NE(m_translator->CategoryOf(row.word), "") << row.sentence;
        EXPECT_FALSE(m_translator->HasReading(row.word, row.category)) << row.sentence;
    }
}

TEST_F(EnglishTaggingData, WordsReachTheParserWithTheirReading) {
    // Some rows differ from another in little more than the word before the one they judge:
    // "claim" is the verb after "Critics" and the noun after "The", "home" the adverb after "way"
    // and the noun after "at". Both sides are needed to hold a rule in place.
    const ReadingRow rows[] = {
        {"a state participle after be is an adjective", "She is interested in music.", "interested", "ADJ0"},
        {"after a plural be", "They are married.", "married", "ADJ0"},
        {"after be and an adverb", "We were very tired after the trip.", "tired", "ADJ0"},
        {"after a verb of seeming", "He seemed worried about his exam.", "worried", "ADJ0"},
        {"an adjective that is also a noun after an imperative be", "Be kind to animals.", "kind", "ADJ0"},
        {"the same after is", "Our neighbour is kind.", "kind", "ADJ0"},
        {"that before a noun that ends the sentence", "I know that man.", "that", "DET0"},
        {"that after a preposition and before a noun", "Send the letters to that address.", "that", "DET0"},
        {"that as the subject after a verb of saying", "He said that was wrong.", "that", "PRONDEM"},
        {"a noun reading after a plural noun and that is the verb", "The tools that need repairs are old.",
         "need", "VERB"},
        {"since before a pronoun and be starts a clause", "Since you are here, sit down.", "Since", "CONJ0"},
        {"before before a pronoun and a modal starts a clause", "We left before they were ready.", "before",
         "CONJ0"},
        {"after before a noun phrase and its past verb starts a clause", "After the rain stopped, we walked home.",
         "After", "CONJ0"},
        {"as before a noun phrase and its verb", "As the village grew, it needed a school.", "As", "CONJ0"},
        {"a plural-noun reading between a noun and to is the verb", "The school board plans to close the pool.",
         "plans", "VERB"},
        {"a bare verb reading after be is the adjective", "In the evening the room is cool.", "cool", "ADJ0"},
        {"have before an adverb and been is the auxiliary", "The bridge has rarely been repaired.", "has", "AUX"},
        {"have before a past reading is the auxiliary", "The clients that have included the file are fine.",
         "have", "AUX"},
        {"a verb reading after a possessive that starts the sentence is a noun", "Our plans changed.", "plans",
         "NOUN0"},
        {"an -ing form that starts the sentence before its object", "Reading books is fun.", "Reading", "VERB"},
        {"an -ing form between a noun and a preposition", "The boy standing near the door is my brother.",
         "standing", "VERB"},
        {"a noun reading after a comma and which is the verb", "The forest has owls, which nest in old trees.",
         "nest", "VERB"},
        {"past after an article and before a comma is the noun", "In the past, people walked to town.", "past",
         "NOUN0"},
        {"so between a comma and a plural noun joins two clauses", "The road was closed, so drivers used a path.",
         "so", "CONJ0"},
        {"a capitalised noun and verb before an article starts an imperative", "Book a table for two.", "Book",
         "VERB"},
        {"a verb reading between a preposition and the full stop is a noun", "He works for pay.", "pay", "NOUN0"},
        {"a noun reading after a plural subject's verb and and is a second verb", "The children laugh and play outside.",
         "play", "VERB"},
        {"a verb reading after a comparative is a noun", "Write the names in lower case.", "case", "NOUN0"},
        {"a plural-noun reading between a name and an article is the verb", "Anna forms the clay.", "forms",
         "VERB"},
        {"before before a comma stands alone", "Before, the tool was slow.", "Before", "ADV0"},
        {"a particle between a participle and a preposition", "The form was filled in by a clerk.", "in", "PART"},
        {"a comparative between an article and a noun is the adjective", "We need a faster car.", "faster",
         "ADJ0"},
        {"a state participle after the subject of a question", "Are you interested in art?", "interested",
         "ADJ0"},
        {"the word after a modal and its subject is the verb", "When will the shop open?", "open", "VERB"},
        {"a plural-noun reading after who is the verb", "Who lives in that house?", "lives", "VERB"},
        {"like before a name and the verb of the clause", "Towns like Krakow are old.", "like", "PREP"},
        {"like after a finite verb", "The soup tastes like fish.", "like", "PREP"},
        {"like after a plural subject is the verb", "Children like sweets.", "like", "VERB"},
        {"an -ing word that describes the noun after it", "Delete the existing files.", "existing", "ADJ0"},
        {"a capitalised name that is also a verb starts an imperative", "Mark the answer with a pen.", "Mark",
         "VERB"},
        {"that before the full stop is the demonstrative pronoun", "Even children know that.", "that",
         "PRONDEM"},
        {"a verb reading right after a preposition is a noun", "The time between visits is short.", "visits",
         "NOUN0"},
        {"first after a subject pronoun says when", "We first need a map.", "first", "ADV0"},
        {"for before an adjective is the preposition", "Do not use it for newer phones.", "for", "PREP"},
        {"a noun reading after please is the verb", "Please note the time.", "note", "VERB"},
        {"this alone before a verb and its plural object", "If this causes problems, call me.", "causes", "VERB"},
        {"that between a verb and a verb reading is the determiner", "Do not modify that file again.", "that",
         "DET0"},
        {"a noun reading of a verb with no object after a plural noun", "The children play in the park.", "play",
         "VERB"},
        {"a noun reading after a verb and and is a second verb", "The tools fail and return an error.", "return",
         "VERB"},
        {"a participle joined to an adjective is an adjective", "Build static or shared libraries.", "shared",
         "ADJ0"},
        {"a third-person verb reading after an -ing form is its object", "They spent the day making calls.",
         "calls", "NOUN0"},
        {"a bare verb reading between a verb and a plural noun is a noun", "The list will include file names.",
         "file", "NOUN0"},
        {"best before a participle grades it", "The singer, best known for her songs, lives in Rome.", "best",
         "ADV0"},
        {"there at the end of the clause says where", "The workers were building a school there.", "there",
         "ADV0"},
        {"for before an adverb is the preposition", "He lived in the town for almost forty years.", "for",
         "PREP"},
        {"yesterday before the subject says when", "Yesterday the council voted.", "Yesterday", "ADV0"},
        {"a noun reading after of whom is the verb", "The island has many farmers, most of whom work in the fields.",
         "work", "VERB"},
        {"an -ing word of a verb with no object before a noun", "Rising prices and growing debts worried the bank.",
         "Rising", "ADJ0"},
        {"early before a preposition says when", "The volcano began to erupt early on Sunday.", "early", "ADV0"},
        {"late after a preposition stays the adjective", "He worked until late at night.", "late", "ADJ0"},
        {"late after getting stays the adjective", "It is getting late, we should go.", "late", "ADJ0"},
        {"that between not and an adjective grades it", "It is not that simple.", "that", "ADV0"},
        {"that before an adjective and a noun stays the complementiser", "I know that simple rules work.", "that",
         "COMP"},
        {"growing after a verb describes the noun after it", "The minister is facing growing pressure.", "growing",
         "ADJ0"},
        {"a noun reading after be that is also a participle", "Heavy rain is forecast for the weekend.", "forecast",
         "VERB"},
        {"an adjective reading between an article and the full stop is a noun", "The garden is open to the public.",
         "public", "NOUN0"},
        {"an -ing form between a preposition and its object is the verb",
         "The village attracts families by offering cheap land.", "offering", "VERB"},
        {"online after the object says how", "Visitors can buy their tickets online.", "online", "ADV0"},
        {"home after a noun says where to", "I bought some bread on the way home.", "home", "ADV0"},
        {"home after a preposition stays the noun", "We stayed at home.", "home", "NOUN0"},
        {"tonight at the end of the clause says when", "I would rather stay in tonight.", "tonight", "ADV0"},
        {"an adjective reading between an adjective and a preposition is the noun",
         "They live in a small flat on the third floor.", "flat", "NOUN0"},
        {"today before a subject pronoun says when", "I usually walk, but today I took the bus.", "today", "ADV0"},
        {"a third-person verb reading after a possessive is a plural noun", "I cannot find my glasses anywhere.",
         "glasses", "NOUN0"},
        {"this alone before a third-person verb", "This requires a restart.", "This", "PRONDEM"},
        {"a noun reading between a plural noun and a number is the verb", "Seats cost five pounds.", "cost",
         "VERB"},
        {"the same before to", "Most workers drive to the factory.", "drive", "VERB"},
        {"the same before a comparative", "Old houses cost more to heat.", "cost", "VERB"},
        {"a plural-noun reading after a parenthesis and before a preposition is the verb",
         "The road (a narrow one) runs along the coast.", "runs", "VERB"},
        {"last before a past tense says when", "We last met in May.", "last", "ADV0"},
        {"a noun reading after a past verb and to is the infinitive", "He forgot to lock the gate.", "lock",
         "VERB"},
        {"a present reading after be is the adjective", "I am busy today.", "busy", "ADJ0"},
        {"a common verb after a plural noun", "Farmers need rain.", "need", "VERB"},
        {"a noun reading in a list of verbs", "You can copy, paste and delete lines.", "paste", "VERB"},
        {"a verb of saying between a noun and that", "Police say that the road is closed.", "say", "VERB"},
        {"the same after a plural noun", "Critics claim that the plan failed.", "claim", "VERB"},
        {"after an article it stays the noun", "The claim that he lied was false.", "claim", "NOUN0"},
        {"no that ends a clause answers", "He said no.", "no", "EXCLAM"},
    };
    // The check is an EXPECT, so a failed row does not end the loop; one run shows each row that a
    // change of the rules broke, with its name from SCOPED_TRACE.
    for (const ReadingRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Has to come before CategoryOf, which reads what this call records. The Polish text is
        // not checked here; it goes into the failure message to show what the reading did to the
        // sentence.
        const std::string out = Translate(row.sentence);
        // A word that is not found gives "", which equals no category in the table, so a wrong
        // spelling in a row fails and does not pass unseen.
        EXPECT_EQ(m_translator->CategoryOf(row.word), row.category) << row.sentence << " -> " << out;
    }
}

// The token tests have a struct of this name too. Both stand in unnamed namespaces, so the
// definitions do not clash when the test files are linked into one program.
struct TranslationRow {
    const char* name;
    const char* source;
    // The Polish forms carry their endings because the ending can be what tells two readings
    // apart: for "Our plans changed." "zmieniły" is the past tense and "zmienione" the participle.
    std::vector<const char*> expected;     // words the translation holds (UTF-8)
    // Entries are handed on as written, blanks included. "Park " ends in a blank on purpose, since
    // the same row expects "Parkuj", which begins with the same letters.
    std::vector<const char*> absent = {};  // words it must not hold
};

// Looks at the outcome and not at the categories, for sentences where another reading of a word
// would give another Polish word. "Book a table for two." must give "Zarezerwuj" (reserve) and not
// "Biblia" (the Bible); "Be kind to animals." must not hold "rodzaj", the noun kind. A row can
// also fail through the dictionary, the parse or the Polish inflection.
TEST_F(EnglishTaggingData, ReadingsShapeTheTranslation) {
    // Some sentences, such as "She is interested in music." and "We last met in May.", stand in
    // the readings table as well. If such a row fails here while its twin passes there, the first
    // category is right and the cause lies elsewhere.
    const TranslationRow rows[] = {
        {"a state, not a passive", "She is interested in music.", {"jest zainteresowana"}, {"jest interesowana"}},
        {"married as an adjective", "My parents are married.", {"są"}, {"poślubieni"}},
        {"an imperative be with its adjective", "Be kind to animals.", {"Bądź"}, {"Być", "rodzaj"}},
        {"be tired is a state", "We were tired.", {"Byliśmy zmęczeni"}, {"Zostaliśmy"}},
        {"an -s word after to is a plural noun", "Our cat gave birth to twins.", {"bliźniak"}, {"odpowiada"}},
        {"surprised by is a state", "I was surprised by the letter.", {"zaskoczony"}, {"Zostałem"}},
        {"that man is the demonstrative", "I know that man.", {"Znam"}, {"że"}},
        {"a past verb before its object", "The prices surprised everyone.", {"zaskoczyły"}, {"zaskakiwane", "zaskoczone"}},
        {"the verb of a plural subject before to", "The city council plans to build a bridge.", {"planuje"},
         {"plany"}},
        {"a past verb after a comma and before that", "The mayor, who was tired, promised that the road would open.",
         {"obiecał"}, {"obiecany"}},
        {"be and an adjective, not a verb", "At night the air is cool.", {"jest chłodne"}, {"chłodzi"}},
        {"as that starts a clause", "As the town grew, it needed more roads.", {"Jak"}, {"Jako"}},
        {"first between a modal and be says when", "The file must first be opened.", {"najpierw"}, {"pierwszy"}},
        {"a noun reading after did not is the verb", "He did not pry into my bag.", {"Nie"}, {"dźwigni"}},
        {"a plural-noun reading after an infinitive and but is a verb", "He does not cook but dances well.",
         {"tańczy"}, {"tańce"}},
        {"a participle after a noun before the full stop is the past tense", "Our plans changed.", {"zmieniły"},
         {"zmienione"}},
        {"an -ing form goes on the noun before it", "The boy standing near the door is my brother.",
         {"Chłopiec"}, {"Reputacja"}},
        {"an -ing form that starts the sentence is its subject", "Reading books is fun.", {"Czytanie", "jest"},
         {"są"}},
        {"so that joins two clauses", "The road was closed, so drivers used another route.", {"więc", "użyli"},
         {"tak ", "użyci"}},
        {"an imperative that starts with a noun and verb", "Book a table for two.", {"Zarezerwuj"}, {"Biblia"}},
        {"for before a noun reading", "He works for pay.", {"dla"}, {"albowiem"}},
        {"a particle that belongs to the verb", "The form was filled in by a clerk.", {"wypełniona przez"},
         {"w przez"}},
        {"the object noun after a present verb", "Do you need help?", {"pomocy"}, {"pomóc"}},
        {"a question about a state", "Are you interested in history?", {"zainteresowany"}, {" interesowany"}},
        {"who and its verb", "Who lives in that house?", {"mieszka"}, {"życie"}},
        {"like as a preposition after a verb of seeming", "It tastes like chicken.", {"smakuje jak"}, {"lubić"}},
        {"like as a preposition before a name", "Cities like Paris are expensive.", {"jak Paryż"}, {"lubią"}},
        {"that alone after a preposition", "After that, he left.", {"Po tym"}, {"tamtym"}},
        {"an imperative that starts with a name", "Park the car here.", {"Parkuj"}, {"Park "}},
        {"an object pronoun before the full stop keeps its noun", "Give it time.", {"czas"}, {"dochodzi"}},
        {"an -ing form that starts the sentence before a preposition", "Working with children is fun.",
         {"Pracowanie", "jest"}, {"Wykopaliska"}},
        {"a request with that before its noun", "Do not modify that file again.", {"Nie modyfikuj", "pliku"},
         {"że"}},
        {"a quantifier before a number", "Several hundred people came.", {"Kilku stu"}, {"Kilki"}},
        {"long after be at the end of the clause is the adjective", "The film that we saw was long.",
         {"był długi"}, {"długo"}},
        {"a past verb after a comma and before its object",
         "The storm, which hit the coast at night, brought heavy rain.", {"przyniosła"}, {"przyniesiona"}},
        {"a past verb between a plural noun and a noun", "The ship sank after its engines caught fire.",
         {"zapaliły się"}, {"zapalone"}},
        {"a plural-noun reading after an unknown name is its verb", "The Vltava flows through Prague.",
         {"płynie"}, {"przepływy"}},
        {"a participle after a phrase between commas is the subject's past tense",
         "The album, recorded in 1975, sold well.", {"sprzedał"}, {"sprzedany"}},
        {"the same after a relative clause between commas",
         "The bridge, which was built in 1900, opened in May.", {"otworzył"}, {"otwarty"}},
        {"a list of participles before the verb keeps them participles",
         "The tower, built in 1300, damaged in 1700, is open.", {"zbudowana"}, {"uszkodziła"}},
        {"a participle reading after that is the past tense", "It was a gesture that surprised many people.",
         {"zaskoczył"}, {"zaskakiwany", "zaskoczony"}},
        {"a participle reading after a subject and an adverb", "The report also found that women earn less.",
         {"Raport znalazł"}, {"znaleziony"}},
        {"an -ing form after an article stays the participle", "The rising cost of energy worried the bank.",
         {"Rosnący koszt"}, {"Ciężki"}},
        {"an adjective that is also a noun before a noun", "Heavy rain is forecast for the weekend.",
         {"Intensywny deszcz", "przewidywany"}, {"Aktor", "prognozą"}},
        {"back after a possessive is the noun", "My back hurts.", {"plecy"}, {"Mój boli"}},
        {"mean after be is the adjective", "Do not be mean to your sister.", {"podły"}, {"znacz"}},
        {"well after an article is the noun", "He drinks water from the well.", {"studni"}, {" ba."}},
        {"a modal after an article is the noun", "She opened the can with a knife.", {"puszkę"}, {"może"}},
        {"an adjective reading after an adjective before the full stop is a noun", "I have a bad cold.",
         {"przeziębienie"}, {"zimny"}},
        {"outside at the end of the clause says where", "It is cold outside.", {"na zewnątrz"}, {"zewnętrz"}},
        {"a particle before the full stop belongs to the verb", "Put your coat on.", {"Załóż"}, {" na."}},
        {"her before a verb reading is the possessive", "She always keeps her promises.", {"obietnice"},
         {"obiecuje"}},
        {"mum after a preposition is the mother", "We need to buy a present for mum.", {"mamusi"}, {"cichego"}},
        {"an -ing noun reading after a finite verb is its -ing object", "I enjoy cooking for my friends.",
         {"gotować"}, {"kuchnię"}},
        {"a state participle that ends the clause after be", "The lake was frozen.", {"było"}, {"zamarzyć"}},
        {"more before than and a noun counts it", "More than half of the population lives in cities.",
         {"Więcej niż"}, {"Bardziej"}},
        {"open after a plural noun and before a preposition is the verb", "Most shops open at nine.",
         {"otwiera"}, {"dwór"}},
        {"a noun reading of a verb with no object after a plural noun", "These animals feed on insects.", {"karmią"},
         {"przekrzywiły"}},
        {"until before there and be starts a clause", "We stayed inside until there was no more rain.",
         {"dopóki nie było"}, {"do tam"}},
        {"down right after a past verb is its particle", "Talks between the two sides broke down last week.",
         {"zepsuły się"}, {"w dół"}},
        {"a noun after two adjectives", "They live in a small flat on the third floor.", {"małym mieszkaniu"},
         {"small"}},
        {"close after a plural noun and before an adverb is the verb", "The shops close early on Saturdays.",
         {"zamykają"}, {"blisko"}},
        {"an imperative turn and the side it goes to", "Turn left at the end of the street.", {"lewo"}, {"Kolej"}},
        {"a state participle after remain is an adjective", "The schools will remain closed until May.",
         {"zamknięte"}, {"zamknięty"}},
        {"a noun reading between a plural noun and that reports",
         "The rules state that every player must wear a helmet.", {"Reguły stwierdzają"}, {"Państwo"}},
        {"to before a comparative is a preposition", "The farmers moved their animals to higher ground.",
         {"do wyższej"}, {"aby"}},
        {"a past reading before a modal is the participle", "Most of the money raised will go to schools.",
         {"zebrana"}, {"zebrała", "podniosła"}},
        {"a participle reading between a pronoun and its object",
         "The company said that it expected its profits to fall.", {"oczekiwało"}, {"oczekiwane"}},
        {"last before a past tense is recently", "We last met in May.", {"Ostatnio"}, {"Wreszcie", "Trwamy"}},
        {"that before an adjective is so", "The box is not that heavy.", {"tak ciężkie"}, {"that"}},
    };
    for (const TranslationRow& row : rows) {
        SCOPED_TRACE(row.name);
        translation_kit::ExpectWords(Translate(row.source), row.expected, row.absent);
    }
}

}  // namespace
