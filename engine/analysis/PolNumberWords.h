// Polish numbers written in digits and the words beside them: adjectives
// written as a number, a hyphen and an adjective of measure ("28-letni",
// "10-osobowa", "3-dniowy"), which English writes as the number and its unit
// ("28-year-old", "10-person", "3-day"), and the hour before a clock time.
#pragma once

#include <string>
#include <vector>

class CParseTree;

// Joins digits, "-" and an adjective of the measure table written without
// spaces into one word: the adjective's node, with its readings of that
// adjective only and the text "28-letni". Other words are left alone.
void JoinPolishNumberCompounds(std::vector<CParseTree*>& nodes);

// The English of a word JoinPolishNumberCompounds made ("28-letni":
// "28-year-old"); empty for any other word.
std::string PolishNumberCompoundEnglish(const CParseTree* node);

// "godz." or a form of "godzina" right before a clock time ("około godz.
// 11:30", "po godzinie 11:00"): the time says it alone, as English does
// ("around 11:30", "after 11:00"); the word goes.
void DropPolishHourBeforeTime(std::vector<CParseTree*>& nodes);

// "11:30", "9.15": hours and minutes.
bool IsPolishClockTime(const std::string& text);

// "lat" is the genitive plural of "rok" (years) far more often than of
// "lato" (summers): its readings of "lato" go while those of "rok" stay.
void ReadPolishLatAsYears(std::vector<CParseTree*>& nodes);
