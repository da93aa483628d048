// CSpellChecker: checks the words of a text pane sentence by sentence against
// the lexicon of its language and asks the spelling dialog about unknown
// words; CSuggestionFinder, the error-tolerant walk over a letter transducer
// that proposes corrections, and CSuggestionList, which collects them.
#pragma once

#include "CString.h"
#include "Transducer.h"
#include "WinTypes.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <functional>
#include <vector>

class CLexicalStage;
class CLexicon;
class CParseTree;
class CSentenceReader;
class CTextEditCtrl;
class CTokenizer;
class CTranslationPipeline;
class CUserDataManager;
struct CTextTokenEx;
struct CTokenPattern;

// Checker languages.
inline constexpr int kSpellEnglish = 1;
inline constexpr int kSpellPolish = 2;

// Results of the spelling dialog (the button that closed it).
inline constexpr int kSpellIgnoreOnce = 510;
inline constexpr int kSpellIgnoreAll = 511;
inline constexpr int kSpellIgnoreAlways = 512;
inline constexpr int kSpellChange = 513;
inline constexpr int kSpellChangeAll = 514;
inline constexpr int kSpellAddToDictionary = 517;
inline constexpr int kSpellCancel = 2;

// Message of the exception that ends a cancelled run.
inline constexpr const char* kSpellCancelMessage = "CancelException";

// Engine language id of a checker language (0x20000000 English, 0x10000000 Polish).
int SpellLanguageId(int language);

// The language's abbreviation table for the checker's tokenizer; null for a
// language other than 1 or 2.
const CTokenPattern* GetAbbreviationTable(int language);

// A receiver that keeps nothing: asks only whether a transducer accepts a string.
class CNullTransducerOutput : public CTransducerSink {
public:
    void Put(const char*) override {}
    void Add(const char*) {}
};

// The correction candidates of one word, sorted by plain byte order without
// duplicates; each is capitalised like the word it corrects.
class CSuggestionList : public CTransducerSink {
public:
    CSuggestionList(bool capitalise, bool allCapitals) : m_capitalise(capitalise), m_allCapitals(allCapitals) {}
    void Put(const char* text) override { Add(text); }
    // Copies the candidate, upper-cases its first letter (a-z) when
    // capitalising and all of it (code page 1250) for an all-capitals word.
    void Add(const char* candidate);
    const std::set<std::string>& GetItems() const { return m_items; }

private:
    bool m_capitalise;
    bool m_allCapitals;
    std::set<std::string> m_items;
};

// The error-tolerant search over one letter transducer (not owned): every
// word within the edit distance threshold of the given one (insertion,
// deletion, substitution, transposition of neighbours each cost 1), and a
// split of a run-together word into two words.
class CSuggestionFinder {
public:
    explicit CSuggestionFinder(CTransducer* transducer) : m_transducer(transducer) {}
    virtual ~CSuggestionFinder() = default;

    // Longest word (and candidate) handled; a longer word gets no candidates.
    static constexpr int kMaxWord = 255;

    // Reports every candidate to the receiver.
    void FindSuggestions(const char* word, CTransducerSink* receiver, int threshold);

    CTransducer* GetTransducer() const { return m_transducer; }

private:
    void Walk(int32_t state);
    // ed(i, n) of the current candidate; larger than the threshold outside the band.
    int Distance(int i, int j) const;
    // Fills column n (candidate length n) of the distance table.
    void FillColumn(int n);
    int CutOffDistance(int n) const;

    CTransducer* m_transducer;
    CTransducerSink* m_receiver = nullptr;
    std::string m_word;
    int m_threshold = 1;
    int m_size = 0;          // table side: word length + threshold + 1
    std::vector<int> m_table; // m_size x m_size, [i * m_size + j]
    char m_candidate[kMaxWord + 1] = {};
    int m_length = 0;
    int m_depth = 0;  // arcs walked from the start state
};

// The suggestions for a word as the spelling dialog lists them: the word
// searched as it is and lower-cased (A-Z), capitalised like the word.
// How often a word (code page 1250) was met in the texts the language's data
// was counted from; 0 for a word never met.
using WordCountFn = std::function<unsigned(const CString& word)>;
// Candidates in the order a user looks for them: fewest edits first (two
// words run together count one edit more than one word), then the most
// frequent by counts, then alphabetical.
std::vector<CString> CollectSuggestions(CSuggestionFinder& finder, const CString& word,
                                        const WordCountFn& counts = {});
