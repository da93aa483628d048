// Polish imperatives that the words around them rule out.
#pragma once

#include <vector>

class CParseTree;

// A Polish imperative never follows a preposition, a determiner or an
// adjective: after a word read as one of those and never as a verb ("w ten
// sposób", "dobry sposób"), a word that is also something else loses its
// readings as the imperative of a full verb ("sposób" of "sposobić"). The
// auxiliary keeps them.
void DropPolishImperativesAfterModifiers(std::vector<CParseTree*>& nodes);

// A noun is what a relative clause after a comma speaks of: a word read as
// a noun and as an imperative before a comma and a form of "który" that
// agrees with the noun ("Broń, którą miał, zawiodła": the weapon) loses its
// readings as the imperative of a full verb.
void DropPolishImperativesBeforeRelatives(std::vector<CParseTree*>& nodes);
