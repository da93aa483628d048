// The English translation of a Polish noun, adjective or verb chosen by the words
// around it, from English lemmas seen near each other in English text
// (PolEng/WordAssociations.txt).
#pragma once

#include <vector>

class CBilingualDictionary;
class CParseTree;

namespace PolEngNeighbourChoice {

// The English lexeme the neighbours clearly prefer to the dictionary's
// first translation ("wina" beside "butelka": wine, not guilt); 0 to keep it.
int Choose(CParseTree* word, CBilingualDictionary& dictionary);

// Before parsing: a word read only as forms of two nouns ("wina": of "wino"
// and of "wina") keeps only the readings of the other lexeme when the words
// beside it clearly prefer its English translations to those of its first
// reading ("lampka wina": wine). A noun before counts only for a lexeme
// with a genitive form, an adjective before only for one it agrees with,
// and a neighbour derived from a candidate ("professional") not at all.
void ChooseNounReadings(std::vector<CParseTree*>& words, CBilingualDictionary& dictionary);

}  // namespace PolEngNeighbourChoice
