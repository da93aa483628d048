// CLexicalStage: the language-independent lexical-analysis stage, which turns
// the tokens of a sentence into word nodes with their readings and repairs
// words the lexicon does not know as a whole; CContraction and the reader of
// contractions files.
#pragma once
#include "CString.h"
#include "CategoryIds.h"
#include "Contraction.h"
#include "Property.h"

#include <string>
#include <vector>

class CAbstractTagger;
class CLexicon;
class CParseTree;

// One token of a sentence as the sentence reader hands it over.
struct CSentenceToken {
    CString text;
    int type = 0;   // TokenType of the tokenizer
    int index = 0;  // position in the sentence
    BlockInfo blockInfo;
    // For a straight double quote, the side it stands on as written: 1 when it
    // is set apart from the token before and against a word after (it opens),
    // 2 when it is against the token before and apart from a word after or
    // against punctuation (it closes), 0 when the spacing does not tell.
    int quoteSide = 0;
};

// Simple properties (value ID_M_TRUE) of a straight double quote node whose
// spacing shows that it closes or opens a quotation (the two path-step ids,
// which no node carries as a property otherwise).
inline constexpr int kClosingQuoteProperty = ID_RIGHT;
inline constexpr int kOpeningQuoteProperty = ID_FIRST;
// An opening quote that the text wrote in an earlier sentence, put before a
// sentence whose closing quote ends it, so that the sentence parses as a
// quotation and the words that report it; it is never written.
inline constexpr int kImpliedQuoteProperty = ID_LAST;


// Appends the entries of a contractions file in file order (a CR before the
// line end is dropped; empty lines and lines without "=" or "+" are
// skipped). False when the file cannot be opened (nothing appended).
bool ReadContractionFile(const CString& path, std::vector<CContraction*>& out);
bool ReadContractionFile(const CString& path, std::vector<CContraction>& out);

class CLexicalStage {
public:
    CLexicalStage() = default;
    virtual ~CLexicalStage();
    CLexicalStage(const CLexicalStage&) = delete;
    CLexicalStage& operator=(const CLexicalStage&) = delete;

    virtual bool Load(CString path);
    // Empties nodes and fills it with the sentence's word nodes (the caller
    // owns them). Returns 0.
    virtual int AnalyseSentence(const std::vector<CSentenceToken>& tokens, std::vector<CParseTree*>& nodes);
    virtual bool SplitHyphenatedWord(const char* word, std::vector<CParseTree*>& parts, bool atSentenceStart);
    // Appends the node of one token; 1 (nothing added) for an empty text.
    virtual int AnalyseToken(const char* text, int tokenType, BlockInfo blockInfo, std::vector<CParseTree*>& nodes);
    // Repair of an unknown word: 0 known or repaired, 2 still unknown.
    virtual int SplitToken(std::vector<CParseTree*>& nodes, int index, bool atSentenceStart);
    virtual bool ExpandContraction(std::vector<CParseTree*>& nodes, int index);
    virtual bool AnalyseSentenceInitialWord(CParseTree* node);
    virtual int SplitQuotedWord(const char* word, std::vector<CParseTree*>& nodes, int index);
    virtual void ClearContractionCapitalization(std::vector<CParseTree*>& nodes, int index);

    bool LoadContractions(const CString& path);
    static CProperty* CreateCapitalizationProperty(int type);
    // Whether the word (a full stop after it or not) ends the name of a
    // company ("Inc", "Ltd.", "GmbH"): the capitalised words before it are
    // that name, as written.
    static bool IsCompanySuffix(const CString& text);
    static void RemoveEmptyFirstReading(CParseTree* node);

    void SetTagger(CAbstractTagger* tagger) { m_tagger = tagger; }
    void SetLexicon(CLexicon* lexicon) { m_lexicon = lexicon; }
    CAbstractTagger* GetTagger() const { return m_tagger; }
    const std::vector<CContraction>& GetContractions() const { return m_contractions; }

    // How the last sentence AnalyseSentence read was written: in capitals
    // only ("PLEASE CALL ME."), as a headline with capitalised words
    // ("Government Announces New Tax Rules"), or as usual. The words of the
    // first two are read in the case the lexicon knows; the output of a
    // sentence in capitals is written in capitals again.
    enum class SentenceCase { Usual, AllCapitals, Headline };
    SentenceCase GetSentenceCase() const { return m_sentenceCase; }

protected:
    void ExpandContractionParts(const CString& first, const CString& second, CParseTree*& node1, CParseTree*& node2);
    bool TrySplitContraction(const CString& word, std::vector<CParseTree*>& nodes, int index);
    // Analyses one piece of a hyphenated word into parts.
    void AnalyseHyphenPiece(const std::string& piece, bool digitsSpecial, bool& atSentenceStart,
                            std::vector<CParseTree*>& parts);
    static void CloneProperties(const CParseTree* from, CParseTree* to);
    // The repair steps of SplitToken that both languages share (sentence
    // start, quoted and hyphenated words). Sets the word (possibly stripped
    // of its quotes) and the length of the original text; returns 0 when the
    // word is known or repaired, else 2.
    int SplitTokenShared(std::vector<CParseTree*>& nodes, int index, bool atSentenceStart, std::string& word,
                         int& length, bool& known);

    // The sentence's case, and its tokens with the words as the lexicon
    // knows them; origin gets the sentence token each token comes from.
    SentenceCase ReadSentenceCase(std::vector<CSentenceToken>& tokens, std::vector<int>& origin);
    bool IsKnownWord(const char* word);
    // Whether the lexicon reads a word as a name: not at all (the word with
    // its capital has no name reading), also as another word (the word in
    // small letters has readings of another kind), or only so.
    enum class NameReadings { None, Some, Only };
    NameReadings ReadNameReadings(const char* capitalised, const char* lowered);

    CAbstractTagger* m_tagger = nullptr;  // not owned
    SentenceCase m_sentenceCase = SentenceCase::Usual;
    std::vector<CContraction> m_contractions;
    CLexicon* m_lexicon = nullptr;  // not owned
};
