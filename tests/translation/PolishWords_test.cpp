// Polish words in English on the built data folder: words the dictionary
// sources lack reach English through a related word (an aspect partner, a
// masculine, a diminutive's base, an adjective), contracted conjunctions
// split, and the common sense of a word comes before a rare one.
#include "BilingualDictionary.h"
#include "BilingualDictionaryFile.h"
#include "DomainStatistics.h"
#include "EngineOptions.h"
#include "LanguageDirection.h"
#include "fixtures/translation/TranslationKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Takes its behaviour from the shared fixture and adds nothing, so the tests below get a suite
// name of their own. Check, which they call with a brace list of rows, comes from the shared kit
// as well. The values in a row stand in the order name, Polish source, words wanted, words that
// mustn't appear. Only the test of the automatic context writes out its own loading and loop.
class PolishWordsData : public translation_kit::PolishEnglishTest {};

// The rows reach the English word by different routes of Polish word formation: zszedł through its
// imperfective partner, piosenkarką through the masculine, obrazek through the noun it is a
// diminutive of, głodowy through the noun it is made from. An absent entry is often a Polish stem
// cut short, such as "piosenkark", so that it catches the untranslated word with whatever ending
// it has.
TEST_F(PolishWordsData, WordsWithoutAnEntryTakeARelatedWordsTranslation)
{
    // Some rows guard against the wrong relative, not a missing one. Przekonałem without its
    // prefix looks like a form of konać, so "died" is barred; niełatwe mustn't become its
    // look-alike "uneasy". For negated participles both lists are needed, because "unpaid"
    // contains "paid": niezapłacony wants "not paid", zapłacony wants "was paid", and both bar
    // "unpaid". The negation therefore has to come from the nie- of the Polish word and not from a
    // negative sense that the source lists under its base.
    Check({
        {"a perfective verb of a stem alternation takes its imperfective's", "Zszedł po schodach.", {"came down"},
         {"Zszedł"}},
        {"a perfective verb of the whole word alternation", "Zeszła na dół.", {"came down"}, {"Zeszła"}},
        {"a verb the lexicon keeps under a variant spelling", "Popatrzyła przez okno.", {"looked"}, {"Popatrzy"}},
        {"a feminine name of a person takes the masculine's", "Moja siostra jest piosenkarką.", {"singer"},
         {"piosenkark"}},
        {"a feminine instrumental after być", "Ona jest dziennikarką.", {"journalist"}, {"dziennikark"}},
        {"a feminine in -anka takes the masculine's in -anin", "Moja żona jest wegetarianką.", {"vegetarian"},
         {"wegetariank"}},
        {"an agent noun in -ciel is the English -er of its verb", "Ubezpieczyciel zapłacił za szkodę.",
         {"insurer"}, {"Ubezpieczyciel"}},
        {"a perfective in -tknąć takes its partner's in -tykać", "Dotknął mojej ręki.", {"touched"}, {"wove"}},
        {"a participle two verbs share takes the translated verb's", "Człowiek mający dom jest szczęśliwy.",
         {"having"}, {"mający"}},
        {"a diminutive in -ek takes its base's", "Dał mi obrazek.", {"picture"}, {"obrazek"}},
        {"a diminutive in -ka takes its base's", "Kot złapał myszkę.", {"mouse"}, {"myszk"}},
        {"a diminutive in -erko takes its base's in -ro", "Spojrzała w lusterko.", {"mirror"}, {"lusterko"}},
        {"a noun of a quality is the English noun of its adjective's translation",
         "Jego przewidywalność mnie nudzi.", {"predictability"}, {"przewidywaln"}},
        {"an adjective read as a noun takes the adjective's", "Pomagamy biednym.", {"poor"}, {"biednym"}},
        {"a particle read as an adverb takes the particle's", "On jest chyba chory.", {"probably"}, {"chyba"}},
        {"a perfective in -stąpić takes its partner's in -stępować", "Zastąpił go nowy trener.", {"substituted"},
         {"Zastąpił"}},
        {"a conjunction takes the translation of its adverb", "Lubię owoce, zwłaszcza jabłka.", {"especially"},
         {"zwłaszcza"}},
        {"a perfective in -omnieć takes its partner's in -ominać", "Zapomniała, że wspomniał o tym.", {"mentioned"},
         {"wspomniał"}},
        {"a perfective in -sić takes its partner's in -szać", "Zmusił mnie do pracy.", {"forced me"}, {"Zmusił"}},
        {"a perfective in -ycić takes its partner's in -ytać", "Chwycił mnie za rękę.", {"caught me"}, {"Chwycił"}},
        {"a relational adjective in -nny takes its noun's in -nia", "Odwiedziliśmy kompleks świątynny.",
         {"temple complex"}, {"świątynn"}},
        {"a relational adjective in -owy of a noun with o to ó", "Strajk głodowy trwał tydzień.", {"hunger strike"},
         {"głodowy"}},
        {"a word of a prefix is the English prefix before its base's translation",
         "To jest proces wewnątrzkomórkowy.", {"intracellular"}, {"wewnątrzkomórkow"}},
        {"a perfective after two prefixes takes its partner's", "Wynająłem mieszkanie w centrum.", {"rented"},
         {"Wynająłem"}},
        {"a prefix with its e before a cluster", "Roześmiała się głośno.", {"laughed"}, {"Roześmiała"}},
        {"the ws of wz before a voiceless consonant", "Wspięliśmy się na szczyt.", {"climbed"}, {"Wspięliśmy"}},
        {"a verb of becoming is get with its adjective", "Zgłodniałem po spacerze.", {"got hungry"}, {"Zgłodnia"}},
        {"a verb of becoming from an adjective in -ony", "Poczerwieniała ze wstydu.", {"got red"}, {"Poczerwienia"}},
        {"a verb of one act in -knąć takes its partner's in -czeć", "Krzyknął ze strachu.", {"shouted"},
         {"Krzyknął"}},
        {"a prefixed verb takes its aspect partner's before the bare verb's", "Nie umiem odróżnić tych dwóch kolorów.",
         {"distinguish"}, {"differ"}},
        {"a prefixed perfective that the bare verb would make die", "W końcu przekonałem go do wyjazdu.",
         {"convinced"}, {"died"}},
        {"a prefixed verb of an international stem is the stem's look-alike",
         "Policja zlokalizowała skradziony samochód.", {"localized"}, {"zlokalizowa"}},
        {"an adjective of a number and a noun", "Wybraliśmy się na dwugodzinny spacer.", {"two", "hour walk"},
         {"dwugodzinny"}},
        {"an adjective of a number and a noun whose stem changes", "To był jednodniowy kurs.", {"one", "day course"},
         {"jednodniowy"}},
        {"a negated adjective is the English negative of its base's translation", "Ta metoda jest nieskuteczna.",
         {"ineffective"}, {"nieskuteczn"}},
        {"a negated adjective whose English look-alike means otherwise", "To zadanie jest niełatwe.", {"easy"},
         {"uneasy"}},
        {"a negated participle without an entry of its own is not and the participle", "Ten film jest niedoceniony.",
         {"n't appreciated"}, {"is appreciated", "niedoceniony"}},
        {"a negated participle before its noun", "To był niedoceniony pisarz.", {"not appreciated writer"},
         {"an appreciated"}},
        {"a negated participle after a verb of remaining", "List pozostał nieprzeczytany.", {"not read"},
         {"remained read"}},
        {"a negated participle whose source gives the negative's sense to its base", "Rachunek pozostał niezapłacony.",
         {"not paid"}, {"unpaid"}},
        {"a participle whose source lists its negative under it", "Rachunek został zapłacony.", {"was paid"},
         {"unpaid"}},
        {"a negated participle that is also an adjective of its own", "Zostawił niedokończoną pracę.",
         {"unfinished work"}, {"left finished"}},
    });
}

