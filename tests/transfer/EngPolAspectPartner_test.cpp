// Tests of the perfective partner found from an imperfective verb's ending.
#include "EngPolAspectPartner.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Perfective verbs of a small lexicon; the ending rules must pick these and
// nothing else.
const std::set<std::string> kPerfectives = {
    "odwiedzić", "zatrzymać", "użyć", "używić", "wydać", "opuścić", "zaprosić", "zgodzić", "wrócić",
    "zamówić", "zastanowić", "wyciągnąć", "spaść", "przynieść", "otworzyć", "wybrać", "zebrać",
    "umrzeć", "przyjąć", "zacząć", "wyjść", "wejść", "przyjechać", "ułożyć", "zmienić", "zabić", "zbrać", "dobrać", "minąć", "uspokoić", "pomóc", "wymóc", "spotkać", "zamknąć",
    "rozwinąć", "rozwić", "przerwać", "przeryć", "ukryć", "zniknąć", "wygrać",
    "zniszczyć", "zbudować", "zorganizować", "umyć", "zmyć", "zagrać", "zgrać", "zpisać", "zbyć", "wybuchnąć",
    "zamarznąć", "zamarzyć", "posprzątać", "wzrosnąć", "zrosnąć",
    "pozwolić", "zwalić", "wesprzeć", "wystąpić", "usunąć", "usuć",
    "spowodować", "zapowodować", "zaakceptować", "opublikować", "spasować",
};

// Stands in for the lexicon in both tests. The match is exact, so a candidate that the rules build
// wrongly by one letter counts as no verb.
bool IsPerfective(const std::string& lemma) { return kPerfectives.count(lemma) != 0; }

