// English numbers of several words ("three hundred", "twenty-five", "two
// million", "2.3 million") read as one cardinal, and their Polish words.
#pragma once
#include "CString.h"

#include <cstdint>
#include <string>
#include <vector>

class CParseTree;

namespace eng_numbers {

// The value of one English number word ("seven": 7, "twenty": 20,
// "hundred": 100, "million": 1000000; "twenty-five": 25), -1 for any other
// word. Case does not matter.
long long WordValue(const std::string& word);

// The value of a run of number words as English writes them ("three hundred
// and fifty", "two million five hundred thousand"), -1 when the words do not
// make one number ("five six", "hundred hundred").
long long RunValue(const std::vector<std::string>& words);

// Polish words of 0 < value < 10^12, nominative ("trzysta pięćdziesiąt",
// "dwa miliony", "tysiąc"), in code page 1250; empty for another value.
CString PolishWords(long long value);

// The Polish form of "thousand", "million" or "billion" counted by a number
// written in digits ("340": milionów, "2": miliony, "1": milion, "2.3":
// miliona), in code page 1250; empty for another multiplier or count.
CString PolishMultiplier(const std::string& count, long long multiplier);

// The Polish words of a number that ReadNumberWords merged ("three
// hundred": trzysta, "2.3 million": 2,3 miliona), in code page 1250; empty
// for any other text.
CString PolishNumberText(const std::string& english);

// Merges each number of several words in the row into its first node: one
// cardinal reading without a lexeme, the words joined by blanks, marked to be
// written as Polish words (ID_NUMBER_TO_WORD with its value, or 0 where the
// value is no int). A single number word keeps its readings (its lexeme
// inflects it); "one" alone, a run that makes no number and a count of
// 10^12 or more are left alone.
void ReadNumberWords(std::vector<CParseTree*>& nodes);

}  // namespace eng_numbers
