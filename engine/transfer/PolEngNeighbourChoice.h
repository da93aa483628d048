// The English translation of a Polish noun, adjective or verb chosen by the words
// around it, from English lemmas seen near each other in English text
// (PolEng/WordAssociations.txt).
#pragma once

class CBilingualDictionary;
class CParseTree;

namespace PolEngNeighbourChoice {

// The English lexeme the neighbours clearly prefer to the dictionary's
// first translation ("wina" beside "butelka": wine, not guilt); 0 to keep it.
int Choose(CParseTree* word, CBilingualDictionary& dictionary);

}  // namespace PolEngNeighbourChoice
