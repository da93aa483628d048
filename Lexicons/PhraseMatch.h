// CPhraseMatch and CPhraseMatcher: stored phrases found in a row of word
// nodes, and the stages that change the row with them (pruning readings,
// merging text and user-dictionary phrases, inserting phrase trees), plus the
// verb-phrase search of the transfer.
#pragma once
#include "CString.h"

#include <vector>

class CParseTree;
class CPhraseDatabase;
class CSyntForm;

// One phrase found at one place of a row.
class CPhraseMatch {
public:
    int GetWordCount() const { return static_cast<int>(m_words.size()); }

    // 1-based phrase number; for a user-dictionary entry its index within
    // the dictionary that holds it.
    int m_number = 0;
    // The phrase's word lexeme ids, 0 for each word of a phrase found by its text.
    std::vector<int> m_words;
    // The index entry's kind byte, 0x80 for a user-dictionary entry.
    int m_kind = 0;
    // Row position of the phrase's first word (-1 when not set).
    int m_start = -1;
    // A user-dictionary entry's source text and part of speech (-1: none).
    CString m_text;
    int m_partOfSpeech = -1;
};

// The row of word nodes the stages work on, one owned node per token.
using CPhraseRow = std::vector<CParseTree*>;
// Lexeme ids of every reading of every word (0 alone for a word already in
// a phrase), or the texts of the words.
using CReadingIds = std::vector<std::vector<int>>;
// Gives ids n lists, the lists it holds beyond n kept in a per-thread pool
// for a longer row, so that rows after the first allocate no lists. The
// contents of the lists are left as they were.
void SizeReadingIds(CReadingIds& ids, size_t n);

// The phrase stages over one language's phrase database. Phrase lexeme ids
// and translatability use the source module of the language pair and the
// current bilingual dictionary.
// The user-dictionary step of the text-phrase matcher: an edition with user
// dictionaries of its own installs its search, which appends its candidates
// (null: the shared user data are asked).
using CUserPhraseFinder = void (*)(const std::vector<CString>& texts, int start, int sourceLanguageId,
                                   std::vector<CPhraseMatch>& out);
void SetUserPhraseFinder(CUserPhraseFinder finder);
CUserPhraseFinder GetUserPhraseFinder();

class CPhraseMatcher {
public:
    explicit CPhraseMatcher(CPhraseDatabase& database) : m_database(database) {}

    // The phrase database of the source module; null without one.
    static CPhraseDatabase* GetSourcePhraseDatabase();

    // R phrases: drops the readings that disagree with the longest phrase
    // found, pass after pass until nothing changes; returns the passes that
    // changed the row. Runs whatever the options.
    int PruneReadings(CPhraseRow& row);
    // H phrases and multi-word user-dictionary entries: one node for the
    // words of a phrase. 0 unless PhrasesOn and PhrasesLevel bit 1.
    int MergePhraseTokens(CPhraseRow& row);
    // C phrases: the phrase's stored tree in place of its words. 0 unless
    // PhrasesOn and PhrasesLevel bit 2.
    int InsertPhraseTrees(CPhraseRow& row);
    // The row comes from a sentence written in capitals, which the lexical
    // stage put in small letters but for its names: a name of several words
    // then needs only one of its capitals ("w wielkiej Brytanii").
    void SetSentenceInCapitals(bool inCapitals) { m_sentenceInCapitals = inCapitals; }
    // V phrases among the leaves of a verb phrase, longest first; the row is
    // not changed.
    std::vector<CPhraseMatch> MatchPhrases(const CPhraseRow& leaves, bool requireTranslatable);

    // Matches from one position; a is the position of the phrase's index
    // word (C, R, V) or of its first word (text phrases).
    std::vector<CPhraseMatch> FindKindCPhrasesAt(const CReadingIds& ids, int a, bool requireTranslatable);
    std::vector<CPhraseMatch> FindKindRPhrasesAt(const CReadingIds& ids, int a, bool requireTranslatable);
    std::vector<CPhraseMatch> FindKindVPhrasesAt(const CReadingIds& ids, int a, bool requireTranslatable);
    std::vector<CPhraseMatch> FindTextPhrasesAt(const std::vector<CString>& texts, int a, bool requireTranslatable);

    // Whether a word of the sentence fits a word of a phrase: a reading of
    // the phrase word (its current one alone with currentOnly, when it has
    // one) and a reading of the sentence word with the same lexeme agree.
    static bool TokenMatchesWord(CParseTree* node, CParseTree* word, bool currentOnly);
    static bool AttributeAgrees(const CSyntForm* p, const CSyntForm* q, int attribute);
    static bool VerbFormsAgree(const CSyntForm* p, const CSyntForm* q);
    // Copies number, person, gender, tense, case and verb form of the row's
    // words [first, end) to the leaves of an inserted tree with the same
    // lexeme (locked values stay), and up through PRED heads.
    static void CopyTokenFeatures(CParseTree* tree, const CPhraseRow& row, int first, int end);
    static void PropagateFormsUp(CParseTree* node);

    // Reading ids of a row; with phraseRule, a word already in a phrase has 0 alone.
    static CReadingIds GetReadingIds(const CPhraseRow& row, bool phraseRule);
    // The same into ids, whose lists keep their room: a caller that keeps
    // one ids for its rows allocates nothing once they have grown.
    static void FillReadingIds(const CPhraseRow& row, bool phraseRule, CReadingIds& ids);
    // Language id of the source module | 0x300000 | number.
    static int GetPhraseLexemeId(int number);
    // The current bilingual dictionary translates the phrase (general category).
    static bool IsTranslatable(int number);

protected:
    // Where the index entries of a key word begin (LowerBoundEntry), kept
    // per word while the database stays loaded.
    static int FirstEntryOf(const CPhraseDatabase& database, int keyWord);
    std::vector<CPhraseMatch> FindKeyedPhrasesAt(const CReadingIds& ids, int a, bool requireTranslatable,
                                                 int kindNibble);
    // Row-wide collection for a stage, the longest matches first.
    template <class Finder>
    std::vector<CPhraseMatch> CollectLongestFirst(int size, bool multiWordOnly, Finder finder);
    // Deletes the nodes [start, start + count) and puts node in their place.
    static void ReplaceNodes(CPhraseRow& row, int start, int count, CParseTree* node);
    std::vector<CString> GetRowTexts(const CPhraseRow& row) const;

    bool PrunePass(CPhraseRow& row);
    bool MergePass(CPhraseRow& row);
    bool InsertPass(CPhraseRow& row);

    CPhraseDatabase& m_database;
    bool m_sentenceInCapitals = false;
};
