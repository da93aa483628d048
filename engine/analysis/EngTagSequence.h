// English tag choices that need more of the sentence than the context rules
// see: the main verb after a subject and a phrase between commas.
#pragma once
#include <vector>

class CTaggedWord;
class CTagClassMap;

namespace eng_tags {

// Runs after the model and the context rules over one sentence's words: a
// participle right after the comma that closes a phrase between commas after
// the subject becomes the past tense of that subject ("The album, recorded
// in 1975, sold well"), where it is a candidate, unless a finite verb follows
// it right behind a comma (a list of participles). Does nothing with a class
// map that lacks the English classes.
void FixLongRangeTags(std::vector<CTaggedWord*>& words, const CTagClassMap& map);

}  // namespace eng_tags
