// English words whose neighbours rule out a reading before tagging: "the
// mine" is the noun, not the pronoun; "is known" is the adjective (znany),
// not the passive of "know" (wiedzieć).
#pragma once
#include <vector>

class CParseTree;

namespace eng_readings {

// Drops, where the words before rule them out, the pronoun readings of an
// independent possessive after an article or a determiner ("the mine") and
// the verb readings of a participle that the lexicon also holds as an
// adjective of its own sense after a form of "be" ("is known", "was well
// known"). A word keeps at least one reading.
void ChooseReadingsByNeighbours(std::vector<CParseTree*>& nodes);

}  // namespace eng_readings
