// The list of other translations of a word with their inflected forms, as the
// word-change menu reads it.
#pragma once
#include <string>

namespace Edition31 {
class CTranslatorBase;
}

// The alternatives block for sourceWord: the lower-cased word, then for every
// translation of its readings (phrases and meaning index 0 left out) "+" and
// the translation's text followed by its code, and its forms as "-" entries
// with theirs, each string ended by a zero byte, and one more zero at the end.
// Fewer than two translations give "brak propozycji" and two zeros; an empty
// source word gives an empty block. Codes are five digits of form number and
// seven of lexeme index.
std::string BuildWordAlternatives(Edition31::CTranslatorBase& translator, const std::string& pageWord,
                                  const std::string& sourceWord);
