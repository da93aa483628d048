// CTagger, CEngTagger and CPolTagger: the word-analysis taggers, which turn a
// written word or a lexeme id into readings of a word node through the
// language's lexicon and morphology store.
#pragma once
#include "MorphStore.h"
#include "Tagger.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CLanguageModule;
class CCachedLexicon;
class CLexicon;
class CMorphForm;
class CParseTree;
class CSyntForm;

// The module of the current direction whose language is the given one: the
// target first, then the source; null when neither is loaded for it.
CLanguageModule* ModuleOfLanguage(int languageId);

// The last reading of the node with this lexeme id and category, or a new
// one appended to its readings (not made current).
CSyntForm* FindOrAddSyntForm(CParseTree* node, const int* lexemeId, const int* category);

class CTagger : public CAbstractTagger {
public:
    CTagger() = default;
    ~CTagger() override;

    // Binds the lexicon and language bits and reads the morphology file.
    // Returns the store's result, -1 when the file cannot be opened. A file
    // or archive error of the class library becomes CStrException* "brak
    // pliku <path> z informacjami flex i lex i pos"; CStrException* passes.
    int Load(CLexicon* lexicon, const char* morphologyPath, int languageBits);

    // On a node without readings the result is a copy of the readings the
    // same word gave before, kept per word: running text and the transfer's
    // look-ups repeat their words.
    int AnalyseWord(const char* word, CParseTree* node) override;
    // The readings kept for the word, analysed first when not kept yet.
    const std::vector<std::unique_ptr<CSyntForm>>* KeptReadings(const char* word) override;
    // Lower-case retry for a capitalised word inside a sentence, otherwise
    // the default reading (NOUN0, third person) with NOT_WORD; returns 0.
    int AnalyseUnknownWord(const char* word, CParseTree* node, bool atSentenceStart) override;
    void AnalyseLexeme(int lexemeId, CParseTree* node) override;
    // The category AnalyseLexeme computes, without a node.
    int LexemeCategory(int lexemeId) override;

    CSyntForm* FindOrAddReading(CParseTree* node, const int* lexemeIndex, const int* category);

    int GetStatus() const { return m_status; }
    CLexicon* GetLexicon() const { return m_lexicon; }
    const CMorphStore& GetMorphology() const { return m_morphology; }
    int GetLanguageBits() const { return m_languageBits; }

protected:
    void BuildReading(const char* word, int lexemeIndex, int formCode, int lexCode, int setIndex, CParseTree* node);
    // Lex code and set of a lexeme from its lexicon entry.
    void GetLexemeCodes(int lexemeIndex, int& lexCode, int& setIndex) const;
    void AddDefaultReading(CParseTree* node);

    int m_status = 255;
    CLexicon* m_lexicon = nullptr;  // not owned
    CMorphStore m_morphology;
    int m_languageBits = 0;

private:
    // The analysis of a word on an empty node, from the lexicon.
    int AnalyseWordUncached(const char* word, CParseTree* node);

    // Readings a word gave on an empty node (none when it gave no reading).
    // Emptied when full and whenever the lexicon or morphology is loaded.
    static constexpr size_t kAnalysisCacheSize = 8192;
    std::unordered_map<std::string, std::vector<std::unique_ptr<CSyntForm>>> m_analysisCache;
    // m_lexicon as a cached lexicon (null when it is another kind), worked
    // out again whenever m_lexicon is no longer the one it was taken from.
    mutable const CLexicon* m_castLexicon = nullptr;
    // The node KeptReadings analyses on; it holds no readings between calls.
    std::unique_ptr<CParseTree> m_scratchNode;
    mutable CCachedLexicon* m_cachedLexicon = nullptr;
    // What BuildReading makes of a set, form code and lex code: the category
    // and the forms, which the morphology store alone decides. Words of one
    // paradigm share their codes, so most readings copy a kept shape.
    // Emptied when full and whenever the morphology is loaded.
    struct ReadingShapeKey {
        int set, formCode, lexCode;
        bool operator==(const ReadingShapeKey&) const = default;
    };
    struct ReadingShapeHash {
        size_t operator()(const ReadingShapeKey& k) const noexcept
        {
            return (static_cast<size_t>(static_cast<unsigned>(k.set)) * 0x9E3779B97F4A7C15ull) ^
                   (static_cast<size_t>(static_cast<unsigned>(k.formCode)) << 20) ^
                   static_cast<size_t>(static_cast<unsigned>(k.lexCode));
        }
    };
    struct ReadingShape {
        int category = 0;
        std::vector<std::unique_ptr<CMorphForm>> forms;
    };
    ReadingShape DecodeReadingShape(int set, int formCode, int lexCode);
    static constexpr size_t kReadingShapeCacheSize = 16384;
    std::unordered_map<ReadingShapeKey, ReadingShape, ReadingShapeHash> m_readingShapes;
    // Lists BuildReading decodes a reading into, kept between readings so
    // that a word's readings do not allocate them anew (and the lexicon's
    // answer for the word being analysed).
    struct ReadingScratch {
        std::vector<int> flexFeatures, flexValues, lexFeatures, lexValues, values, attributes, derivedValues;
        std::vector<int> lexemes, formCodes;
        std::vector<std::vector<int>> variants;
    } m_scratch;
};

class CEngTagger : public CTagger {
public:
    // Lexicon and data folder from the module of the current direction whose
    // language is English; throws CStrException* when neither side is.
    CEngTagger();
    // A tagger over a given lexicon and morphology file (tools and tests).
    CEngTagger(CLexicon* lexicon, const char* morphologyPath);
    // The words "to": MODAL readings get the one to-infinitive form.
    int AnalyseWord(const char* word, CParseTree* node) override;
    // None for "to", whose readings AnalyseWord changes.
    const std::vector<std::unique_ptr<CSyntForm>>* KeptReadings(const char* word) override;
    void AnalyseLexeme(int lexemeId, CParseTree* node) override;
};

class CPolTagger : public CTagger {
public:
    CPolTagger();
    CPolTagger(CLexicon* lexicon, const char* morphologyPath);
    int AnalyseWord(const char* word, CParseTree* node) override;
};

// The factory the language modules call: a CEngTagger or a CPolTagger.
CAbstractTagger* CreateWordTagger(int languageId);
