// Polish nouns of one spelling told apart by the adjective before them.
#pragma once

#include <vector>

class CParseTree;
class CSyntForm;

// Whether some form of the noun reading has the case, number and gender of
// some form of the adjective or determiner reading.
bool PolishFormsAgree(const CSyntForm* adjective, const CSyntForm* noun);

// A spelling shared by the forms of two nouns ("porze" of "pora" and of
// "por") is the noun whose case, number and gender the adjective or
// determiner before it agrees with ("o późnej porze", "tej porze"):
// the noun readings of the lexemes no form of the adjective agrees with go,
// when some lexeme agrees. A word before that can be anything but an
// adjective or determiner decides nothing.
void PreferPolishNounsAgreeingWithTheirAdjective(std::vector<CParseTree*>& nodes);