// PerfectiveByEnding swaps the ending for a perfective one and asks the lexicon whether the result
// is a verb. Several rules can fit one lemma, so their order is tested too: the small lexicon also
// holds the wrong results. For "używać" both "użyć" and "używić" are listed, and the row passes
// only if the -ywać rule is tried before the plain -ać to -ić. "rozwijać" does the same with
// "rozwinąć" and "rozwić".
TEST(AspectPartner, PerfectiveFromTheImperfectiveEnding) {
    const struct {
        const char* name;
        const char* imperfective;
        const char* perfective;  // "" for none
    } rows[] = {
        {"plain -ać to -ić", "odwiedzać", "odwiedzić"},
        {"-ywać to -ać", "zatrzymywać", "zatrzymać"},
        {"-ywać to -yć where -ać is no verb, before the plain rule", "używać", "użyć"},
        {"-awać to -ać", "wydawać", "wydać"},
        {"-szczać to -ścić", "opuszczać", "opuścić"},
        {"a becomes o before -sić", "zapraszać", "zaprosić"},
        {"a becomes o before -dzić", "zgadzać", "zgodzić"},
        {"a becomes ó before -cić", "wracać", "wrócić"},
        {"-awiać to -ówić", "zamawiać", "zamówić"},
        {"-awiać to -owić", "zastanawiać", "zastanowić"},
        {"-ągać to -ągnąć", "wyciągać", "wyciągnąć"},
        {"-adać to -aść", "spadać", "spaść"},
        {"-nosić to -nieść", "przynosić", "przynieść"},
        {"otwierać", "otwierać", "otworzyć"},
        {"-bierać to -brać", "wybierać", "wybrać"},
        {"-bierać to -ebrać before -brać", "zbierać", "zebrać"},
        {"-bierać to -brać where -ebrać is no verb", "dobierać", "dobrać"},
        {"-mierać to -mrzeć", "umierać", "umrzeć"},
        {"-jmować to -jąć", "przyjmować", "przyjąć"},
        {"-ynać to -ąć", "zaczynać", "zacząć"},
        {"-chodzić to -jść", "wychodzić", "wyjść"},
        {"-chodzić to -ejść", "wchodzić", "wejść"},
        {"-jeżdżać to -jechać", "przyjeżdżać", "przyjechać"},
        {"-kładać to -łożyć", "układać", "ułożyć"},
        {"-iać to -ić", "zmieniać", "zmienić"},
        {"-ijać to -ić", "zabijać", "zabić"},
        {"-wijać to -winąć before -ijać", "rozwijać", "rozwinąć"},
        {"-rywać to -rwać before -ywać", "przerywać", "przerwać"},
        {"-krywać keeps its kr", "ukrywać", "ukryć"},
        {"-ywać to -ać when no -rwać verb exists", "wygrywać", "wygrać"},
        {"-ikać to -iknąć", "znikać", "zniknąć"},
        {"-chać to -chnąć", "wybuchać", "wybuchnąć"},
        {"-ykać to -knąć", "zamykać", "zamknąć"},
        {"-ykać to -kać where -knąć is no verb", "spotykać", "spotkać"},
        {"-ijać to -inąć where -ić is no verb", "mijać", "minąć"},
        {"-ajać to -oić", "uspokajać", "uspokoić"},
        {"pomagać to pomóc", "pomagać", "pomóc"},
        {"-marzać to -marznąć, not the -yć of another verb", "zamarzać", "zamarznąć"},
        {"-alać to -olić", "pozwalać", "pozwolić"},
        {"-alać keeps its a where that makes a verb", "zwalać", "zwalić"},
        {"-spierać to -esprzeć", "wspierać", "wesprzeć"},
        {"-ępować to -ąpić", "występować", "wystąpić"},
        {"-suwać to -sunąć before -uwać", "usuwać", "usunąć"},
        {"wymagać has no partner by its ending", "wymagać", ""},
        {"no candidate is a verb", "czytać", ""},
        {"no known ending", "widzieć", ""},
        {"the ending alone is no verb", "ać", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The predicate lets a rule fail and the next one try. For "dobierać" the -ebrać form
        // would be "doebrać", which the lexicon lacks, so the answer is "dobrać"; for "zbierać"
        // both "zebrać" and "zbrać" are there, and the first must win.
        EXPECT_EQ(EngPolAspect::PerfectiveByEnding(row.imperfective, IsPerfective), row.perfective);
    }
}

// PerfectiveByPrefix puts a prefix before the unchanged lemma. A verb of its own table is settled
// there, even if the lexicon would accept a z- form: "myć" gives "umyć" although "zmyć" is listed,
// and "grać" gives nothing although "zgrać" is. Likewise "zpisać" and "spasować" are listed to
// show that the sound and length conditions refuse them, not the lexicon. Keep such entries when
// the lexicon is edited, or these rows would pass for the wrong reason.
TEST(AspectPartner, PerfectiveFromThePlainPrefix) {
    const struct {
        const char* name;
        const char* imperfective;
        const char* perfective;  // "" for none
    } rows[] = {
        {"z- before a voiced consonant", "niszczyć", "zniszczyć"},
        {"z- before b", "budować", "zbudować"},
        {"z- before a vowel", "organizować", "zorganizować"},
        {"a verb of the table takes its own prefix, not z-", "myć", "umyć"},
        {"a verb of the table with no safe prefix", "grać", ""},
        {"a verb of the table that looks prefixed", "sprzątać", "posprzątać"},
        {"a verb of the table whose prefix is not z-", "rosnąć", "wzrosnąć"},
        {"być has no perfective of z-", "być", ""},
        {"no z- before a voiceless consonant", "pisać", ""},
        {"a prefixed verb takes no second prefix", "wygrać", ""},
        {"z- that makes no verb of the lexicon", "jechać", ""},
        {"too short a lemma", "ać", ""},
        {"s- for a long loan verb, before za- and over a look-alike prefix", "powodować", "spowodować"},
        {"za- for a long loan verb without a z- verb", "akceptować", "zaakceptować"},
        {"the only o- or wy- verb of a long loan verb", "publikować", "opublikować"},
        {"a verb in -ować of three syllables takes no s-", "pasować", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The lexicon decides between prefixes for long loan verbs. "powodować" has both
        // "spowodować" and "zapowodować" listed, so s- must come first; "akceptować" has no listed
        // form but "zaakceptować".
        EXPECT_EQ(EngPolAspect::PerfectiveByPrefix(row.imperfective, IsPerfective), row.perfective);
    }
}

} // namespace