// Cutting off -owy doesn't always give a dictionary form. Ołówkowy leaves "ołówk", but the noun is
// ołówek, with an e to put back; łabędziowe leaves "łabędzi", but the noun is łabędź, whose soft
// consonant is spelt with an i only before a vowel. Each of the two rows holds one of these
// changes of the stem.
TEST_F(PolishWordsData, RelationalAdjectivesOfAnAlternatingStemTakeTheirNouns)
{
    // The first row wants noun and adjective together as "pencil sketch", with the order turned
    // round from the Polish. In the second the noun łabędzia can give "swan" as well, so the
    // absent "łabędziowe" is the entry that watches the adjective.
    Check({
        {"the e of -ek drops before -owy", "Narysował szkic ołówkowy.", {"pencil sketch"}, {"ołówkowy"}},
        {"a soft consonant spelt with i before -owy", "Widzieliśmy białego łabędzia i pióro łabędziowe.",
         {"swan"}, {"łabędziowe"}},
    });
}

// These are single common words and short phrases in plain sentences. Where the danger is a word
// left in Polish, the absent list names that word; where it is a literal sense, the list names the
// English for it, as with "certain" for pewnego.
TEST_F(PolishWordsData, EverydayWordsWithoutASourceEntryAreTranslated)
{
    // Two rows need more than a word for a word. Trzeciej is the feminine ordinal "third",
    // agreeing with an hour that the sentence doesn't mention, and English wants the cardinal:
    // "three o'clock". Pewnego dnia is "one day", although pewnego by itself can be "certain". In
    // the row for chłopczyk the diminutive has to leave a trace, so "little boy" is one entry.
    Check({
        {"a verb of speech in a story", "Westchnął i usiadł.", {"sighed"}, {"Westchnął"}},
        {"an adverb of frequency", "Niekiedy pada deszcz.", {"sometimes"}, {"Niekiedy"}},
        {"a diminutive whose base the lexicon lacks", "Mały chłopczyk płakał.", {"little boy"}, {"chłopczyk"}},
        {"the feminine of the numeral one", "To jedna z moich książek.", {"one"}, {"jedna"}},
        {"an hour as a feminine ordinal", "Wrócę o trzeciej.", {"three o'clock"}, {"trzeciej"}},
        {"one day, not a certain day", "Pewnego dnia przyszedł list.", {"one day"}, {"Pewnego", "certain"}},
    });
}

// Polish can move the personal ending of a conditional from the verb to the conjunction: in
// "Gdybym był bogaty" the m of gdybym says "I", and był alone doesn't show the person. If the
// conjunction were translated without its ending, the subject would be lost with it.
TEST_F(PolishWordsData, ConditionalConjunctionsSplitFromTheirPerson)
{
    // Conjunction and pronoun form one entry, so "If I" isn't met by an "if" in one place and an
    // "I" in another. The capital follows the place in the sentence: "If we" opens it, while "as
    // if I" comes after the comma.
    Check({
        {"gdybym is gdyby with I", "Gdybym był bogaty, kupiłbym dom.", {"If I"}, {"Gdybym"}},
        {"gdybyśmy is gdyby with we", "Gdybyśmy wiedzieli, przyszlibyśmy.", {"If we"}, {"Gdybyśmy"}},
        {"jakbym is jakby with I", "Patrzysz, jakbym był duchem.", {"as if I"}, {"jakbym"}},
    });
}

// A full stop after an abbreviation needn't end the sentence: cutting "Lubię owoce, np. jabłka."
// at each stop would part the example from what it explains. In "Urodził się w 1990 r." the one
// stop does both jobs, which is why the row wants "in 1990 ." with the stop still there.
TEST_F(PolishWordsData, AbbreviationsWithAFullStopTakeTheirEnglishForm)
{
    // The century rows turn a Roman numeral into an English ordinal: XIX is 10 + 9, so "19th", and
    // XX is 10 + 10, so "20th". The numeral itself is barred, and so is "age", the other sense of
    // the word for century. After o, do and od the word for hour disappears and only the
    // preposition changes: "at 5", "until 18", "from 9". The number keeps the 24-hour form of the
    // source.
    Check({
        {"for example", "Lubię owoce, np. jabłka.", {"for example"}, {"np."}},
        {"and so on at the end of a list", "Kupiłem jabłka, gruszki itp.", {"etc"}, {"itp"}},
        {"about before a number", "Było tam ok. 20 osób.", {"about 20"}, {"ok."}},
        {"at an hour before a number", "Przyjdę o godz. 5.", {"at 5"}, {"hour", "godz"}},
        {"until an hour", "Sklep jest czynny do godz. 18.", {"until 18"}, {"hour", "godz"}},
        {"from an hour", "Pracuję od godz. 9.", {"from 9"}, {"hour", "godz"}},
        {"namely, introducing an explanation", "Wrócę jutro, tzn. w piątek.", {"namely"}, {"tzn"}},
        {"a year with r. says no year and ends the sentence", "Urodził się w 1990 r.", {"in 1990 ."}, {"year"}},
        {"since a year with r.", "Od 1990 r. mieszka w Paryżu.", {"Since 1990"}, {"year"}},
        {"a century after a Roman numeral", "To było w XIX w.", {"in the 19th century"}, {"age", "XIX"}},
        {"a century spelt out after a Roman numeral", "To było w XX wieku.", {"in the 20th century"},
         {"age", "XX"}},
    });
}

// Beside a verb, Polish puts a date in the genitive without a preposition, so the English "on" has
// to be supplied: "5 maja 1990 roku" becomes "on 5 May 1990", and the word for year goes. After
// jest the date is what the clause names, and there "on 3" would be wrong.
TEST_F(PolishWordsData, DatesAndHoursTakeTheirEnglishShape)
{
    // XXI is 10 + 10 + 1, and its ordinal is "21st": the ending follows the last digit, which the
    // centuries in the abbreviation test don't show, since both end in "th". Hours are ordinals in
    // Polish and cardinals in English, so piątej, "fifth", gives "five o'clock" and dziewiątej
    // gives "nine o'clock". The word godzina is dropped there, but in the question "O której
    // godzinie" it turns into "time". A season keeps its "of", as in "summer of 1990", while a day
    // and its month lose it.
    Check({
        {"a day, its month and a year by the verb", "Urodziłem się 5 maja 1990 roku.", {"born on 5 May 1990"},
         {"of 1990", "year"}},
        {"a day and its month by the verb", "Przyjdę 5 maja.", {"on 5 May"}, {"of"}},
        {"the date a clause of being names takes no preposition", "Dzisiaj jest 3 czerwca.", {"3 June"}, {"on 3"}},
        {"a season of a year keeps of", "Lato 1990 roku było gorące.", {"summer of 1990"}, {"year"}},
        {"a year after w", "Przeprowadziliśmy się tam w 1990 roku.", {"in 1990"}, {"year"}},
        {"a century of twenty and one", "W XXI wieku wszystko się zmieniło.", {"the 21st century"}, {"XXI"}},
        {"an hour after o godzinie", "Spotkamy się o godzinie piątej.", {"at five o'clock"}, {"hour", "About"}},
        {"until an hour", "Sklep jest otwarty do godziny dziewiątej.", {"until nine o'clock"}, {"hour"}},
        {"the question of the hour", "O której godzinie wrócisz?", {"At what time"}, {"hour"}},
    });
}

