// CPolPossessiveReadings: which reading the pre-parse gives "jej", "jego" and
// "ich", each both a possessive determiner and a form of a personal pronoun,
// and nouns of time that are adverbs too ("rano").
#pragma once

#include <cstddef>
#include <vector>

class CParseTree;

class CPolPossessiveReadings {
public:
    // Puts the personal pronoun reading of "jej", "jego" or "ich" first where
    // it is no possessive: before no word it could determine ("widziałem ich
    // wczoraj", "spotkałem ich w parku"), and "jej" as the dative between a
    // verb of giving or telling and its object in the accusative when the
    // clause has no other dative ("dałem jej prezent": I gave her a
    // present). Only the order of readings changes.
    static void ChooseReadings(const std::vector<CParseTree*>& words);
    // Whether words[i] is such a word that is the personal pronoun there.
    static bool IsPersonal(const std::vector<CParseTree*>& words, size_t i);
    // Puts the adverb reading first of a noun of time that is an adverb too
    // ("rano", "wczoraj") beside a verb of the first or second person, whose
    // subject it cannot be ("rano piję kawę": I drink coffee in the
    // morning). Only the order of readings changes.
    static void PreferTimeAdverbs(const std::vector<CParseTree*>& words);
};
