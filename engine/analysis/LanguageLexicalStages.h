// CEngLexicalStage and CPolLexicalStage: the lexical stages of English and
// Polish, with their contractions files, repairs of unknown words and
// clean-ups.
#pragma once
#include "LexicalStage.h"

#include <string>
#include <unordered_set>

class CEngLexicalStage : public CLexicalStage {
public:
    // Tagger and lexicon of the English module of the current direction
    // (the source when it is English, else the target).
    CEngLexicalStage();
    CEngLexicalStage(CAbstractTagger* tagger, CLexicon* lexicon);
    ~CEngLexicalStage() override = default;

    // Reads <data folder of the English module>/EngContr.dat; false when no
    // side of the direction is English or the file cannot be read. The
    // corpus names of EngNames.txt beside it are read where it is there.
    bool Load(CString path) override;
    int AnalyseSentence(const std::vector<CSentenceToken>& tokens, std::vector<CParseTree*>& nodes) override;
    int SplitToken(std::vector<CParseTree*>& nodes, int index, bool atSentenceStart) override;

private:
    // An unknown hyphenated word whose pieces are all known words (or a known
    // one without a translation: known) becomes one adjective or noun carrying
    // the pieces' lexemes as a compound-word list, or one name.
    bool JoinHyphenCompound(std::vector<CParseTree*>& nodes, int index, bool atSentenceStart, bool known);
    // An unknown hyphenated word that is no such compound ("xdg-utils",
    // "state-of-the-art", "Toronto-based", "mid-1990s") as one noun kept as
    // written, numbered as its last piece; false for a dash of two hyphens,
    // a hyphen at either end or pieces without letters.
    bool KeepHyphenWordWhole(CParseTree* node);
    // An unknown "un" + past participle before a noun ("unpublished
    // books") reads as that participle with NEG locked on; false when the
    // rest is no participle.
    bool ReadNegatedParticiple(CParseTree* node);
    // A "non-" compound of two pieces read as the adjective written
    // together ("nonexistent"); false when there is none with a translation.
    bool ReadNonCompound(CParseTree* node, const std::vector<std::string>& pieces, bool atSentenceStart);
    // The full stop of an abbreviation that ends the sentence as a node.
    void SplitFinalStop(std::vector<CParseTree*>& nodes);
    // Scores and ranges of numbers as one noun.
    void ReadRanges(std::vector<CParseTree*>& nodes);
    // A modal before a pronoun at the start: no noun readings.
    void ReadFrontedModal(std::vector<CParseTree*>& nodes);
    // "it's" written for the possessive "its": after a preposition ("at
    // it's spring meeting") or before a noun and a verb ("it's sides will
    // bend"), the pronoun and the contracted verb become the one word "its".
    void ReadItsWithApostrophe(std::vector<CParseTree*>& nodes);
    // En and em dashes as dashes.
    void ReadDashes(std::vector<CParseTree*>& nodes);
    // "'s" after a pronoun is a verb, not the possessive ending.
    void ReadVerbEndings(std::vector<CParseTree*>& nodes);
    // Dollar amounts: the number, its multiplier and the noun "dollars".
    void ReadAmounts(std::vector<CParseTree*>& nodes);
    // Abbreviation tokens take the lexicon's readings of their word.
    void ReadAbbreviations(std::vector<CParseTree*>& nodes);
    // Units written short after a number: nouns kept as written.
    void ReadUnits(std::vector<CParseTree*>& nodes);
    // Dates: "May 5, 2020" as "5 May 2020"; the month of a day in the genitive.
    void ReadDates(std::vector<CParseTree*>& nodes);
    // An abbreviated month and an ordinal day beside each other read as the
    // month's name and the day's number.
    void SpellOutDateParts(std::vector<CParseTree*>& nodes);
    // Runs of capitalised words read as names.
    void ReadNameChains(std::vector<CParseTree*>& nodes);
    // A verb of pointing before a capitalised label ("Click Save"): the
    // verb, and the label kept as written.
    void ReadControlLabels(std::vector<CParseTree*>& nodes);
    // "Help Tom find the key": the opening verb and a bare infinitive.
    void ReadOrderBeforeName(std::vector<CParseTree*>& nodes);
    // Single capitalised words that the tagged corpus knows as names:
    // inside the sentence ("I met Baker"), and opening it before a finite
    // verb ("Trump said").
    void ReadCorpusNames(std::vector<CParseTree*>& nodes);
    // A capitalised noun before a number inside a sentence names a numbered
    // thing ("Room 101", "Gate 5"): it is the noun, not a verb.
    void ReadNumberedNouns(std::vector<CParseTree*>& nodes);
    // The possessive "'s"/"s'" and the "'d" endings.
    int SplitEnding(std::vector<CParseTree*>& nodes, int index, const std::string& word, bool atSentenceStart);

    // Capitalised words that the tagged corpus reads as names and seldom
    // writes in lower case (EngNames.txt).
    std::unordered_set<std::string> m_corpusNames;
};

class CPolLexicalStage : public CLexicalStage {
public:
    CPolLexicalStage();
    CPolLexicalStage(CAbstractTagger* tagger, CLexicon* lexicon);
    ~CPolLexicalStage() override = default;

    bool Load(CString path) override;
    int AnalyseSentence(const std::vector<CSentenceToken>& tokens, std::vector<CParseTree*>& nodes) override;
    int SplitToken(std::vector<CParseTree*>& nodes, int index, bool atSentenceStart) override;

private:
    // Gives an unknown token with a final full stop the abbreviation
    // readings of the word without it; false when it has none.
    bool ReadAbbreviation(CParseTree* node);
    // Gives a unit of speed with a slash ("km/h", "km/godz.") its English
    // spelling and a noun reading.
    bool ReadUnitOfSpeed(CParseTree* node);
    // Whether an unknown hyphenated word stays whole: a code with a number
    // ("COVID-19") or a word none of whose pieces Polish knows.
    bool KeepHyphenWordWhole(CParseTree* node);
};