// What follows za decides between a degree and a place. Drogi can be the adjective "expensive" or
// a form of droga, "road", so the first row bars both "behind" and "road": the two words have to
// be read together, because either wrong reading draws the other with it.
TEST_F(PolishWordsData, ZaBeforeAnAdjectiveIsToo)
{
    // The last row is the counterpart of the first. Drogą can be a form of the adjective too, so
    // asking whether the next word may be an adjective doesn't settle it; the instrumental noun
    // after "stoi za" gives a place, "behind the road". The rows with młody and stary put the
    // adjective before another preposition and at the end of the clause, since there is no noun
    // after it in either position.
    Check({
        {"an adjective that is also a noun, closing the clause", "Ten samochód jest za drogi.", {"too expensive"},
         {"behind", "road"}},
        {"an adjective that is also a noun, before a preposition", "On jest za młody na to.", {"too young"},
         {"behind"}},
        {"an adjective that is also a noun for a person", "Jest za stary.", {"too old"}, {"behind"}},
        {"an adverb", "Przyszedłeś za późno.", {"too late"}, {"behind"}},
        {"a noun in the instrumental is behind", "Dom stoi za drogą.", {"behind the road"}, {"too"}},
    });
}

// One spelling can belong to several words, and the neighbours have to decide which is meant.
// Prawie is the adverb "almost" and also the locative of prawo, "law". A locative needs a
// preposition, so "Prawie wszyscy" and "jest prawie niemożliwe" want "almost", while "w prawie
// karnym" wants "law". Simply putting one reading first for the word would break one side or the
// other.
TEST_F(PolishWordsData, TheReadingOfTheCommonWordComesFirst)
{
    // More opposites to keep in balance: "Zrobimy to razem" is "together" but "Tym razem" is "this
    // time"; "Za trzy dni" mustn't be "Too" but "za mało czasu" must be; należy is "should" before
    // an infinitive, even later in the clause, and "belongs to" before do. Bardziej is "more"
    // while bardzo stays "very". In "Drzewa straciły liście." no preposition stands before liście,
    // so the locative of list is ruled out and with it "letter". The absent "glasseses" and
    // "datas" catch a plural ending added to a noun that is plural already.
    Check({
        {"a plural noun of its own, not the plural of a rarer one", "Zgubiłem okulary.", {"lost glasses"},
         {"eyepiece", "glasseses"}},
        {"a plural noun whose English is a plural already", "Zapisz dane.", {"data"}, {"datas"}},
        {"a numeral, not an adverb of its spelling", "Kupiłem trzy.", {"three"}, {"trzy"}},
        {"an adverb opening the sentence, not the locative of a noun", "Prawie wszyscy przyszli.", {"Almost"},
         {"law", "right"}},
        {"an adverb before an adjective, not the locative of a noun", "To jest prawie niemożliwe.",
         {"almost impossible"}, {"law"}},
        {"the locative after a preposition stays the noun", "Tak jest w prawie karnym.", {"law"}, {"almost"}},
        {"an adverb, not the instrumental of a noun", "Zrobimy to razem.", {"do it together"}, {"time"}},
        {"an adjective, not an untranslated verb of its spelling", "Chleb jest świeży.", {"fresh"}, {"świeży"}},
        {"a verb, not an untranslated noun of its spelling", "Spała do południa.", {"slept"}, {"Spała"}},
        {"the instrumental after its determiner stays the noun", "Tym razem wygrałem.", {"this time"},
         {"together"}},
        {"za before a numeral is a preposition", "Za trzy dni wracam.", {"three days"}, {"Too"}},
        {"za before a numeral of quantity is too", "Mam za mało czasu.", {"too"}, {"behind"}},
        {"a comparative, not a noun of its spelling", "Jest lepsze wyjście.", {"better"}, {"lepsze"}},
        {"an adjective before a plural noun, not the noun made from it", "Kupiłem nowe spodnie.",
         {"new trousers"}, {"fresher"}},
        {"the comparative of bardzo is more", "On jest bardziej zmęczony niż ja.", {"more tired than"},
         {"very tired"}},
        {"bardzo itself stays very", "Jest bardzo zimno.", {"very cold"}, {"more"}},
        {"więcej alone is more, not a lot", "Chcę więcej.", {"want more"}, {"a lot"}},
        {"więcej before than", "To zajmie więcej niż trzy minuty.", {"more than"}, {"a lot"}},
        {"należy before an infinitive is one should", "Należy zamknąć drzwi.", {"should close"}, {"belong"}},
        {"należy before an infinitive later in the clause", "Przed wyjściem należy wyłączyć światło.",
         {"should switch off"}, {"belong"}},
        {"a locative needs a preposition before it", "Drzewa straciły liście.", {"lost"}, {"letter", "list"}},
        {"należy do is belong to", "Ten dom należy do mojego brata.", {"belongs to my brother"}, {"should", "necessary"}},
        {"a reading without a translation gives way to one with it", "Czas na obiad.", {"Time"}, {"Czas"}},
        {"a noun read as a numeral of its spelling", "Siła grawitacji jest tu mniejsza.", {"Force"}, {"Siła"}},
    });
}

// Scissors and clothes are already plural in form, whatever the number of the Polish noun:
// nożyczki has no singular, while ubrania is the ordinary plural of ubranie. Adding the ending
// once more gives "scissorses" and "clotheses". These wrong forms contain the right ones, so the
// expected word alone can't tell them apart.
TEST_F(PolishWordsData, PluralOnlyNounsTakeNoSecondPlural)
{
    // The row with ciuchy also ties the noun to its verb: "clothes are dirty" has to come out with
    // "are", so the noun must still count as plural after its ending has been left alone.
    Check({
        {"an English noun spelt as a plural already", "Gdzie są nożyczki?", {"scissors"}, {"scissorses"}},
        {"clothes in the plural of a singular Polish noun", "Kupiłam nowe ubrania.", {"new clothes"},
         {"clotheses"}},
        {"the colloquial word for clothes", "Te ciuchy są brudne.", {"clothes are dirty"}, {"clobber", "clotheses"}},
    });
}

