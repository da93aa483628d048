// Polish adverbs of a comparative form that are words of their own.
#pragma once

#include <vector>

class CParseTree;

// "więcej" and "bardziej" are the comparatives of "dużo" and "bardzo", and
// the lexicon also keeps them as adverbs of their own, translated "more"
// (the English comparatives of "a lot" and "very" are no words). A word
// with an adverb reading whose lemma is the word itself loses its readings
// as a grade of other adverbs.
void PreferPolishAdverbsOfTheirOwn(std::vector<CParseTree*>& nodes);
