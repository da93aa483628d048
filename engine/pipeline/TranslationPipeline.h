// CTranslationPipeline: the stage slots of a translator object, the sentence
// loop that drives them over a text, its hooks and its tracing helpers.
#pragma once

#include "CString.h"
#include "LanguageDirection.h"
#include "TextToken.h"
#include "Translator.h"

#include <functional>
#include <string>
#include <vector>

class CSyntForm;

class CLexicon;
class CTokenizer;
class CSentenceReader;
class CLexicalStage;
class CParserEngine;
class CTransferBase;
class CSyntGenerator;
class WordFormGeneratorBase;
class CParseTree;

// Engine switch "NewLineBreak": every line break ends a sentence. Default 0.
extern int g_NewLineBreak;

class CTranslationPipeline : public CTranslator {
public:
    explicit CTranslationPipeline(const CString& dataDirectory = CString());
    ~CTranslationPipeline() override;
    CTranslationPipeline(const CTranslationPipeline&) = delete;
    CTranslationPipeline& operator=(const CTranslationPipeline&) = delete;

    // The sentence loop over a writable text; see the .cpp.
    void Translate(char* text, CTranslationCallback* callback) override;

    // Loads all data; the default loads nothing and answers TRUE.
    virtual BOOL Init() { return TRUE; }
    // Hands each word's token offsets and block info to the callback; a TRUE
    // answer sets stop and ends the reporting.
    virtual void ReportWordPositions(CTranslationCallback* callback, BOOL& stop,
                                     const std::vector<CTextTokenEx>& tokens,
                                     const std::vector<CParseTree*>& words);
    // Hook after lexical analysis; empty here.
    virtual void OnWordsAnalysed(std::vector<CParseTree*>& words) { (void)words; }
    // Hook after word-form generation; empty here.
    virtual void OnSentenceDone(std::vector<CTextTokenEx>& output) { (void)output; }
    // Step between OnSentenceDone and the hand-over: a word ending in a full
    // stop (an ordinal "190.", an abbreviation) before the sentence's own full
    // stop gives its stop up, so the text shows one.
    static void FinishOutput(std::vector<CTextTokenEx>& output);

    // TRUE unless the first word that is not a delimiter starts in lower case.
    static BOOL StartsWithCapital(const std::vector<CParseTree*>& words);
    // Marks the first node that is not a delimiter MARKED-CAPITALIZATION 4.
    static void CapitalizeFirstWord(const std::vector<CParseTree*>& nodes);
    // An English headline: every word with its capital but articles,
    // prepositions and short coordinating conjunctions inside it ("The New
    // Government Announces a Plan for Roads").
    static void CapitalizeHeadlineWords(const std::vector<CParseTree*>& nodes);
    // Keeps a copy of every word with its readings and tags word i with
    // SAVE-POSITION i.
    void SaveWordReadings(const std::vector<CParseTree*>& words);
    // Gives the tree's leaves back the readings the parser dropped, then
    // deletes the saved copies (also with no tree).
    void RestoreDroppedReadings(CParseTree* tree);

    // Appends a caption (may be null) and a list to the trace log file.
    static void TraceLogWords(const char* caption, const CStringArray& words);
    static void TraceLogNodes(const char* caption, const std::vector<CParseTree*>& nodes);
    // Path of the trace log file.
    static std::string TraceLogPath();

    // Readies a sentence's words for the parser as the sentence loop does:
    // phrase pruning, the pre-parse (before the phrase steps for an English
    // source, after them otherwise), phrase tokens and phrase trees. step,
    // when given, hears the loop's progress steps 4 and 5 as they are reached.
    void PrepareForParse(std::vector<CParseTree*>& words, const std::function<void(int)>& step = {}) const;

    // Parses a sentence with its bracketed and quoted runs parsed apart and
    // hung back as group nodes; the groups are removed from words.
    void ParseWithGroups(std::vector<CParseTree*>& words, CParseTree*& tree);

    // Stage access (null when not built).
    CTokenizer* GetTokenizer() const { return m_tokenizer; }
    CSentenceReader* GetSentenceReader() const { return m_sentenceReader; }
    CLexicalStage* GetLexicalStage() const { return m_lexicalStage; }
    CParserEngine* GetParser() const { return m_parser; }
    CTransferBase* GetTransfer() const { return m_transfer; }
    CSyntGenerator* GetGenerator() const { return m_generator; }
    WordFormGeneratorBase* GetWordFormGenerator() const { return m_wordFormGenerator; }
    CLexicon* GetSourceLexicon() const { return m_sourceLexicon; }
    CLexicon* GetTargetLexicon() const { return m_targetLexicon; }
    const CString& GetDataDirectoryOfObject() const { return m_dataDirectory; }
    const CLanguageDirection& GetDirection() const { return m_direction; }
    // The number of words whose readings before the parse are kept.
    size_t GetSavedWordCount() const { return m_savedWordFirst.empty() ? 0 : m_savedWordFirst.size() - 1; }

protected:
    // Forgets the saved readings.
    void ClearSavedWords();
    // Takes the lexicons of the current source and target modules and copies
    // the current direction record.
    void TakeCurrentPair();
    // Loads the data of the stages: reader bound, lexical stage, parser and
    // its parse table (source data directory + suffix), transfer, generator.
    void LoadStages(const char* parseTableSuffix);
    // Deletes the stages that are present, in construction order, and forgets
    // the lexicons.
    void DeleteStages();

    CLexicon* m_sourceLexicon = nullptr;            // source module's lexicon, not owned
    CLexicon* m_targetLexicon = nullptr;            // target module's lexicon, not owned
    CTokenizer* m_tokenizer = nullptr;              // owned by the leaf class
    CSentenceReader* m_sentenceReader = nullptr;    // owned by the leaf class
    CLexicalStage* m_lexicalStage = nullptr;        // owned by the leaf class
    CParserEngine* m_parser = nullptr;              // owned by the leaf class
    CTransferBase* m_transfer = nullptr;            // owned by the leaf class
    CSyntGenerator* m_generator = nullptr;          // owned by the leaf class
    WordFormGeneratorBase* m_wordFormGenerator = nullptr;  // owned by the leaf class
    CString m_dataDirectory;                        // directory given to the constructor
    CLanguageDirection m_direction{0, 0};           // the pair this object translates
    // The readings of the words before the parse, written flat (per reading
    // its category, lexeme and forms, see SaveWordReadings): only the few
    // that the parse drops are made into readings again. Reading r begins at
    // m_savedData[m_savedReadingAt[r]]; the readings of word i are those from
    // m_savedWordFirst[i] to m_savedWordFirst[i + 1].
    std::vector<int> m_savedData;
    std::vector<size_t> m_savedReadingAt;
    std::vector<size_t> m_savedWordFirst;
};