// The absent words show what the parts would give one by one: "What" from co in "Co najmniej",
// "sentence" from zdaniem in "Moim zdaniem", "second side" from "drugiej strony". A row passes
// only if the words are taken as one phrase before each gets a sense of its own.
TEST_F(PolishWordsData, FixedPhrasesTranslateAsAWhole)
{
    // The form of the words counts as well as their choice. "Trafił w cel." has the accusative and
    // means the target, so it mustn't be taken for the phrase "in order to". "Za granicę" and "za
    // granicą" differ in case, one for a direction and one for a place, and both want "abroad".
    // "Azji Środkowej" is a name and gives "Central Asia"; with a small letter "środkowej" is a
    // plain adjective and gives "central Asia", so letter case counts in the source and in the
    // output. "Do świętego miasta" is singular, and its adjective shows it.
    Check({
        {"in that case", "W takim razie pójdę sam.", {"in that case"}, {"such time"}},
        {"quietly", "Weszła po cichu.", {"quietly"}, {"cichu"}},
        {"at all after a negation", "W ogóle nie spałem.", {"at all"}, {"generally"}},
        {"at least before a number", "Co najmniej trzy osoby.", {"At least"}, {"What"}},
        {"an opinion, not a sentence", "Moim zdaniem to jest błąd.", {"In my opinion"}, {"sentence"}},
        {"a name of a region, capitalised", "Byłem w Azji Środkowej.", {"Central Asia"}, {"central"}},
        {"a lower-case word after a capitalised one is no part of that name", "Byłem w Azji środkowej.",
         {"central Asia"}, {"Central"}},
        {"thanks to this, not ago", "Dzięki temu wygraliśmy.", {"thanks to this"}, {"ago"}},
        {"for this reason", "Z tego powodu zostałem w domu.", {"for this reason"}, {"From this"}},
        {"at the same time", "W tym samym czasie padał deszcz.", {"at the same time"}, {"alone"}},
        {"as soon as possible", "Zrób to jak najszybciej.", {"as soon as possible"}, {"how"}},
        {"at night", "Pożar wybuchł w nocy.", {"broke out at night"}, {"by night"}},
        {"on the other hand", "Z drugiej strony, to jest drogie.", {"On the other hand"}, {"second side"}},
        {"on the other side of a place", "Mieszka po drugiej stronie ulicy.", {"on the other side of the street"},
         {"after", "second"}},
        {"on the left side", "Stał po lewej stronie.", {"on the left"}, {"after"}},
        {"a noun of a phrase in another case is no such phrase", "Trafił w cel.", {"hit the target"},
         {"in order to"}},
        {"a direction in the accusative", "Wyjechał za granicę.", {"left abroad"}, {"border"}},
        {"a place in the instrumental", "Mieszkamy za granicą.", {"live abroad"}, {"border"}},
        {"up in the accusative, not the place above", "Spojrzał w górę.", {"looked up"}, {"mountain"}},
        {"upstairs as a direction", "Poszła na górę.", {"went upstairs"}, {"mountain"}},
        {"the number of a phrase's noun is its adjective's", "Pojechali do świętego miasta.", {"holy city"},
         {"cities"}},
        {"a phrase's adjective that is also a noun of its spelling", "Lód jest ciałem stałym.", {"solid"},
         {"direct", "body"}},
    });
}

// Phrases like w czasie, z powodu and w kierunku act as one preposition and take the genitive.
// That case settles a number which the spelling leaves open: wojny can be the genitive singular or
// the nominative plural of wojna, and rzeki is the same for rzeka. After the phrase only the
// genitive fits, hence "the war" and "the river", with "wars" and "rivers" barred.
TEST_F(PolishWordsData, PrepositionsOfSeveralWordsTakeTheirNounPhraseInTheGenitive)
{
    // "W czasach króla Jana" sets the limit: the noun is plural, so it isn't the phrase from the
    // first row, and "times" is wanted with "During" barred. "W wieku" before a number of years is
    // "at the age of", where the same noun after a Roman numeral means a century in other tests.
    // The last row isn't a preposition but a verb with its object, where "zakończył życie" comes
    // out as the one word "died".
    Check({
        {"during, with the war in the singular", "W czasie wojny mieszkał w Krakowie.", {"During the war"},
         {"wars", "time"}},
        {"a phrase that a translation made first of no part of speech", "Z powodu wojny miasto upadło.",
         {"Because of", "war"}, {"wars"}},
        {"towards, with the river in the singular", "Szedł w kierunku rzeki.", {"towards the river"},
         {"rivers", "direction"}},
        {"on the occasion of", "Z okazji święta zorganizowano koncert.", {"On the occasion of"}, {"opportunity"}},
        {"at the time of", "W chwili wypadku kierowca spał.", {"At the time of"}, {"moment"}},
        {"at the end of", "Pod koniec roku firma zamknęła fabrykę.", {"At the end of"}, {"Latterly"}},
        {"on behalf of", "Mówię w imieniu firmy.", {"on behalf of"}, {"name"}},
        {"at the age of", "Zmarł w wieku dziewięćdziesięciu lat.", {"at the age of"}, {"in the age"}},
        {"a later date", "Decyzja zostanie podjęta w późniejszym terminie.", {"at a later date"}, {"term"}},
        {"the noun in another number is no such phrase", "W czasach króla Jana żyli rycerze.", {"times"},
         {"During"}},
        {"ended one's life is died", "Słynny pisarz zakończył życie w Paryżu.", {"died"}, {"finished"}},
    });
}

// The Polish expression may appear in any tense, person or mood, and its English has to be
// inflected to match. Take part is asked for as "We'll take part" from a perfective present,
// "didn't take part" with the noun changed to the genitive udziału by the negation, "Did you take
// part" in a question and "must take part" after a modal verb. The absent "holding" is what udział
// gives when it is translated apart from its verb.
TEST_F(PolishWordsData, VerbsWithTheirFixedWordsTranslateAsOneExpression)
{
    // Words may stand between the verb and its noun and mustn't break the expression. In "Zadał mi
    // pytanie." the pronoun becomes the indirect object, "asked me a question", and a dative noun
    // goes to the same place whether it stands before pytanie or after it. An adjective stays with
    // the noun: "a difficult question". Some expressions end in a preposition that English doesn't
    // need, so "sprawę z problemu" bars "from". The person matters too: "Spotkanie miało miejsce"
    // is "took place", but "Nie mam miejsca" speaks of room in a car and keeps "don't have".
    Check({
        {"an expression in the past", "Moja siostra wyszła za mąż.", {"got married"}, {"husband"}},
        {"the present of its imperfective partner", "Ona wychodzi za mąż.", {"gets married"}, {"behind"}},
        {"the present of a perfective verb speaks of the future", "Weźmiemy udział w konkursie.",
         {"We'll take part in the competition"}, {"holding"}},
        {"the genitive of the negation, with do-support", "Nie wziął udziału w wyborach.", {"didn't take part"},
         {"holding", "not took"}},
        {"a question with do-support", "Czy wziąłeś udział w konkursie?", {"Did you take part"}, {"holding"}},
        {"after a modal verb", "Musisz wziąć udział.", {"must take part"}, {"holding"}},
        {"a pronoun of the expression", "Zdałem sobie sprawę, że się mylę.", {"realized that"}, {"matter"}},
        {"an object between the verb and the rest", "Musisz wziąć to pod uwagę.", {"take into account"},
         {"attention"}},
        {"a one-word translation with the negation", "To nie ma znaczenia.", {"doesn't matter"}, {"meaning"}},
        {"a one-word translation in a question", "Co masz na myśli?", {"do you mean"}, {"thoughts"}},
        {"a one-word translation in the past", "Ona miała na sobie czerwoną sukienkę.", {"wore a red dress"},
         {"on me"}},
        {"an expression written in the third person", "Spotkanie miało miejsce w poniedziałek.", {"took place"},
         {"had a place"}},
        {"the same words in the first person are no such expression", "Nie mam miejsca w samochodzie.",
         {"don't have"}, {"take place"}},
        {"a plural noun of the expression read as the parse reads it", "Robię zakupy.", {"do the shopping"},
         {"purchases"}},
        {"an expression of the news", "Poniósł śmierć w wypadku.", {"died in the accident"}, {"carried"}},
        {"a mistake made, not committed", "Popełniłem błąd.", {"made a mistake"}, {"committed"}},
        {"sense made, and the genitive of the negation", "To nie ma sensu.", {"doesn't make sense"}, {"have a sense"}},
        {"a pronoun between the verb and its noun is the indirect object", "Zadał mi pytanie.",
         {"asked me a question"}, {"gave"}},
        {"a dative noun after the expression", "Zadał pytanie nauczycielowi.", {"asked a teacher a question"},
         {"question a teacher"}},
        {"an adverb between the verb and its noun", "Podjął wczoraj decyzję.", {"made a decision"}, {"took"}},
        {"a program ends its work", "Program zakończył działanie.", {"program exited"}, {"action"}},
        {"an adjective of the expression's noun goes with it", "Zadał mi trudne pytanie.",
         {"asked me a difficult question"}, {"gave"}},
        {"a dative noun between the verb and its noun", "Zadał nauczycielowi pytanie.",
         {"asked a teacher a question"}, {"gave"}},
        {"the compound future of the past form", "On będzie brał udział w konkursie.", {"take part"},
         {"holding"}},
        {"an expression of the third person in the compound future", "Spotkanie będzie miało miejsce jutro.",
         {"will take place"}, {"have a place"}},
        {"a placeholder of the source is no word of the translation", "Złamałeś mi serce.", {"broke"},
         {"someone"}},
        {"a final preposition of the expression takes its noun as the object", "Zdaję sobie sprawę z problemu.",
         {"I realize", "problem"}, {"from"}},
        {"the same with the genitive of the negation", "Nie zdawał sobie sprawy z niebezpieczeństwa.",
         {"didn't realize", "danger"}, {"from"}},
        {"an infinitive of the expression, with an adverb of its own", "Dam ci znać jutro.",
         {"tell you tomorrow"}, {"know"}},
        {"an infinitive of the expression after a modal verb", "Musisz iść spać.", {"must go to sleep"}, {"go sleep"}},
        {"a preposition of the verb gives the English verb its object", "Tęsknię za tobą.", {"I miss you"},
         {"behind"}},
        {"a preposition of the verb whose English verb takes one of its own", "Zasługujesz na nagrodę.",
         {"deserve a"}, {" on "}},
        {"the preposition hangs from the noun of the expression", "Zwrócił uwagę na szczegóły.",
         {"paid attention to details"}, {"returned"}},
        {"a reflexive pronoun after the preposition is no object", "Dbaj o siebie.", {"about"}, {"Take care of."}},
    });
}

