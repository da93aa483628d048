// Polish words whose readings a negation or a spelling shared with a noun
// form makes doubtful: participles written with "nie-", and uninflected
// words spelt as a rare case form of a noun.
#pragma once

#include <vector>

class CAbstractTagger;
class CParseTree;

// "niedokończoną", "niedoceniony": a passive or active participle with
// "nie-" (a reading with NEG = F-NEG-Y). When the word is also an adjective
// of its own written with "nie-" that the dictionary translates
// ("niedokończony": unfinished), the negated participle readings go. When
// it is not, the word splits into the negation "nie" and the participle
// without it, so that the English says "not appreciated" rather than the
// participle's opposite. Words without such readings are left alone.
void ReadPolishNegatedParticiples(CAbstractTagger* tagger, std::vector<CParseTree*>& nodes);

// "prawie" (almost) is also the locative of "prawo", "razem" (together)
// the instrumental of "raz": a word with an adverb, particle or conjunction
// reading whose lemma is the word itself loses its noun readings that are
// only instrumentals, locatives or vocatives, unless the word before can
// hold that noun: a preposition, or a modifier in its case ("tym razem",
// "w tym prawie").
void PreferPolishUninflectedWords(std::vector<CParseTree*>& nodes);
