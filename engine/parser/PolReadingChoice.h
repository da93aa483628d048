// CPolReadingChoice: the readings the Polish parser tries first: the
// reflexive "się" bound to its verb, preferences between readings that the
// lexicon lists in no useful order, and the search for readings that let the
// grammar join the whole sentence.
#pragma once

#include <functional>
#include <vector>

class CParseTree;

class CPolReadingChoice {
public:
    // The reflexive particle "się" that stands within two words of a verb
    // leaves the sentence: the verb takes it over (its reflexive reading
    // first when it has one, REFL = F-REFL-Y on every reading). The vector
    // loses the node, which is deleted. The impersonal "się" ("mówi się, że
    // ...": a verb of a short list in the third person singular, no noun in
    // its clause) stays as a particle beside the verb, which loses its
    // reflexive readings.
    static void BindReflexive(std::vector<CParseTree*>& words);

    // The conditional auxiliary standing apart ("co byś zrobił", "Tom by
    // tego nie zrobił", "ja bym tak nie powiedział") leaves the sentence:
    // the past form of the verb after it (within a few words, in the same
    // number) becomes the conditional of the auxiliary's person, as the
    // one word "zrobiłbyś" is. The vector loses the node, which is deleted.
    static void BindConditional(std::vector<CParseTree*>& words);

    // "Powinienem był to zrobić": the past form of "być" right after a form
    // of "powinien" leaves the sentence; the modal's readings take the past
    // tense ("I should have done it").
    static void BindPastOfShould(std::vector<CParseTree*>& words);

    // Moves to the front the reading a word most likely has where the
    // lexicon's order says nothing: a personal pronoun before an adjective
    // of the same form, an adjective before the noun made from it, a
    // preposition before an interjection when a word that can follow a
    // preposition comes next (only with prepositions set: the context rules
    // choose prepositions themselves). Deletes no reading.
    static void PreferReadings(const std::vector<CParseTree*>& words, bool prepositions = true);

    // A word whose first reading the dictionary does not translate takes
    // first the next reading it does translate ("coś" the pronoun, not the
    // particle). Names are left alone: they need no translation.
    static void PreferTranslatedReadings(const std::vector<CParseTree*>& words);

    // "świeży" is also a form of the verb "świeżyć", "spała" a noun: a
    // content reading (a common noun, an adverb, a full verb)
    // that the dictionary does not translate goes when another reading of
    // the word is translated, since it would come out in Polish. (After the
    // phrases are read: a word of a phrase needs no translation of its own.)
    static void DropUntranslatedReadings(const std::vector<CParseTree*>& words);

    // Names: a capitalised word inside the sentence that the lexicon knows
    // only as a common noun the dictionary does not translate ("Dilokrita",
    // "Fonesca") is a name: its noun readings become name readings. The
    // name readings of every word keep only their singular forms when they
    // have some ("w Krakowie", "z Sewilli": not plurals).
    static void ReadNames(const std::vector<CParseTree*>& words);

    // "Dokoła rosły drzewa", "obok stał dom": a word that is a preposition
    // or an adverb is the adverb when the word after it can be a verb and
    // has no reading in a case the preposition governs: its preposition
    // readings go, and the verb after it keeps its own.
    static void ReadAdverbNotPreposition(const std::vector<CParseTree*>& words);

    // "Podczas I wojny światowej", "w V wieku": a Roman numeral of one
    // letter inside the sentence before a word in lower case that can be a
    // noun or an adjective counts it: its only reading is the cardinal
    // number, as the numerals of several letters have ("I" is no
    // conjunction there, which is written in lower case).
    static void ReadRomanNumerals(const std::vector<CParseTree*>& words);

    // "w czasie wojny", "na początku roku": a preposition of several words
    // that ends in its noun (a phrase tree of category PREP) governs the
    // genitive, as that noun's own modifier would be. The noun phrase after
    // it (adjectives, determiners and its noun) keeps only its genitive
    // forms where a reading has some, and a reading with a genitive goes
    // first; "wojny" is then the war, not wars.
    static void KeepGenitiveAfterPhrasePreposition(const std::vector<CParseTree*>& words);

    // "To książka.", "To bardzo ładny dom.": a sentence that opens with
    // "to" and has no verb gets the copula "jest" after it (a new node
    // without text, which the vector then owns), "to" its pronoun reading
    // first: "this is a book".
    static void InsertCopulaAfterTo(std::vector<CParseTree*>& words);

    // In a sentence without a verb, "to" between a noun and a noun phrase is
    // the copula ("androidy to roboty": androids are robots): the word takes
    // the readings of "jest", or of "są" after a plural noun.
    static void ReadToAsCopula(std::vector<CParseTree*>& words);

    // A parse of copies of the words, scored: 0 for one clause tree, else
    // the number of fragments (one for a single node that is no clause).
    using TrialParse = std::function<int(const std::vector<CParseTree*>&)>;

    // Tries, word by word, the other readings of the ambiguous words, one
    // word at a time and then from the best choice once more, and leaves the
    // readings of the best parse found at the front. At most maxTrials
    // parses; the order stays when no other reading parses better. Returns
    // the number (0 for the first) of the trial whose readings were left at
    // the front, so that the caller may keep that trial's tree.
    static int ChooseReadings(const std::vector<CParseTree*>& words, const TrialParse& trial, int maxTrials);

    // The score of a parse result: see TrialParse.
    static int ScoreParse(int code, const CParseTree* tree);
};