// A name has to be returned to its base form without being translated as the common noun of the
// same spelling. Wilk is also a wolf and Kruk a raven, which is where the barred "Lupus" and
// "Corvus" come from. "Kruk" and "Zbigniew" are the beginnings of "Kruka" and "Zbigniewa", so the
// inflected forms are barred separately to prove that the ending has gone.
TEST_F(PolishWordsData, NamesKeepTheirForm)
{
    // What a given name turns into depends on the next word. Before a family name it stays Polish,
    // so "Marka Nowaka" gives "Marek Nowak"; alone it takes the English form, so "do Piotra" gives
    // "Peter"; before another given name it counts as alone, so "Jan Paweł II" gives "John Paul".
    // A change to one of these three cases should be tried against the other two.
    Check({
        {"a family name that is also a common noun stays as written", "Przyszedł Adam Wilk.", {"Adam Wilk"},
         {"Lupus"}},
        {"an inflected family name of that kind", "Wczoraj spotkałem pana Kruka.", {"Kruk"}, {"Corvus", "Kruka"}},
        {"a body of the sky keeps its English name", "Księżyc krąży wokół Ziemi.", {"Earth"}, {"Ziemi"}},
        {"an inflected given name keeps its base form", "Spotkałem Zbigniewa.", {"Zbigniew"}, {"Zbigniewa"}},
        {"a given name before a family name keeps its Polish form", "Spotkałem Marka Nowaka.", {"met Marek Nowak"},
         {"Mark", "Marka"}},
        {"a given name alone takes its English form", "Zadzwoń do Piotra.", {"Peter"}, {"Piotr"}},
        {"a given name before another given name is no full name", "Jan Paweł II był papieżem.", {"John Paul"},
         {"Jan"}},
    });
}

// Foreign names take Polish case endings, and the base form has to be worked out from the ending
// alone. Romneyowi without -owi is Romney, and Floyda without -a is Floyd. Cutting isn't enough
// for names in -a: Obamą without its ending would be "Obam", so the ą has to give way to an a.
// Likewise Shizuoki needs its -a back.
TEST_F(PolishWordsData, ForeignNamesTheLexiconLacksLoseTheirPolishEnding)
{
    // A final -a is the hard case, being an ending in Velociraptora but part of the name in Obama,
    // Alpha and Shizuoka. The rows set it after a noun, after a verb, before a verb and after a
    // preposition, because the spelling alone doesn't decide. "Alph " and "Shizuok " end in a
    // space on purpose: without it they would also match the correct "Alpha" and "Shizuoka" and
    // fail a right translation. "George'em Floydem" checks that two inflected names in a row both
    // lose their endings.
    Check({
        {"a dative in -owi is the indirect object", "Dziennikarze zadali pytanie Romneyowi.",
         {"asked Romney a question"}, {"Romneyowi"}},
        {"a genitive after a noun", "Muzeum kupiło szkielet Velociraptora.", {"of Velociraptor"},
         {"Velociraptora"}},
        {"an object after a verb", "Policjant zatrzymał Floyda na ulicy.", {"stopped Floyd"}, {"Floyda"}},
        {"an instrumental of a name in -a", "Rozmawiałem wczoraj z Obamą.", {"with Obama"}, {"Obamą"}},
        {"an ending after an apostrophe", "Piosenka Kennedy'ego była popularna.", {"Kennedy"}, {"'ego"}},
        {"a locative after a preposition of place", "Rozmawialiśmy o Trumpie.", {"about Trump"}, {"Trumpie"}},
        {"a family name after an inflected given name", "Spotkałem się z George'em Floydem.",
         {"George Floyd"}, {"Floydem", "'em"}},
        {"a name in -a after a title before the verb is the subject", "Prezydent Obama wygrał wybory.",
         {"Obama"}, {"of Obam"}},
        {"a name in -a after a preposition of place keeps its form", "Pracuje w Alpha Banku.", {"Alpha"},
         {"Alph "}},
        {"a genitive in -ki of a name in open syllables", "Pociąg przyjechał do Shizuoki.", {"Shizuoka"},
         {"Shizuoki"}},
        {"a name in open syllables keeps its -a after a noun", "Prefektura Shizuoka leży nad morzem.",
         {"Shizuoka"}, {"Shizuok "}},
    });
}

// The first word has a capital whatever it is, so there the capital is no sign of a name. Names
// open sentences too, so the rows come from both sides: Lecz and Tedy must give "But" and "Then",
// while Tom, which is also a common noun, must stay "Tom".
TEST_F(PolishWordsData, TheFirstWordOfASentenceIsNoNameForItsCapital)
{
    // The rest of the sentence decides. "Ani on, ani ona" is the paired conjunction and wants
    // "Neither he nor", but "Ani Kowalskiej" has a family name after it and is the genitive of
    // Ania. "Dane zostały" has a plural verb, so it is the noun "Data"; "Tony mówi" has a singular
    // verb, which the plural noun for tonnes can't take, so it is the name. Bądź and Czym can be
    // conjunctions as well, and here they must stay the imperative "Be" and the pronoun "What".
    Check({
        {"a conjunction that is also a form of a given name, paired", "Ani on, ani ona nie przyszli.",
         {"Neither he nor"}, {"Annie", "Nor he"}},
        {"a conjunction that is also an imperative", "Lecz on nie chciał słuchać.", {"But he"}, {"Cure"}},
        {"a conjunction that is also a short name", "Tedy poszedł do domu.", {"Then he went"}, {"Ted"}},
        {"a given name before a family name stays a name", "Ani Kowalskiej nie było w domu.", {"Ania Kowalska"},
         {"Nor"}},
        {"the imperative of the auxiliary stays", "Bądź grzeczny.", {"Be"}, {"Or"}},
        {"a pronoun that is also a conjunction stays", "Czym jest komórka?", {"What is"}, {"The is"}},
        {"a plural noun before a plural verb, not an English name of its spelling", "Dane zostały zapisane.",
         {"Data were saved"}, {"Dane"}},
        {"an English name of another kind before a singular verb stays a name", "Tony mówi po angielsku.",
         {"Tony speaks"}, {"Tonnes", "tons"}},
        {"a numeral that is also the locative of a river", "Obie kobiety się śmiały.", {"Both women"}, {"Ob"}},
        {"a given name that is also a common noun stays a name", "Tom jest moim bratem.", {"Tom is my brother"},
         {"volume"}},
    });
}

