// Polish abbreviations of dates read as the words they stand for, and the
// full stop of an abbreviation that ends a sentence.
#pragma once

#include <vector>

class CAbstractTagger;
class CParseTree;

// After a year ("1990 r.") the abbreviation "r." takes the readings of
// "roku", and after a Roman numeral ("XX w.", "XIX wieku") "w." and "wieku"
// take those of the century abbreviation, so that the rules of the spelt-out
// date apply to both. The text of each changed node stays as written. Does
// nothing without a tagger.
void ReadPolishDateWords(CAbstractTagger* tagger, std::vector<CParseTree*>& nodes);

// An abbreviation at the end of the sentence ("5 km.", "itd.") lends its
// full stop to the sentence: the stop becomes a word of its own after it.
void SplitPolishFinalAbbreviationStop(std::vector<CParseTree*>& nodes);
