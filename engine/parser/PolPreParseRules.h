// CPolPreParseRules: the word rules of the Polish pre-parse, which narrow an
// ambiguous word's readings to the word class its context calls for, and
// may insert the copula "jest" after "to ... nie <noun>".
#pragma once
#include "CString.h"
#include "PolPreParseReadings.h"

#include <functional>
#include <vector>

class CParseTree;

class CPolPreParseRules : public CPolPreParseReadings {
public:
    // The match type of two nodes (the Polish base match feature's
    // classification: F-DET-NOUN, F-ADJ-NOUN, F-SUBJ-VERB, F-AMB-MATCH, ...;
    // 0 when a node has no reading to offer).
    using MatchTypeFunction = std::function<int(CParseTree*, CParseTree*)>;

    // Polish module ids the rules test.
    static constexpr int kConjRown = 0x10100001;
    static constexpr int kConjSzer = 0x10100002;
    static constexpr int kConjPod = 0x10100003;
    static constexpr int kPartPyt = 0x10100006;
    static constexpr int kGenderLex = 0x10100067;
    static constexpr int kFMos = 0x1010001F;
    // Fixed Polish lexeme ids ("być" and two others the lexicon numbers).
    static constexpr int kLexBe = 0x10200001;
    static constexpr int kLex25 = 0x10200025;
    static constexpr int kLex32 = 0x10200032;

    // A null function answers 0 for every pair.
    explicit CPolPreParseRules(MatchTypeFunction matchType);

    // Runs every word rule, in order, on word i of the sentence. The caller
    // has stored the word's text lower-cased in the node (the neighbours keep
    // theirs as stored); receivedText is the word's text before that. The
    // words vector may grow by the inserted copula node, which it then owns.
    // Returns false when the rule for "to" ended the word's processing (a
    // conditional clause), true otherwise; nothing is done for an index out
    // of range (true).
    bool ApplyWordRules(std::vector<CParseTree*>& words, int i, const CString& receivedText);

    // Lexeme id and category of a node's first reading; 0 without a node or
    // reading.
    static int FirstLexeme(const CParseTree* node);
    static int FirstCategory(const CParseTree* node);

private:
    // The sections of the rules, each on the readings earlier ones left.
    void AfterAuxiliary();
    void ListedNouns();
    void SpecialCases();
    void SemiModal();
    void VerbAfterPreposition();
    void VerbOrNounAfterDeterminer();
    void PrepositionWord();
    void VerbOrNounAfterNegationOrAdverb();
    void PronounOrDeterminer();
    void NounOrAdverb();
    // The past of "być" before a word that is no noun or adjective.
    void PastOfBe();
    // No imperative right before a finite verb ("Sklep jest ...": the shop).
    void NoImperativeBeforeFiniteVerb();
    // An active participle after a comma, before a preposition or a noun,
    // opens a participle phrase: no adjective reading ("mężczyzna, siedzący
    // przy oknie, ...": sitting).
    void ParticipleAfterComma();
    static void PreferNounReadings(CParseTree* w);
    // The word table; false when the rule for "to" ended the processing.
    bool WordTable();
    void RuleCi();
    void RuleCo();
    void RuleTak();
    bool RuleTo();
    // Analyses "jest" into a new node and inserts it at the index; false (and
    // nothing inserted) when no Polish tagger is available or it gives the
    // word no reading.
    bool InsertCopula(int index);

    // Word k of the sentence (k in range).
    CParseTree* W(int k) const { return (*m_words)[static_cast<size_t>(k)]; }
    int Count() const { return static_cast<int>(m_words->size()); }
    bool TextIs(int k, const char* text) const;
    int MatchType(CParseTree* a, CParseTree* b) const;

    MatchTypeFunction m_matchType;
    // The sentence being processed, valid during ApplyWordRules only.
    std::vector<CParseTree*>* m_words = nullptr;
    int m_i = 0;
    CString m_receivedText;
};
