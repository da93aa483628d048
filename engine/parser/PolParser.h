// CPolParser: the parser of Polish source text: the engine's parse with the
// Polish filter files and a pre-parse step that narrows the words' readings.
#pragma once
#include "CString.h"
#include "ParserEngine.h"
#include "PolPreParseReadings.h"
#include "WinTypes.h"

#include <vector>

class CParseTree;

// The reading operations (KeepReadingsOfCategory, HasReadingWithValue, ...)
// come from CPolPreParseReadings, which the word rules share.
class CPolParser : public CParserEngine, public CPolPreParseReadings {
public:
    // A fixed Polish lexeme id (numbered by the lexicon) and a module
    // category the steps test.
    static constexpr int kLex07 = 0x10200007;
    static constexpr int kConjPod = 0x10100003;

    // The engine with four alternative levels.
    CPolParser();
    ~CPolParser() override;

    // Loads the lexeme filter from "PolRed.alt" and the word-category filter
    // from "PolRedId.alt" in the folder, then returns the engine's Load.
    // Missing files leave the filters empty.
    BOOL Load(const CString& dataFolder) override;

    // The engine's filters, then the Polish rules: the exclamation verb, the
    // word rules on each ambiguous word (seeing its own text lower-cased),
    // the context passes over neighbours, the conditional clitic moved next
    // to its verb, one double-noun decision, and the reflexive "się" bound
    // to its verb (CPolReadingChoice::BindReflexive). The words may be reordered
    // and the copula node may be inserted (the vector then owns it). TRUE when
    // the double-noun step deleted a reading.
    BOOL PreParse(std::vector<CParseTree*>& words) override;

    // The engine's parse, after the preferred readings have been put first
    // (CPolReadingChoice::PreferReadings) and other readings of the
    // ambiguous words have been tried on copies when the first readings leave the sentence in
    // fragments (CPolReadingChoice::ChooseReadings). The words keep the
    // readings of the best trial at the front.
    int Parse(const std::vector<CParseTree*>& words, CParseTree*& result, int mode) override;
    // The most trial parses of one sentence.
    static constexpr int kMaxReadingTrials = 80;

    // A parse entry with the Polish feature strategy, the future tense of
    // "będę" set before the parse and the cases of subjects and objects
    // narrowed after it. Same codes as Parse (mode 0).
    virtual int ParseWithCaseFixes(std::vector<CParseTree*>& words, CParseTree*& tree);

    // In a sentence ending with "!", the opening word (the second one when the
    // first has the lexeme kLex07) keeps its verb readings. TRUE when it
    // had a verb reading.
    static bool FixExclamationVerb(std::vector<CParseTree*>& words);
    // The first word with two NOUN0 readings loses one of its first two: the
    // one that does not agree with an adjective or determiner before it, else
    // the one whose number the next verb does not share. TRUE when a reading
    // was deleted (at most one per call).
    static bool ResolveDoubleNounReadings(std::vector<CParseTree*>& words);

    // Narrows, recursively, the subject of a sentence to the nominative and
    // the sentence's number, and drops nominative objects (genitive ones
    // too outside negated verb phrases that are not verbal nouns).
    static void FixCases(CParseTree* node);
    // Gives, recursively, a noun phrase that determines a noun the genitive
    // and the noun phrase of a preposition a case the preposition takes,
    // where the head noun has such a reading (Parse does this last).
    static void FixDependentCases(CParseTree* node);
    // In the node's current reading, deletes the forms whose value of the key
    // differs from (equals) the value while more than one form remains, then
    // does the same down the PRED child. Values compare without the lock mark.
    static void KeepFormsWithValue(CParseTree* node, int key, int value);
    static void RemoveFormsWithValue(CParseTree* node, int key, int value);

private:
    // The passes of PreParse after the filters and the exclamation verb.
    static void ApplyWordRulesPass(std::vector<CParseTree*>& words);
    static void ContextPass(std::vector<CParseTree*>& words);
    static void CliticPass(std::vector<CParseTree*>& words);
    // In a question, a polite "pan"/"pani" right after its verb or "się"
    // goes before them, where the grammar finds a subject.
    static void PoliteSubjectBeforeVerb(std::vector<CParseTree*>& words);
};
