// Foreign names that the Polish lexicon does not know, declined in Polish.
#pragma once

#include <string>
#include <vector>

class CParseTree;

// The base form of an unknown capitalised word read as a foreign name in a
// case that its Polish ending marks ("Romneyowi", "Velociraptorem",
// "Felipego", "Obamą", "Kennedy'ego"), and the cases the ending may mark.
// An ending that also ends many base forms ("-a" of "Stanforda" and
// "Nevada", "-u", "-ie") counts only where the word before asks for such a
// case: a preposition that governs it, a noun before a genitive or a verb
// before an object. `before` tells what the word before is. An empty base
// means the word keeps its form.
struct PolForeignNameForm {
    std::string base;
    std::vector<int> cases;  // ID_F_GEN and the like
    bool feminine = false;
};
enum class PolNameContext { None, Noun, Verb, Preposition };
PolForeignNameForm PolForeignNameBase(const std::string& word, PolNameContext before,
                                      const std::vector<int>& prepositionCases);

// Gives each unknown capitalised word of the sentence that declines as a
// foreign name its base form as text and a name reading with the cases of
// its ending (those the preposition before it governs where it has one), so
// that the English text shows "Romney" and the parse can place it by its
// case. A word that English knows as a name as it stands keeps its form, and
// so does a word written in capitals. A family name after a given name takes
// the given name's case; a name in -a after a noun in the nominative and
// before a verb is the subject the noun names ("prezydent Obama wygrał").
// A run of capitalised words that the lexicon knows only as names or not at
// all, all ending in "-u" ("Machu Picchu"), is one name kept as written.
void ReadPolishForeignNames(std::vector<CParseTree*>& nodes);