// Here the word beside it selects the sense. Powłoka after skrypt or zmienną is a "shell", and
// wiersz after numer or pusty is a "line". Each row is a single short sentence, so the neighbour
// is nearly all the evidence there is.
TEST_F(PolishWordsData, CollocationsOfComputerTextTakeTheirTechnicalSense)
{
    // The last two rows hold the other side: with piękny and nową beside them the same nouns are a
    // "poem" and a "coating". There the technical word moves to the absent list, so neither sense
    // can win simply by being first in the dictionary.
    Check({
        {"a script of the shell", "Uruchom skrypt powłoki.", {"shell script"}, {"coat"}},
        {"a variable of the shell", "Ustaw zmienną powłoki.", {"shell variable"}, {"coat"}},
        {"the number of a line", "Numer wiersza jest wyświetlany.", {"Line number"}, {"poem"}},
        {"a blank line", "Pusty wiersz kończy akapit.", {"Blank line"}, {"poem"}},
        {"a dialog box", "To okno dialogowe umożliwia wyświetlenie certyfikatów.", {"dialog box"},
         {"window"}},
        {"text pasted, not bonded", "Następnie wklej tekst.", {"paste"}, {"bond"}},
        {"a font, not a type", "Zmień czcionkę.", {"font"}, {"type"}},
        {"a poem elsewhere", "Napisał piękny wiersz.", {"beautiful poem"}, {"line"}},
        {"a coating elsewhere", "Ściana ma nową powłokę.", {"new coating"}, {"shell"}},
    });
}

// Noun and adjective have to be found together and come out as one set English term, although
// Polish may put the adjective after the noun ("strefę czasową") or before it ("standardowe
// wyjście"). The case changes with the sentence while the term stays the same. The absent words
// are the everyday senses of one part: "temporal", "exit", "domestic".
TEST_F(PolishWordsData, CollocationsOfManualPagesAreTranslatedAsOneTerm)
{
    // The last two rows put an owner in the genitive after the term. It belongs to the term as a
    // whole, so "home directory" has to stay in one piece before "of the user", and "my father"
    // has to survive beside "credit card". The absent "in ." catches a preposition left at the end
    // with its noun moved away; it relies on the space that the output keeps before a full stop.
    Check({
        {"a time zone", "Ustaw strefę czasową.", {"Set time zone"}, {"temporal"}},
        {"the standard output", "Wynik jest wypisywany na standardowe wyjście.", {"standard output"}, {"exit"}},
        {"the standard input", "Program czyta ze standardowego wejścia.", {"standard input"}, {"entrance"}},
        {"a home directory", "Plik jest w katalogu domowym.", {"home directory"}, {"domestic"}},
        {"an environment variable", "Ustaw zmienną środowiskową.", {"environment variable"}, {"environmental"}},
        {"the owner of a term takes of, keeping the term", "Plik jest w katalogu domowym użytkownika.",
         {"home directory of the user"}, {"in ."}},
        {"a person's genitive after a term", "Widziałem kartę kredytową mojego ojca.", {"credit card", "my father"},
         {}},
    });
}

// With the automatic context the words of a technical text take their
// technical senses; a word's own technical sense makes no text technical.
TEST_F(PolishWordsData, TheAutomaticContextOfATechnicalTextTakesTechnicalSenses)
{
    // Each technical text has a second sentence or further words that show its subject: "wiersz"
    // is a line because plik and polecenie stand in the same text. The common texts use the same
    // vocabulary, wiersz, powłoka and wprowadzić, with the everyday sense. A fixed choice of
    // either sense would therefore fail one of the two rows.
    const std::vector<translation_kit::OutputRow> rows = {
        {"a shell and a line of a file",
         "Powłoka czyta polecenia z pliku. Każdy wiersz pliku jest jednym poleceniem.", {"shell", "line of the file"},
         {"coating", "poem"}},
        {"a poem and a coating in common text", "Napisał piękny wiersz o morzu. Ściana ma nową powłokę.",
         {"poem", "new coating"}, {"line", "shell"}},
        {"a name entered in a technical text", "Wprowadź nazwę pliku. Plik zostanie zapisany w katalogu.",
         {"Enter the name"}, {"Introduce"}},
        {"regulations introduced in common text", "Rząd wprowadził nowe przepisy.", {"introduced"}, {"entered"}},
        {"a file downloaded in a technical text", "Pobierz plik z serwera. Plik zostanie zapisany w katalogu.",
         {"Download a file"}, {"Take"}},
    };
    // Loading and looping are written out here instead of using Check, because the statistics have
    // to be reset between a row's start and its translation, and a global setting has to hold
    // round the whole loop.
    const CString dir(translation_kit::DataDir().c_str());
    // Comes before the global setting is touched, so a failed load ends the test with
    // g_AutoContext as it was.
    ASSERT_TRUE(translation_kit::LoadPolishEnglish(dir));
    // One translator serves all the rows, and the reset inside the loop is what separates one text
    // from the next.
    SndFstTrans translator(dir);
    translator.Init();
    // The setting is a global, so a change to it outlasts this test and reaches others in the same
    // process. Its value is remembered as found, without assuming what the default is.
    const int saved = g_AutoContext;
    // Set before the first row is translated, and left on for all of them, the common texts
    // included: those must keep their everyday senses with the automatic context at work, not
    // because it is off.
    g_AutoContext = 1;
    // Technical and common texts take turns, so a common one is translated right after a technical
    // one by the same translator. A leaning left over from the file and the shell would show as
    // "line" instead of "poem" in the second row.
    for (const translation_kit::OutputRow& row : rows) {
        // Names the row in a failure, since the check at the end of the pass is given only the
        // output and the two word lists.
        SCOPED_TRACE(row.name);
        // Each row is a text of its own, as the main window translates one.
        CBilingualDictionary* dictionary = GetCurrentDictionary();
        // Fatal because the next statement follows the pointer; with a null one there would be
        // nothing to reset.
        ASSERT_NE(dictionary, nullptr);
        // Starts the domain statistics afresh, so that words counted in an earlier text don't
        // weigh on this one. The length passed is in bytes, not letters: "Rząd wprowadził nowe
        // przepisy." has 30 characters, but ą and ł take two bytes each in UTF-8, which makes 32.
        dictionary->GetDomainStatistics()->Reset(static_cast<int>(std::string(row.source).size()));
        translation_kit::Joiner joiner;
        // Both sentences of a row go in with one call and end in one joiner, so an expected word
        // may come from either: in the first row "shell" belongs to the first sentence and "line
        // of the file" to the second.
        translation_kit::TranslateSentence(translator, row.source, joiner);
        // Padded with a space at each end, so that an entry written with a space at its edge can
        // match at the start or the end of the text.
        translation_kit::ExpectWords(" " + joiner.text + " ", row.expected, row.absent);
    }
    // Put back once the last row is done, so that the tests after this one find the setting as it
    // was before.
    g_AutoContext = saved;
}

