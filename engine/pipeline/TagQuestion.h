// Tests for the words of an English tag question (", isn't it ?") and the
// builder of the Polish word node that renders one.
#pragma once

#include <vector>

class CParseTree;

// Code of a word class: VERB 1, ADJ 2, ADV 3, PREP 6, CONJ 7, PART 8, any
// other category 0 (exact ids, no is-a test).
int GetWordClassCode(int category);

// second := words[i + 2] and third := words[i + 3] where those exist (the
// references otherwise keep what they held); then second, and after it third,
// is cleared unless its text begins with a capital letter.
void PickCapitalisedFollowers(const std::vector<CParseTree*>& words, CParseTree*& second, CParseTree*& third,
                              int i);

// Each test keeps the node when it fits and clears the reference otherwise.
// Text ",".
void KeepIfComma(CParseTree*& node);
// Text "not".
void KeepIfNot(CParseTree*& node);
// Some reading (any, not only the current one) has the category PER-PRON.
void KeepIfPersonalPronoun(CParseTree*& node);
// Text "?".
void KeepIfQuestionMark(CParseTree*& node);

// Code of an auxiliary's text (case-sensitive): do 1, did 2, was 3, has 4,
// will 5, could 6, are 7, were 8, have 9, is 8. Any other text clears the
// reference and gives 0.
int GetAuxiliaryCode(CParseTree*& node);

// A new NOUN node with the text " nieprawdaż ?", singular first person, that
// carries a marker property keeping it from being cut out.
void MakeTagQuestionNode(CParseTree*& node);
