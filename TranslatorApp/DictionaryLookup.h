// CDictionaryLookup: one dictionary query of a word in one direction, its
// ordered translations and their writing as formatted rich text.
#pragma once
#include "AppSettings.h"
#include "CategoryTable.h"

#include "CString.h"
#include "WinTypes.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class CParseTree;

// One translation of one reading of the query word.
inline constexpr int kPhrasePos = -1;  // sorts after every part of speech

struct CLookupResult {
    int sourceId = 0;         // lexeme id of the source reading
    int targetId = 0;         // kind 3: phrase, kind 5: user-dictionary entry
    int sourcePos = 0;        // part-of-speech code of the source reading (first key);
                              // kPhrasePos for a phrase of the source language
    int targetPos = 0;
    int sourceInflection = 0;
    int targetInflection = 0;
    CString headword;         // lemma of the source reading with its reflexive suffix
    CString translation;
    CString sourceNote;
    CString targetNote;
    int context = 0;          // subject domain 0..33, 40 general
    int start = 0;            // character range of the translation in the control
    int end = 0;

    // Part of speech (unsigned), then headword, source note, translation and
    // target note by the locale's collation.
    bool operator<(const CLookupResult& other) const;
};

// Lexeme id kinds (bits 20 to 25).
inline constexpr int kLexemeKindMask = 0x3F00000;
inline constexpr int kLexemeKindPhrase = 0x300000;
inline constexpr int kLexemeKindUserEntry = 0x500000;
inline constexpr int kLexemeKindUserSource = 0x200000;

// The rich-edit control an entry is written into: format of the selection,
// replacement of the selection at the caret, and the selection itself.
class CLookupTextTarget {
public:
    virtual ~CLookupTextTarget() = default;
    virtual void SetSelectionFormat(const CDictCharFormat& format) = 0;
    virtual void ReplaceSelection(const CString& text) = 0;
    virtual void GetSelection(int& start, int& end) const = 0;
};

// One reading of a word as the source lexicon gives it.
struct CLookupReading {
    int lexemeId = 0;
};

// One match of the user dictionaries.
struct CLookupUserMatch {
    CString translation;
    int targetLexemeId = 0;
    int context = 0;
    int partOfSpeech = 0;
    int globalIndex = 0;
    int sourceLexemeId = 0; // of the user entry at the global index
};

// What a query needs of the engine, the lexicons and the application. The
// default implementation (GetLookupServices) goes to the running language
// pair; tests install their own.
class CLookupServices {
public:
    virtual ~CLookupServices() = default;
    virtual void SetDirection(bool englishToPolish) = 0;
    virtual int GetSourceLanguageId() = 0;
    virtual int GetTargetLanguageId() = 0;
    // Readings of a word by the tagger of the language module.
    virtual std::vector<CLookupReading> AnalyseWord(int languageId, const CString& word) = 0;
    // Lemma (cut at 512 characters), "" when unknown.
    virtual CString GetLemma(int lexemeId) = 0;
    virtual void GetMorphInfo(int lexemeId, int& inflection, int& partOfSpeech) = 0;
    virtual bool IsReflexiveVerb(int lexemeId) = 0;
    virtual CString FormatLexemeNote(int lexemeId) = 0;
    // {target id, category} of every translation in the current dictionary.
    virtual std::vector<std::pair<int, int>> GetTranslations(int sourceId) = 0;
    // Display text of a phrase of the target language; false without a tree.
    virtual bool GetPhraseText(int phraseIndex, bool english, CString& text) = 0;
    virtual std::vector<CLookupUserMatch> FindUserEntries(const CString& word, int sourceLanguageId) = 0;
    // Ids (number | kLexemeKindPhrase | language) of the phrases of the
    // language written as text (words separated by blanks, any letter case),
    // with their texts; none by default.
    virtual std::vector<std::pair<int, CString>> FindSourcePhrases(int languageId, const CString& text)
    {
        (void)languageId;
        (void)text;
        return {};
    }
    virtual CString GetPartOfSpeechAbbrev(int code, int languageId) = 0;
    virtual CString GetContextAbbrev(int context) = 0;
};

CLookupServices* GetLookupServices();
// Installs the services queries use (null: the default ones); not owned.
void SetLookupServices(CLookupServices* services);

class CDictionaryLookup {
public:
    CDictionaryLookup(const CString& word, bool englishToPolish);
    virtual ~CDictionaryLookup();

    CDictionaryLookup& Search();
    CDictionaryLookup& AddUserDictionaryResults();
    CDictionaryLookup& WriteResults(CLookupTextTarget& control);
    std::vector<CLookupResult> GetResults() const;

    const CString& GetWord() const { return m_word; }
    bool IsEnglishToPolish() const { return m_englishToPolish; }

private:
    void Insert(const CString& text, const CDictCharFormat& format, CLookupTextTarget& control);

    CString m_word;
    int m_lexemeId = 0;
    std::set<CLookupResult> m_results;
    bool m_englishToPolish;
    CDictCharFormat m_fontPhonetic{};
    CDictCharFormat m_fontWord{};
    CDictCharFormat m_fontPart{};
    CDictCharFormat m_fontTranslation{};
    CDictCharFormat m_fontContext{};
};

// The word, lower case, capitalised and upper case; empty for "".
std::set<std::string> GetWordVariants(const CString& word);
void CollectLemmas(std::set<std::string>& set, const CString& word, int languageId);
CString FormatGrammarSuffix(int value);
CString FormatPartOfSpeech(int code, bool englishToPolish);
// Display text of a phrase tree; english selects the English placeholder texts.
CString FormatPhraseTree(CParseTree* node, bool english);
// Placeholder text of a category leaf of a phrase, or null when none matches.
const char* FindPhrasePlaceholder(const CString& text, bool english);