// Several Polish nouns are spelt like an imperative: sposób, "way", is also one of the verb
// sposobić, and sklep, "shop", one of sklepać. After a determiner or an adjective, or right before
// a finite verb, a command can't stand, so the noun is the one reading left. The absent "educate"
// and "Pat" are the verbs that would otherwise come through.
TEST_F(PolishWordsData, NoImperativeAfterAModifier)
{
    // The third row keeps the rule from reaching too far. Płacz is a noun as well, but nie negates
    // the verb and isn't a modifier of a noun, so "Nie płacz." stays the command "Don't cry", and
    // the noun "crying" is barred.
    Check({
        {"a noun after a determiner is no imperative", "W ten sposób rozwiązał problem.", {"In this way"},
         {"educate"}},
        {"a noun after an adjective is no imperative", "To jest dobry sposób.", {"good way"}, {"educate"}},
        {"an imperative after the negation stays", "Nie płacz.", {"Don't cry"}, {"crying"}},
        {"a noun right before a finite verb is no imperative", "Sklep jest zamknięty.", {"The shop is"}, {"Pat"}},
    });
}

// The two lists of a row usually hold rival translations of one Polish word, the wanted sense and
// one that the dictionary could put before it. Some of these choices are between kinds of English
// and not between meanings: "trousers" over "pants", "pharmacy" over "drugstore", "pavement" for
// chodnik. The wanted word is given in its inflected form where possible, so "lent him" and "tires
// me" check the grammar along with the sense.
TEST_F(PolishWordsData, TheCommonSenseComesFirst)
{
    // Where both senses are in use, the object or a particle gives the clue. "Rzuciłem palenie."
    // is "quit smoking", but "Rzucił na nią klątwę." is about a curse; skarżyć with się is
    // "complain", not "sue"; "pobiera opłatę" is "charges a fee", while with a file the same verb
    // is "Download" in the automatic-context test. "Smoking" loses its first letter in "moking
    // harms", so either case will do. The row for nadpisuje has no absent word: "writes" is part
    // of "overwrites", and barring it would fail the right translation.
    Check({
        {"a plain sense before the architect's phrase", "Zostawiłem klucze w domu.", {"keys"}, {"head stone"}},
        {"a plan, not a set", "Mamy nowy plan.", {"a new plan"}, {"set"}},
        {"a team, not a medical complex", "Nasz zespół wygrał.", {"team"}, {"complex"}},
        {"a match, which the sources give for sport only", "Oglądaliśmy mecz.", {"a match"}, {"mecz"}},
        {"a hundred of several", "Kupił dwieście jabłek.", {"two hundred"}, {"dwieście"}},
        {"a company is founded, not assumed", "Założył firmę.", {"founded"}, {"assumed"}},
        {"a construction, not a structure", "Budowa mostu trwała rok.", {"construction"}, {"structure"}},
        {"a device switched off, not excepted", "Wyłącz telewizor.", {"Switch off"}, {"Except"}},
        {"a device switched on, not united", "Włączył radio.", {"switched on"}, {"united"}},
        {"lend, not wish", "Pożyczyłem mu pieniądze.", {"lent him"}, {"wished"}},
        {"leave, not pass away", "Odszedł bez słowa.", {"left"}, {"passed away"}},
        {"stop, not stand", "Przestań krzyczeć!", {"Stop"}, {"Stand"}},
        {"a telephone receiver, not a stethoscope", "Odłożyła słuchawkę.", {"receiver"}, {"stethoscope"}},
        {"a reflexive sense from the core vocabulary keeps its order", "Zawsze spóźniasz się na lekcje.",
         {"late"}, {"lose"}},
        {"a single word before a phrase of common words", "Ta informacja jest ważna.", {"information"},
         {"information office"}},
        {"a bill paid, not an account", "Zapłaciłem rachunek za telefon.", {"paid a bill"}, {"account"}},
        {"a cigarette put out, not stalled", "Zgaś papierosa.", {"Put out"}, {"Stall"}},
        {"a question tag", "Piękny dzień, nieprawdaż?", {"isn't it"}, {"nieprawdaż"}},
        {"a conjunction's own sense", "Załóż czapkę, inaczej zmarzniesz.", {"otherwise"}, {"differently"}},
        {"a beard before a chin", "Mój dziadek miał długą brodę.", {"long beard"}, {"chin"}},
        {"a dog's tail, not a queue", "Pies machał ogonem.", {"tail"}, {"queue"}},
        {"the corner of a room, not an angle", "Stał w kącie pokoju.", {"corner"}, {"angle"}},
        {"an office, not a beauty parlour", "Dyrektor siedzi w swoim gabinecie.", {"office"}, {"parlour"}},
        {"huge, not whopping", "Dom był olbrzymi.", {"huge"}, {"whopping"}},
        {"keep up, not aspire", "Nie mogę za tobą nadążyć.", {"keep up"}, {"aspire"}},
        {"rest, not conceive", "Muszę odpocząć.", {"rest"}, {"conceive"}},
        {"a president, not a mayor", "Prezydent spotkał się z premierem.", {"president"}, {"mayor"}},
        {"the police arrest, not confiscate", "Policja aresztowała dwóch podejrzanych.", {"arrested"},
         {"confiscated"}},
        {"regulations, not recipes", "Rząd ogłosił nowe przepisy.", {"regulations"}, {"recipes"}},
        {"since, not the poets' apt", "Skoro jest zmyślony, nie może być fałszywy.", {"Since"}, {"apt"}},
        {"a candle, not a gymnast's stand", "Zapaliła świeczkę.", {"candle"}, {"shoulder"}},
        {"a pavement, not a gallery", "Dzieci bawiły się na chodniku.", {"pavement"}, {"gallery"}},
        {"tire, not annoy", "Ta praca mnie męczy.", {"tires me"}, {"annoys"}},
        {"a woman teacher, not a mistress", "Jego żona jest nauczycielką.", {"teacher"}, {"mistress"}},
        {"trousers before the American pants", "Kupiłem spodnie.", {"trousers"}, {"pants"}},
        {"once, not ever", "Kiedyś tu mieszkałem.", {"once lived"}, {"ever"}},
        {"settings, not arrangements", "Zmień ustawienia.", {"settings"}, {"arrangements"}},
        {"nearby, not past", "Mieszkam obok.", {"nearby"}, {"past"}},
        {"quite before an adjective", "To jest dość trudne.", {"quite difficult"}, {"quite enough"}},
        {"turn, not wrench, and left as a direction", "Skręć w lewo.", {"Turn left"}, {"Wrench", "trick"}},
        {"fasten a belt, not button a lane", "Zapnij pasy.", {"Fasten belts"}, {"Button", "lanes"}},
        {"a runny nose, not an inflammation", "Mam katar.", {"runny nose"}, {"inflammation"}},
        {"money spent, not published", "Wydałem wszystkie pieniądze.", {"spent"}, {"published"}},
        {"add, not the noun plus", "Dodaj cukier do herbaty.", {"Add sugar"}, {"Plus"}},
        {"any, not each", "Wybierz dowolny kolor.", {"any colour"}, {"each"}},
        {"available, not approachable", "Bilety są dostępne w kasie.", {"available"}, {"accessible"}},
        {"a channel, not a sewer", "Zmień kanał.", {"channel"}, {"sewer"}},
        {"summer holidays, not lukewarm ones", "Letnie wakacje były długie.", {"Summer holidays"}, {"lukewarm"}},
        {"a problem discussed, not spoken", "Omówiliśmy ten problem.", {"discussed"}, {"spoke"}},
        {"complain with się, not sue", "Skarżył się na ból głowy.", {"complained"}, {"sued"}},
        {"realize with się, not inform", "Zorientowałem się, że zgubiłem klucze.", {"realized"}, {"informed"}},
        {"a debt, not a loan", "Mam duży dług.", {"debt"}, {"loan"}},
        {"oil, not pus", "Cena ropy wzrosła.", {"oil"}, {"pus"}},
        {"a letter left, not remained", "Pozostawił list na stole.", {"left a letter"}, {"remained"}},
        {"a limited budget, not a dull one", "Budżet filmu był ograniczony.", {"limited"}, {"dull"}},
        {"find someone somewhere, not stand", "Zastałem go w domu.", {"found him"}, {"stood"}},
        {"eventually, not after all", "Ostatecznie wygraliśmy mecz.", {"eventually won"}, {"after all"}},
        {"a notice handed in, not a denunciation folded", "Złożyłem wypowiedzenie.", {"submitted a notice"},
         {"folded", "denunciation"}},
        {"a pharmacy, not the American drugstore", "Gdzie jest apteka?", {"pharmacy"}, {"drugstore"}},
        {"in the country, not on the village", "Babcia mieszka na wsi.", {"in the country"}, {"village"}},
        {"a speech delivered, not declaimed", "Premier wygłosił przemówienie.", {"delivered a speech"},
         {"declaimed"}},
        {"a country hit, not pestered", "Trzęsienie ziemi nawiedziło kraj.", {"hit"}, {"pestered"}},
        {"a flood, not a verb's imperative", "Powódź zniszczyła wiele domów.", {"flood"}, {"Prosper"}},
        {"the wounded, not mornings", "Szpital przyjął rannych.", {"injured"}, {"mornings"}},
        {"a plate, not a platter", "Położyłem talerz na stole.", {"a plate"}, {"platter"}},
        {"a track, not thorium", "Pociąg stoi na torze.", {"track"}, {"thorium"}},
        {"a manager, not a chief", "Kierownik sklepu jest miły.", {"manager"}, {"chief"}},
        {"a dream, not sleep", "Miałem dziwny sen.", {"strange dream"}, {"sleep"}},
        {"a corner, not a horn", "Sklep jest na rogu.", {"corner"}, {"horn"}},
        {"a smell, not a flavour", "Ten zapach jest piękny.", {"smell"}, {"flavour"}},
        {"a rule, not a chemical base", "To jest ważna zasada.", {"important rule"}, {"base"}},
        {"without difficulty is easily", "Rozwiązałem zadanie bez trudu.", {"solved", "easily"}, {"toil"}},
        {"a possibility, not an ability", "To jest dobra możliwość.", {"good possibility"}, {"ability"}},
        {"coraz before a comparative", "Jest coraz zimniej.", {"increasingly"}, {"better and better"}},
        {"an idea, not a term", "Nie mam pojęcia.", {"idea"}, {"term"}},
        {"current, not sitting", "To jest aktualna wersja.", {"current version"}, {"sitting"}},
        {"a limit, not a mental deficiency", "Nie ma ograniczenia.", {"limit"}, {"deficiency"}},
        {"a line of commands, not a poem", "Wpisz polecenie w wierszu poleceń.", {"command line"}, {"poem"}},
        {"a problem caused, not developed", "To wywołało problem.", {"caused a problem"}, {"developed"}},
        {"ale opening a sentence is but, not the beer", "Ale zacząłem się modlić.", {"but"}, {"ale", "Ale"}},
        {"a seat, not sitting", "Siedzenie jest mokre.", {"The seat is wet"}, {"sitting"}},
        {"a direction of the compass", "Pojechali na zachód.", {"went west"}, {"on the west"}},
        {"cables connected, not reunited", "Połączyłem dwa kable.", {"connected two cables"}, {"reunited"}},
        {"a permission, not an authorization", "Nie masz uprawnień.", {"permissions"}, {"authorization"}},
        {"a word, not an expression", "Znam ten wyraz.", {"this word"}, {"expression"}},
        {"having, not owning", "On posiada dom.", {"has a house"}, {"owns"}},
        {"noticed, not noted", "Zauważyłem błąd.", {"noticed"}, {"noted"}},
        {"a doctor examines, not tests", "Lekarz zbadał pacjenta.", {"examined"}, {"tested"}},
        {"survive, not endure", "Niewiele zwierząt przetrwało zimę.", {"survived"}, {"endured"}},
        {"a curse, not an excommunication", "Rzucił na nią klątwę.", {"curse"}, {"excommunication"}},
        {"harm, not be bad, and smoking, not burning", "Palenie szkodzi zdrowiu.", {"moking harms"},
         {"is bad", "burning"}},
        {"smoking given up", "Rzuciłem palenie.", {"quit smoking"}, {"threw"}},
        {"in someone's presence", "Zrobił to w obecności świadków.", {"in the presence of witnesses"},
         {"presences"}},
        {"once, not one time", "Byłem tam jeden raz.", {"once"}, {"one time"}},
        {"the contrary, not a hand", "Wręcz przeciwnie.", {"On the contrary"}, {"Hand"}},
        {"swallowed, not sobbed", "Połknął tabletkę.", {"swallowed"}, {"sobbed"}},
        {"regardless of", "Bez względu na pogodę pójdziemy.", {"Regardless of"}, {"reason"}},
        {"in accordance with", "Zgodnie z prawem musisz zapłacić.", {"In accordance with"}, {"unanimously"}},
        {"remembered, not resembled", "Przypomniałem sobie jego imię.", {"remembered"}, {"resembled"}},
        {"joined, not added", "Dołączył do drużyny.", {"joined"}, {"added"}},
        {"forbidden, not banned", "To jest zabronione.", {"forbidden"}, {"banned"}},
        {"moved, not introduced", "Przeniósł się do Krakowa.", {"moved to"}, {"introduced"}},
        {"hidden, not concealed", "Ukrył pieniądze.", {"hid"}, {"concealed"}},
        {"going to school, not walking", "Czy chodzisz do szkoły w sobotę?", {"go to school"}, {"walk"}},
        {"refuse, not say a prayer", "Odmówił pomocy.", {"refused"}, {"rebuff", "said"}},
        {"with the help of, not behind help", "Otworzył drzwi za pomocą klucza.", {"with the help of"},
         {"behind"}},
        {"overwrite, not write", "Ta opcja nadpisuje ustawienia.", {"overwrites"}, {}},
        {"a link, not a footnote", "Kliknij odnośnik.", {"link"}, {"footnote"}},
        {"a fee charged, not levied", "Bank pobiera wysoką opłatę.", {"charges a high fee"}, {"levies"}},
        {"a factor, not a modulus", "Ten współczynnik jest wysoki.", {"factor"}, {"modulus"}},
        {"forced, not extorted", "Policja wymusiła zatrzymanie.", {"forced"}, {"extorted"}},
        {"copies, not threescore", "Zrób kopie wszystkich dokumentów.", {"copies"}, {"score"}},
        {"glasses in the genitive, not eyepieces", "Nie mogę znaleźć okularów.", {"glasses"}, {"eyepieces"}},
        {"restored, not brought back", "Ustawienia zostały przywrócone.", {"restored"}, {"brought back"}},
        {"unavailable, not inaccessible", "Ta funkcja jest niedostępna.", {"unavailable"}, {"inaccessible"}},
        {"a computer hangs, not suspends", "Mój komputer się zawiesił.", {"hung"}, {"suspended"}},
        {"started again is restarted", "Uruchom ponownie komputer.", {"Restart"}, {"again"}},
        {"reject, not rebuff", "Odrzuć zmiany.", {"Reject changes"}, {"Rebuff"}},
        {"loading, not a charge", "Trwa ładowanie danych.", {"Loading"}, {"charge"}},
        {"an existing file, not an existent one", "Zastąp istniejący plik.", {"existing file"}, {"existent"}},
    });
}

} // namespace
