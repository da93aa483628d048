// Polish imperatives that the word before rules out.
#pragma once

#include <vector>

class CParseTree;

// A Polish imperative never follows a preposition, a determiner or an
// adjective: after a word read as one of those and never as a verb ("w ten
// sposób", "dobry sposób"), a word that is also something else loses its
// readings as the imperative of a full verb ("sposób" of "sposobić"). The
// auxiliary keeps them.
void DropPolishImperativesAfterModifiers(std::vector<CParseTree*>& nodes);
