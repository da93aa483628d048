// Age and duration adjectives written with a number ("28-year-old",
// "five-week-old"): Polish says "28-letni", "pięciotygodniowy", which the
// lexicon cannot hold for every number. The transfer keeps the Polish stem
// on an adjective leaf; the generator writes the ending the agreement chose.
#pragma once

#include <string>

class CParseTree;

namespace EngPolAge {

// The Polish stem (UTF-8, without its ending: "28-letn", "pięciotygodniow")
// of an English "N-unit-old" word; empty when the word is none.
std::string PolishStem(const std::string& english);

// The stem with the adjective ending of the case, number and gender (the
// attribute ids of the Polish module); a stem in "letn" takes the soft
// endings ("-i", "-iego"), any other the hard ones ("-y", "-ego").
std::string Inflect(const std::string& stem, int caseValue, int number, int gender);

// Turns an English leaf spelled "N-unit-old" into a Polish adjective that
// agrees like any other and keeps the stem as its text; false when the leaf
// is no such word (it is then left as it was).
bool TransferAgeAdjective(CParseTree* leaf);

// Turns the unit noun of an English measure before a noun ("a 99 year
// lease", "a two hour meeting": the number, then the unit) into the Polish
// adjective of that length ("99-letnia", "dwugodzinne"), as above; false
// when the number or the unit is none the adjectives know.
bool TransferMeasureAdjective(CParseTree* unit, const std::string& number);

// Writes the inflected word of such a leaf as its text, after the agreement
// (the leaf becomes a literal word); false for any other leaf.
bool SpellAgeAdjective(CParseTree* leaf);

} // namespace EngPolAge
