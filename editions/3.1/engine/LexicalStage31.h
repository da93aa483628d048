// The edition 3.1 word analysis: a tagger wrapper with the 3.1 treatment of
// unknown words, the 3.1 punctuation tables and lexical stages that use both.
#pragma once

#include "LanguageLexicalStages.h"
#include "Tagger.h"

#include <memory>

class CParseTree;

namespace Edition31 {

// Forwards word and lexeme analysis to a module's tagger (not owned) and
// analyses unknown words as the 3.1 edition does: a capitalised unknown word
// gets a PN reading with PERSON third and CASE nominative, others NOUN0;
// the English tagger strips CASE from every form afterwards.
class CTagger : public CAbstractTagger {
public:
    CTagger(CAbstractTagger* inner, bool english) : m_inner(inner), m_english(english) {}
    int AnalyseWord(const char* word, CParseTree* node) override;
    int AnalyseUnknownWord(const char* word, CParseTree* node, bool noRetry) override;
    void AnalyseLexeme(int lexemeId, CParseTree* node) override;
    CAbstractTagger* GetInner() const { return m_inner; }

private:
    CAbstractTagger* m_inner;
    bool m_english;
};

// The reading of a punctuation token: first character of the token looked up
// in the one-character table (a token of one character) or in the table of
// longer marks; false when no row matches (STRANGE-DELIM, lexeme 0).
bool LookupPunctuation(const char* token, int& lexeme, int& category);

// The 3.1 steps shared by both languages' stages.
class CLexicalSteps {
public:
    // Words of types 0..2 and punctuation (type 4) as in the 3.1 edition;
    // -1 when the token is left to the shared stage.
    static int AnalyseToken(CAbstractTagger* tagger, const char* text, int tokenType, BlockInfo blockInfo,
                            std::vector<CParseTree*>& nodes);
    // Gives every hyphen node of a split word (DASH reading with one form) a
    // second, empty form.
    static void AddSecondHyphenForm(std::vector<CParseTree*>& parts, size_t from);
    // A capitalised word analysed with its first letter lowered: the readings
    // found go before the node's own (an empty first reading is dropped) and
    // the node is marked capitalised, compound words included.
    static bool AnalyseLowerCased(CAbstractTagger* tagger, CParseTree* node);
    // Whether a node has a CONTRACTION reading.
    static bool HasContractionReading(const CParseTree* node);
    // Empties the texts of the two parts at index and index + 1.
    static void ClearPartTexts(std::vector<CParseTree*>& nodes, int index);
};

class CEngLexicalStage : public ::CEngLexicalStage {
public:
    CEngLexicalStage();
    int AnalyseToken(const char* text, int tokenType, BlockInfo blockInfo, std::vector<CParseTree*>& nodes) override;
    bool SplitHyphenatedWord(const char* word, std::vector<CParseTree*>& parts, bool atSentenceStart) override;
    bool AnalyseSentenceInitialWord(CParseTree* node) override;
    // Expands a contraction; its two parts carry no surface text, and the
    // second keeps its capitalisation mark.
    bool ExpandContraction(std::vector<CParseTree*>& nodes, int index) override;
    void ClearContractionCapitalization(std::vector<CParseTree*>&, int) override {}

private:
    std::unique_ptr<CTagger> m_tagger31;
};

class CPolLexicalStage : public ::CPolLexicalStage {
public:
    CPolLexicalStage();
    int AnalyseToken(const char* text, int tokenType, BlockInfo blockInfo, std::vector<CParseTree*>& nodes) override;
    bool SplitHyphenatedWord(const char* word, std::vector<CParseTree*>& parts, bool atSentenceStart) override;
    bool AnalyseSentenceInitialWord(CParseTree* node) override;
    // Expands a contraction; its two parts carry no surface text, and the
    // second keeps its capitalisation mark.
    bool ExpandContraction(std::vector<CParseTree*>& nodes, int index) override;
    void ClearContractionCapitalization(std::vector<CParseTree*>&, int) override {}

private:
    std::unique_ptr<CTagger> m_tagger31;
};

}  // namespace Edition31
