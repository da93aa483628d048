// English prepositions of two words that the grammar reads as a modifier and
// a preposition ("thanks to"): one Polish preposition translates both.
#pragma once

class CEngPolTransfer;
class CParseTree;

namespace TwoWordPreposition {

// On an English prepositional phrase before its transfer: the preposition
// of a listed pair takes the pair's Polish preposition, and the word before
// it goes. Nothing for other phrases.
void Apply(CEngPolTransfer& transfer, CParseTree* node);

}  // namespace TwoWordPreposition
