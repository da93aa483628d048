// The feminine of a Polish person noun, used where the English text says the
// person is a woman ("She is a teacher" -> "Ona jest nauczycielką").
#pragma once

#include <string>

class CParseTree;

namespace EngPolFeminine {

// The lemma (code page 1250) of the feminine noun made from a masculine
// person noun's lemma ("nauczyciel" -> "nauczycielka", "lekarz" ->
// "lekarka", "prawnik" -> "prawniczka"), checked against the Polish lexicon:
// empty when the lexicon has no feminine noun of that spelling.
std::string FeminineOf(const std::string& lemma);

// In a transferred clause whose subject is a woman (a feminine pronoun or
// person noun in the singular), the masculine person noun after "be" or
// "become" takes its feminine.
void ApplyToClause(CParseTree* clause);

} // namespace EngPolFeminine
