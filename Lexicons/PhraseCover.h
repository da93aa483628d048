// Which words of a row stand in a stored phrase of several words, for the
// steps before the phrase stages that would otherwise change those words.
#pragma once
#include "PhraseMatch.h"

#include <vector>

// One flag per word of the row: true where a translatable phrase of the
// source module's database (found by the lexemes of the words' readings,
// "Dead Sea", "New York") of two or more words covers the word. All false
// without a phrase database.
std::vector<bool> WordsInStoredPhrases(const CPhraseRow& row);