// Edits (insert, delete, change, swap of neighbours) between two words,
// letter case aside.
int SuggestionDistance(const CString& word, const CString& candidate);
// The word counts of a checker language from the data folder: the English
// tagger's word counts; none (every count 0) for a language without them.
WordCountFn GetWordCounts(int language);

// Code page 1250 upper case of a whole text (Polish letters too).
CString SpellUpperCase(const CString& text);

// What the checker uses of the engine: the sentence reader and lexical stage
// of the translator object whose source language is the checker's, and the
// lexicon of that language with its letter transducer. None is owned.
struct CSpellCheckerEngine {
    CSentenceReader* reader = nullptr;
    CLexicalStage* lexicalStage = nullptr;
    CLexicon* lexicon = nullptr;
    CTransducer* transducer = nullptr;
};

// The engine parts for a language from the translator object of the
// direction that starts from it (English: English to Polish). The lexicon is
// the English module's for English, the Polish module's for Polish; the
// caller has set the direction English to Polish.
CSpellCheckerEngine MakeSpellCheckerEngine(int language, CTranslationPipeline* translator);

// What the checker hands to the spelling dialog and takes back from it.
struct CSpellingRequest {
    CString sentenceRtf;  // in: the sentence; out after Change: the sentence to put back
    CString word;         // in: the unknown word; out after Change all: its replacement
    int wordStart = 0;    // relative to the sentence start
    int wordEnd = 0;
    int language = kSpellEnglish;
    bool userDictionariesOn = false;
    CSuggestionFinder* finder = nullptr;
};

class CSpellChecker {
public:
    CSpellChecker(int language, const CSpellCheckerEngine& engine);
    virtual ~CSpellChecker();
    CSpellChecker(const CSpellChecker&) = delete;
    CSpellChecker& operator=(const CSpellChecker&) = delete;

    // Checks the control's text between start and end. Ends with a
    // CStrException* "CancelException" when the user cancels.
    void Check(CTextEditCtrl* control, int start, int end);

    // Replaces the range by text (not undoable); returns the length change.
    static int ReplaceText(CTextEditCtrl* control, int start, int end, const CString& text);
    // Replaces the range by RTF; returns the change of the text length.
    static int ReplaceSentence(CTextEditCtrl* control, int start, int end, const CString& rtf);

    // Whether the word needs no check: the case rule, the user data or the lexicon.
    bool IsWordKnown(const CTextTokenEx& token, bool firstWord);
    bool IsSkippedByCase(const CString& word, bool firstWord) const;
    bool IsInUserData(const CString& word) const;
    static bool IsKnownReading(CParseTree* node);

    int GetLanguage() const { return m_language; }
    const std::set<CString>& GetIgnoredWords() const { return m_ignoredWords; }
    const std::map<CString, CString>& GetReplacements() const { return m_replacements; }
    // The user data consulted (the program's global one unless set).
    void SetUserData(CUserDataManager* userData) { m_userData = userData; }

protected:
    // Shows the spelling dialog for one word and returns its result; the
    // request carries the answers back.
    virtual int AskUser(CTextEditCtrl* control, CSpellingRequest& request);

private:
    // Gives the text to the tokenizer and binds the reader to it.
    void BindText(const CString& text);

    int m_language;
    CSpellCheckerEngine m_engine;
    std::unique_ptr<CTokenizer> m_tokenizer;
    std::vector<char> m_text;  // the tokenizer's text, rewritten in place by it
    std::set<CString> m_ignoredWords;
    std::map<CString, CString> m_replacements;
    CUserDataManager* m_userData;
};

// What the spelling command needs of its document window: the translator
// object of a direction (0 English to Polish, 1 Polish to English) and a
// message with the information icon.
class CSpellingCommandHost {
public:
    virtual ~CSpellingCommandHost() = default;
    virtual CTranslationPipeline* GetTranslator(int direction) = 0;
    virtual void ShowInformation(const CString& text) = 0;
    // The checker of a run; tests give their own.
    virtual std::unique_ptr<CSpellChecker> CreateChecker(int language);
};

// The spelling command of a document window: checks the active pane when it
// is the source or the translation pane, in the language of its text
// (direction 0 English to Polish, 1 Polish to English), and ends with the
// message "Sprawdzanie pisowni zakończone.", also after a cancel. Exceptions
// other than the cancel pass on.
void RunSpellingCommand(CSpellingCommandHost& host, CTextEditCtrl* active, CTextEditCtrl* source,
                        CTextEditCtrl* translation, int direction);

// The message that ends the command (code page 1250).
const char* SpellingFinishedText();
