// Polish to English on the built data folder: a row for each kind of fault
// the translation once made, with words the output must and must not hold.
#include "BilingualDictionaryFile.h"
#include "LanguageDirection.h"
#include "fixtures/translation/TranslationKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using translation_kit::DataDir;
using translation_kit::Joiner;

// One sentence to translate together with the evidence its output is judged by. The table fills
// the fields by position, so expected comes before absent in each brace list; both have the same
// type, and swapping them would still compile and turn the checks of the row round. The strings
// are literals, which live as long as the program, so plain pointers are enough.
struct Row {
    // Says which rule the row stands for and goes into the trace of a failed check. It has to tell
    // rows apart where the sentence can't: "Zadzwoniłam do niej." is translated twice, once for
    // the pronoun "her" and once for the "to" that English leaves out.
    const char* name;
    // The final punctuation is part of the case. In "Masz psa?" nothing but the question mark asks
    // for "Do you have a dog", since Polish uses the same words and the same order for the
    // statement.
    const char* source;                 // UTF-8
    std::vector<const char*> expected;  // must be in the output
    std::vector<const char*> absent;    // must not be
};

// Surrounds a test with the work that comes before and after the language pair is used. The pair
// itself is loaded in the test body: SetUp registers, the body loads and translates, TearDown
// releases. A test added to this fixture has to load the pair itself before it translates.
class PolishToEnglishData : public ::testing::Test {
protected:
    // Leaving through the skip also keeps the test body from running, so without data neither the
    // table nor the translator is built.
    void SetUp() override
    {
        // One file of the Polish data stands for the whole folder. Without it the test is skipped
        // instead of failing, so the suite can run where the data hasn't been built. The macro
        // returns from SetUp, and the registration after it isn't reached. A folder that has this
        // file but whose pair doesn't load is another matter: that fails at the assertion in the
        // test body.
        if (!std::filesystem::exists(DataDir() + "/Pol/PolParser.pdt"))
            GTEST_SKIP() << "no Polish data in " << DataDir() << " (make data)";
        // Done here so that it comes ahead of the load in the test body, and only once the data is
        // known to be present.
        RegisterBilingualDictionary();
    }
    // GoogleTest calls this after a skipped SetUp and after a fatal failure in the body as well,
    // so the release also runs when no pair was loaded.
    void TearDown() override { ReleaseLanguagePair(); }
};

// All the rows share one test, one load of the pair and one translator, so neither is repeated for
// each sentence. In return a test filter can't pick out a single row; its name in the failure
// trace finds it instead. The wanted English is compared letter by letter and spelt the British
// way, as in "neighbour", so a dictionary change to another spelling shows up here.
TEST_F(PolishToEnglishData, FaultsOnceSeenStayMended)
{
    const Row rows[] = {
        {"a for a singular count noun, the in a prepositional phrase", "Zobaczyłem psa w parku.",
         {"I saw a dog in the park"}, {}},
        {"an before a vowel", "Mam jabłko.", {"an apple"}, {" a apple"}},
        {"the subject is definite", "Kot upolował mysz.", {"The cat", "a mouse"}, {}},
        {"no article before a mass noun", "Pijemy wodę.", {"water"}, {"a water"}},
        {"question with czy: do-support before the subject", "Czy masz czas jutro?",
         {"Do you have time"}, {"You do"}},
        {"question without czy", "Masz psa?", {"Do you have a dog"}, {}},
        {"question with be", "Jesteś głodny?", {"Are you hungry"}, {"głodny"}},
        {"question with a modal", "Czy mogę iść?", {"Can I go"}, {"Do I"}},
        {"reflexive się is no pronoun", "Uczysz się angielskiego?", {"you", "English"}, {"me"}},
        {"prepositions are translated", "Mój brat mieszka w dużym mieście.",
         {"My brother lives in", "big city"}, {" w "}},
        {"an adjective whose first reading is a noun", "Ona jest miła.", {"She's nice"}, {"miła", "It"}},
        {"a given name is not a common noun", "Marek jest w domu.", {"Mar"}, {"brand"}},
        {"an inflected name keeps its base form", "Widzę Toma.", {"I see Tom"}, {"Toma"}},
        {"a locative singular noun after a preposition", "Książka leży na stole.", {"on the table"},
         {"stoles"}},
        {"participle phrase", "Lekarz, będący moim sąsiadem, pomógł mi.", {"doctor", "neighbour", "helped me"},
         {"He doctor", " be "}},
        {"compound future", "Będziemy pracować w sobotę.", {"We'll work on Saturday"}, {"Will to"}},
        {"subject pronoun of a subjectless clause", "Zadzwoniłam.", {"I called"}, {}},
        {"feminine pronoun", "Zadzwoniłam do niej.", {"her"}, {"him"}},
        {"negation with do", "Nie lubię tego psa.", {"I don't like this dog"}, {" no "}},
        {"negated modal", "Nie mogę iść.", {"I can't go"}, {"not can"}},
        {"full verb with an infinitive", "Chcę spać.", {"I want to sleep"}, {}},
        {"bare infinitive after a modal", "Muszę kupić chleb.", {"I must buy"}, {"must to"}},
        {"pronoun object after the verb", "Kot mnie podrapał.", {"scratched me"}, {"my"}},
        {"negated question", "Nie widzisz psa?", {"Don't you see"}, {"Do you not"}},
        {"any in a question", "Masz jakieś pytania?", {"any questions"}, {"some"}},
        {"one negation in English", "Nie widzę niczego.", {"don't see anything"}, {"nothing"}},
        {"a negative subject", "Nikt nie przyszedł.", {"Nobody came"}, {"not"}},
        {"a fronted object", "Nic nie wiem.", {"I don't know anything"}, {}},
        {"animate genitive", "Kot sąsiada upolował mysz.", {"neighbour's cat"}, {" is "}},
        {"inanimate genitive", "Widzę dach domu.", {"the roof of the house"}, {}},
        {"preposition by the case of its object", "Wróciłem z domu.", {"from the house"}, {"with"}},
        {"subordinate clause with że", "Wiem, że on jest w domu.", {"I know that he's"}, {}},
        {"to as the subject of być", "To jest mój pies.", {"This is my dog"}, {"It"}},
        {"to as the copula between noun phrases", "Wszystkie androidy to roboty.", {"All androids are robots"}, {"this"}},
        {"a superlative takes the", "To jest największe przejęcie w historii.", {"the biggest takeover in history"}, {"a biggest"}},
        {"an English given name the Polish lexicon reads as a noun", "Mary śpi.", {"Mary sleeps"}, {}},
        {"the future reported in the past", "Obiecał, że przyjdzie.", {"He promised that he would come"}, {}},
        {"future with the past form", "Zawsze będę cię kochał.", {"always love you"}, {"loved"}},
        {"an adverb of time at the end", "Jutro pójdę do szkoły.", {"go to school tomorrow"}, {}},
        {"imperative", "Zamknij drzwi!", {"Close"}, {"You"}},
        {"negated imperative", "Nie idź tam!", {"Don't go there"}, {}},
        {"first person plural imperative", "Chodźmy!", {"Let's"}, {"We"}},
        {"a verb's own preposition", "Czekasz na kogoś?", {"wait for"}, {"wait on"}},
        {"a verb without a preposition in English", "Zadzwoniłam do niej.", {"I called her"}, {"to her"}},
        {"a pronoun object does not contract", "Zaraz do was przyjdę.", {"will come to you"}, {"you'll"}},
        {"no contraction at the end of a clause", "Tak, jestem.", {"I am ."}, {"I'm"}},
        {"no comma before an object clause", "Nie wiem, co robić.", {"I don't know what to do"}, {","}},
        {"subordinate clause with czy", "Nie wiem, czy przyjdzie.", {"whether it will come"}, {"it whether"}},
        {"relative clause with który", "Widzę psa, który szczeka.", {"a dog which barks"}, {}},
        {"coordinated clause without a subject", "Przyszedł, ale nie został.", {"but he didn't stay"}, {}},
        {"numeral with its noun", "Mam trzy koty.", {"three cats"}, {"trzy"}},
        {"copula with the instrumental", "On jest lekarzem.", {"He's a doctor"}, {}},
        {"perfective present is the future", "Zrobię to jutro.", {"I'll do"}, {}},
        {"no will in a clause of time", "Gdy przyjdzie, zadzwonię.", {"When", "comes", "I'll call"}, {"will come"}},
        {"a question about the future", "Czy pomożesz mi?", {"Will you help me"}, {"Do you"}},
        {"question word with be", "Gdzie jest Tom?", {"Where is Tom"}, {"it"}},
        {"question word with a full verb", "Dlaczego płaczesz?", {"Why do you cry"}, {}},
        {"question word as the subject", "Kto przyszedł?", {"Who came"}, {"did"}},
        {"an accusative object before the verb", "Tom książkę czyta.", {"Tom reads a book"}, {}},
        {"passive with zostać", "Dom został zbudowany w 1990 roku.", {"was built"}, {"stayed", "substantial"}},
        {"passive with być and its doer", "Książka została napisana przez Toma.", {"was written by Tom"},
         {"through"}},
        {"passive with zostać: the participle, not the adjective", "Lotnisko zostało zamknięte.",
         {"was closed"}, {"stayed"}},
        {"passive with zostać before its subject", "W czasie zamieszek zostało podpalone więzienie.",
         {"prison was"}, {"stayed"}},
        {"a year with rok", "Przyjechał w 1990 roku.", {"in 1990 ."}, {"year"}},
        {"a year with the abbreviation", "W 2011 r. otwarto szkołę.", {"2011"}, {"r."}},
        {"a verb with się takes its reflexive sense", "Uczę się angielskiego.", {"I learn English"}, {"teach"}},
        {"a reflexive sense of several words is inflected", "Urodziłem się w 1990 roku.", {"I was born in 1990"},
         {"give birth", "be born"}},
        {"się of a verb that has no reflexive sense: the impersonal passive", "Mówi się, że on jest bogaty.",
         {"said that he"}, {"speaks", "It speaks"}},
        {"już with a perfective past: the present perfect", "Już przeczytałem tę książkę.",
         {"I have already read this book"}, {"I'll"}},
        {"jeszcze nie with a perfective past: not yet", "Jeszcze nie przeczytałem tej książki.",
         {"haven't read this book yet"}, {"still"}},
        {"the conditional of móc fronted in a question", "Czy mógłbym pożyczyć twoją linijkę?", {"Could I"},
         {"Would I", "can"}},
        {"the conditional of móc", "Mógłbyś mi pomóc.", {"could help me"}, {"can"}},
        {"a verb without się keeps its own sense", "Meksykanin nauczył go hiszpańskiego.", {"taught him"},
         {"learn", " go "}},
        {"twice", "Widziałem go dwa razy.", {"twice"}, {"two times"}},
        {"the subject of a verb standing alone in its clause", "Byłem tam.", {"I was there"}, {}},
        {"the imperative of chodzić", "Chodź tutaj.", {"Come here"}, {"Walk"}},
        {"an adverb of manner after the verb", "On dobrze gotuje.", {"He cooks well"}, {"well cooks"}},
        {"an adverb of degree after the object", "On bardzo cię lubi.", {"likes you very much"}, {"very likes"}},
        {"a fixed phrase with an adverb translated whole", "Po prostu zrób to.", {"imply"}, {"After", "prostu"}},
        {"a fixed phrase of a preposition and an adverb", "Czekali na zewnątrz.", {"waited out"},
         {"zewnątrz", " on "}},
        {"a fixed conjunction of two words", "Mimo że jest biedny, jest szczęśliwy.", {"lthough"},
         {"Mimo", "despite that"}},
        {"w domu is at home", "Jutro zostaję w domu.", {"at home"}, {"the house"}},
        {"do domu is home", "Idę do domu.", {"go home"}, {"to the house"}},
        {"a house with its owner stays a house", "Wróciłem do mojego domu.", {"my house"}, {}},
        {"the future of musieć", "Będę musiał iść.", {"I'll have to go"}, {"must", "to to", "will will"}},
        {"the future of móc", "Będę mógł.", {"be able to"}, {"can"}},
        {"a verb's common sense before a rare one", "Kapsuła dotrze do Ziemi.", {"reach"}, {"grate"}},
        {"the conditional of chcieć is would like", "Chciałbym odwiedzić Koreę.", {"I would like to visit Korea"},
         {"want", "to to"}},
        {"would like in a question", "Czy chciałbyś pójść do kina?", {"Would you like to go"},
         {"would like", "want"}},
        {"never takes no not", "Nigdy nie byłam twoją przyjaciółką.", {"never"}, {"wasn't", "not"}},
        {"a Polish plural name is an English singular one", "Chiny są duże.", {"China is big"}, {"Chinas"}},
        {"a name the dictionary does not know takes no article", "Dzisiaj graczem dnia został Alex Ovechkin.",
         {"Alex Ovechkin"}, {"the Alex", "the Ovechkin"}},
        {"a nominative before a third person verb is its subject", "Ktoś odpowiedział.", {"Somebody answered"},
         {"He somebody", "It somebody"}},
        {"być without a subject: there is", "W lodówce jest mleko.", {"There is milk in the refrigerator"},
         {"it is"}},
        {"there are agrees with its noun", "W łazience są karaluchy.", {"There are cockroaches"}, {"They're"}},
        {"być with an adverb is no there is", "Jest zimno.", {}, {"There"}},
        {"trzeba with an infinitive", "Trzeba iść.", {"We should go"}, {"necessary", "we ."}},
        {"można with an infinitive", "Można tu palić.", {"We can"}, {"one may", "was"}},
        {"a phrase verb that governs an infinitive", "Tom potrafi pływać.", {"Tom is able to swim"},
         {"be able", "swims"}},
        {"może before an infinitive is a modal", "Chris nie może jutro pracować.", {"Chris can't work tomorrow"},
         {"maybe"}},
        {"the impersonal past with an object", "Otwarto szkołę.", {"School was opened"}, {" be "}},
        {"the impersonal past of a clause in a clause: one it, one was", "Wiadomo było, że przyjdzie.", {},
         {"it it", "was was"}},
        {"the future of być", "Będę w domu.", {"I'll be at home"}, {"will will", "'ll will"}},
        {"be going to takes one to", "Zamierzam zostać w Nagoi.", {"going to stay"}, {"to to"}},
        {"a pronoun after a preposition is an object form", "Martwię się o nich.", {"about them"}, {"they"}},
        {"a possessive alone as the object is a pronoun", "Nie widzę ich.", {"see them"}, {"their"}},
        {"się after a modal goes with the infinitive", "Muszę się uczyć.", {"must learn"}, {"teach"}},
        {"to as the subject of a full verb is it", "To nie trwało długo.", {"It didn't last long"}, {"This"}},
        {"to and a noun phrase without a verb", "To dobry pomysł.", {"is a good idea"}, {"This good"}},
        {"to prawda", "To prawda.", {"is true"}, {"truth"}},
        {"to as the determiner of a neuter noun", "To dziecko śpi.", {"child sleeps"}, {"It's"}},
        {"a question with czy and a modal verb", "Czy możesz mi wszystko wyjaśnić?", {"Can you"}, {"Are you", "You can"}},
        {"a question about a verb translated with be", "Czy się mylę?", {"Am I wrong"}, {"Do I", "be wrong"}},
        {"razem alone is together", "Tom i Mary są chyba razem.", {"together"}, {"time"}},
        {"a name in a coordination stays singular", "Tom i Mary byli na pogrzebie Johna.", {"Tom and Mary were"},
         {"Maries"}},
        {"to as an object is it", "Zrób to.", {"Do it"}, {"this"}},
        {"mu read as an exclamation is him", "Dałem mu książkę.", {"gave him"}, {"moo"}},
        {"a read as a preposition is the conjunction", "Ja lubię kawę, a on herbatę.", {"and he"}, {" a he"}},
        {"na where a verb of motion goes is to", "Idę na koncert.", {"go to the concert"}, {"on the"}},
        {"na with a span of time is for", "Jadę na tydzień.", {"for the week"}, {"on the"}},
        {"za before an adjective is too", "To jest za drogie.", {"too expensive"}, {"behind"}},
        {"za before a noun keeps its sense", "Schował się za drzewem.", {"behind the tree"}, {"too"}},
        {"dziękuję thanks you", "Dziękuję za pomoc.", {"thank you for"}, {}},
        {"a verb translated by several words is inflected", "Wyszedł z domu.", {"went out"}, {"go out"}},
        {"a verb the lexicon reads under another lemma", "Zmarł wczoraj.", {"died"}, {"Zmarł"}},
        {"since a year, with the present perfect", "Od 1990 roku mieszkam tutaj.", {"Since 1990", "have lived"},
         {"For 1990"}},
        {"nigdzie nie keeps one negation, after the verb", "Nigdzie nie idę.", {"I go nowhere"}, {"don't"}},
        {"a fronted nigdy takes no second negation and stands before the verb", "Nigdy tego nie zapomnę.",
         {"I'll never forget this"}, {"won't", "Never I"}},
        {"a fronted frequency adverb with a named subject", "Zawsze Tom przychodzi późno.", {"Tom always comes"},
         {"Always Tom"}},
        {"a frequency adverb follows a finite be", "Nigdy nie byłam w Paryżu.", {"I was never in Paris"},
         {"never was"}},
        {"mieszkanie is a noun", "Mam nowe mieszkanie.", {"new flat"}, {"live"}},
        {"za before an adverb is too", "Tom za dużo pracuje.", {"too"}, {"AS"}},
        {"mieć nadzieję is hope", "Mam nadzieję, że przyjdziesz.", {"I hope that"}, {"Mam", "yawn"}},
        {"mieć nadzieję in the third person", "Tom ma nadzieję, że wygra.", {"Tom hopes"}, {"has"}},
        {"a first word that is a verb is no name", "Mam dwa psy.", {"I have two dogs"}, {"Mam"}},
        {"żebyś is żeby with you", "Chcę, żebyś przyszedł.", {"so that you would come"}, {"żebyś", "came"}},
        {"żebym is żeby with I", "Powiedział mi, żebym poczekał.", {"I would wait"}, {"żebym"}},
        {"dam first in a sentence is the verb", "Dam ci dzień.", {"I'll give you"}, {"Queens"}},
        {"a first noun that is an imperative stays a noun", "Sklep jest zamknięty.", {"shop"}, {"Pat"}},
        {"mówić po polsku is speak Polish", "Czy mówisz po polsku?", {"speak Polish"}, {"in Polish", "after"}},
        {"po angielsku elsewhere is in English", "Ten film jest po angielsku.", {"in English"}, {}},
        {"może być is can be, not the noun bycie", "Tom może być w domu.", {"Tom can be at home"}, {"home be"}},
        {"an object relative opens with its pronoun before the subject", "Książka, którą czytam, jest ciekawa.",
         {"The book which I read is interesting"}, {"read which", ", is"}},
        {"an object relative after the object of the main clause", "To jest list, który napisałeś.",
         {"letter which you wrote"}, {"wrote which"}},
        {"a prepositional relative keeps its preposition in front", "Dom, w którym mieszkam, jest duży.",
         {"The house in which I live is big"}, {"I in which", "he's"}},
        {"a relative of a person is who", "Znam kobietę, z którą rozmawiałeś.", {"with whom you"},
         {"with which"}},
        {"a subject relative of a person is who", "Chłopiec, który płacze, jest głodny.", {"The boy who cries is hungry"},
         {"which", ", is"}},
        {"passive with być and its doer: the participle, not the adjective", "Okno było otwarte przez Toma.",
         {"The window was opened by Tom"}, {"open through", "was open "}},
        {"być with a participle and no doer stays the copula", "Sklep jest zamknięty.", {"shop is closed"}, {}},
        {"the future of być with a participle", "Most będzie zbudowany.", {"will be built"}, {"substantial"}},
        {"the non-past of zostać with a participle is the future", "Most zostanie zbudowany.", {"will be built"},
         {"was built"}},
        {"a negated passive", "Most nie został zbudowany.", {"wasn't built"}, {"not was"}},
        {"a question with the future passive", "Czy most zostanie zbudowany?", {"Will the bridge be built"},
         {"will will", "Will the bridge will"}},
        {"the future passive reported after a past verb", "Bał się, że zostanie odrzucony.", {"would be"},
         {"will be"}},
        {"a subject after a verb with się is no object", "W ogrodzie bawią się dzieci.",
         {"Children play in the garden"}, {"they play", "play children"}},
        {"a subject after the verb goes before it, the place after it", "Na półce stoi wazon.",
         {"vase stands on the shelf"}, {"On the shelf"}},
        {"a name after a pronoun with a preposition is the subject", "Zadzwoniła do mnie Ewa.", {"Eve called me"},
         {"She called", "me Ewa"}},
        {"przez after a passive participle is by", "Obraz namalowany przez Marka wisi tutaj.", {"painted by"},
         {"through"}},
        {"a time of day in the instrumental says when", "Czytam gazetę wieczorem.", {"in the evening"},
         {"an evening"}},
        {"być to with a noun phrase: it is", "Był to bardzo długi dzień.", {"It was a very long day"},
         {"There", "very a"}},
        {"jest to read as a determiner of a masculine noun", "Jest to ciekawy pomysł.", {"It's an interesting idea"},
         {"this interesting"}},
        {"a predicative adverb with an infinitive", "Trudno jest to zrozumieć.", {"It's hard to understand"},
         {"hard is"}},
        {"a predicative adverb without być", "Łatwo to zapomnieć.", {"It's easy to forget"}, {"easily"}},
        {"a question word object with a verb and its preposition", "Czego szukasz?", {"What do you look for"},
         {"What you"}},
        {"a long adjective compares with more", "Ten dom jest droższy niż tamten.", {"more expensive than"},
         {"is expensive"}},
        {"a short adjective compares by its ending", "On jest szczęśliwszy.", {"happier"}, {"more"}},
        {"a long superlative in a noun phrase", "To był najpiękniejszy dzień.", {"the most beautiful day"},
         {"a most", "day was"}},
        {"od with a span after the verb: the present perfect with for", "Mieszkam tu od trzech lat.",
         {"I have lived here for three years"}, {"since three"}},
        {"a day word after a verb says when", "Gdzie byłeś wczoraj?", {"Where were you yesterday"},
         {"Where was yesterday"}},
        {"a subject after a verb of ringing", "Zadzwonił telefon.", {"The phone"}, {"He called a phone"}},
        {"an adverb of frequency after a full verb goes before it", "On pije często herbatę.",
         {"He often drinks tea"}, {"drinks often"}},
        {"już after a perfective past goes after have", "Napisałem już list.", {"I have already written"},
         {"written already"}},
        {"negated mieć with an object takes do", "Nie mam samochodu.", {"I don't have a car"}, {"haven't"}},
        {"negated mieć in the past", "Tom nie miał pieniędzy.", {"Tom didn't have"}, {"hadn't"}},
        {"mamy before a noun is the verb", "Mamy czas.", {"We have time"}, {"mom", "czas"}},
    };
    // The same folder that SetUp looked into, converted once to the string type that both the
    // loader and the translator are given.
    const CString dir(DataDir().c_str());
    // Fatal, unlike the checks in the loop: without a language pair no row could be judged, so the
    // body ends here with one message that names the folder instead of a failure for each word of
    // the table.
    ASSERT_TRUE(translation_kit::LoadPolishEnglish(dir)) << "the language pair does not load from " << DataDir();
    // Built after the pair has loaded and destroyed when the body ends, which puts its whole life
    // between the load above and the release in TearDown.
    SndFstTrans translator(dir);
    // A separate step after construction, done once for the whole table. The loop goes on with the
    // same translator from row to row, so any state it keeps between sentences carries over to
    // later rows.
    translator.Init();
    // The checks inside are non-fatal, so a wrong sentence doesn't hide the ones after it, and one
    // run reports all the rows that fail.
    for (const Row& row : rows) {
        // Lasts until the end of this pass, so a failure carries just this row's name. The
        // messages below show the word and the output but not the Polish source, and the trace is
        // the way back to the row.
        SCOPED_TRACE(row.name);
        // Made anew for each row, so that the text searched below holds nothing of the sentences
        // before. Words left over from another row could satisfy an expected entry or trip an
        // absent one.
        Joiner joiner;
        // The translation is read from the joiner after this call, not from a return value.
        translation_kit::TranslateSentence(translator, row.source, joiner);
        const std::string out = " " + joiner.text + " ";
        // The search compares bytes, so letter case counts. Where a word may or may not come out
        // with a capital, the entry leaves off its first letter: "lthough" is met by "Although"
        // and "although", and "imply" by "Simply" and "simply". The result npos means that the
        // entry occurs nowhere.
        for (const char* word : row.expected)
            EXPECT_NE(out.find(word), std::string::npos) << "'" << word << "' missing from: " << out;
        // The same search with the verdict turned round: a match at any position fails the row.
        // Polish entries such as "głodny" check that a source word didn't pass through
        // untranslated; they can match only while the output uses the same UTF-8 bytes as the
        // literals in the table.
        for (const char* word : row.absent)
            EXPECT_EQ(out.find(word), std::string::npos) << "'" << word << "' in: " << out;
    }
}

} // namespace
