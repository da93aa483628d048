// CEngParser: the parser of English source text: the shift-reduce engine with
// the English tagger and filter files, the English pre-parse reading rules and
// the English tree rule set run over every finished parse.
#pragma once
#include "CString.h"
#include "ParserEngine.h"
#include "WinTypes.h"

#include <vector>

class CEngTreeRuleSet;
class CParseTree;
class CStatTagger;
class CStatTaggerBase;

class CEngParser : public CParserEngine {
public:
    // Four alternative levels, restore pass on, ambiguity pass off, and the
    // English tree rule set with this parser as its owner.
    CEngParser();
    // Deletes the tagger, the tree rule set and any saved words.
    ~CEngParser() override;

    // The engine's load, then the statistical tagger (rebuilt on every call),
    // the ambiguity and revision lists and the two filter files of the
    // folder. The tagger's missing class map or context rules throw
    // CFileException*; the tagger is then absent. Always TRUE otherwise.
    BOOL Load(const CString& dataFolder) override;

    // Installs the English feature strategy, runs the engine's parse and,
    // unless mode is -1, passes the tree through the English tree rule set.
    // A parse that falls apart is tried again on copies of the words with one
    // word's reading switched at a time: a noun after a noun that is also a
    // verb of the third person singular ("This function returns"), a verb
    // between a noun phrase's word and an auxiliary or a finite verb that is
    // also a noun ("the settings object is"). The first such parse into one
    // clause that uses the switched reading so is the result, made of the
    // copies (the words are then deleted with the fragments). Returns the code
    // of the parse kept.
    int Parse(const std::vector<CParseTree*>& words, CParseTree*& result, int mode) override;

    // The English reading rules ("to", correlatives, "part"), tagging, the
    // form and reading order rules, then the engine's filters. TRUE when a
    // reading was deleted.
    BOOL PreParse(std::vector<CParseTree*>& words) override;

    // Hooks around tagging; both do nothing here.
    virtual void BeforeTagging(std::vector<CParseTree*>& words);
    // Copies of the words' readings into the saved words (the ambiguity pass
    // and the restore pass keep the same copies); a word of one reading with
    // at most one form, which the tagger leaves as it is, gets a null entry.
    virtual void SaveWordsForAmbiguityPass(std::vector<CParseTree*>& words);
    virtual void SaveWordsForRestorePass(std::vector<CParseTree*>& words);
    // Saves the words, runs the tagger, then gives back what it removed
    // (restore pass). Without a tagger (before Load) the words are untouched.
    virtual void TagSentence(std::vector<CParseTree*>& words);
    // Gives every word not in the revision list its removed readings back
    // after the tagger's choice, and its first reading the removed forms.
    // Deletes the saved words.
    virtual void RestoreUntaggedReadings(std::vector<CParseTree*>& words);
    // For words of the ambiguity list, appends the saved readings that differ
    // from the first reading in category and lexeme. Deletes the saved words.
    virtual void RestoreAmbiguousReadings(std::vector<CParseTree*>& words);
    virtual void AfterTagging(std::vector<CParseTree*>& words);
    // The texts of a sentence's words and their lower-case forms.
    struct WordTexts;
    // The tagger, null before Load.
    virtual CStatTaggerBase* GetStatTagger();

    // Lines of "EngTagger.amb" and "EngTagger.rev" (filled by Load).
    std::vector<CString>& GetAmbiguityList() { return m_ambiguityList; }
    std::vector<CString>& GetRevisionList() { return m_revisionList; }
    const std::vector<CParseTree*>& GetSavedWords() const { return m_savedWords; }
    CEngTreeRuleSet* GetTreeRuleSet() const { return m_pTreeRules; }
    bool IsAmbiguityPassOn() const { return m_bAmbiguityPass; }
    bool IsRestorePassOn() const { return m_bRestorePass; }

    // Moves the first verb reading that has the key with the value in some
    // form to the place of the verb reading before it (among verb readings
    // only); nothing when it is the first verb reading or there is none.
    static void PromoteVerbReading(CParseTree* word, int key, int value);

private:
    // Deletes the saved copies and empties the list.
    void DeleteSavedWords();
    void SaveWords(std::vector<CParseTree*>& words);

    CStatTagger* m_pTagger = nullptr;         // owned
    bool m_bAmbiguityPass = false;
    bool m_bRestorePass = true;
    std::vector<CParseTree*> m_savedWords;     // owned while a tagging runs
    std::vector<CString> m_ambiguityList;
    std::vector<CString> m_revisionList;
    CEngTreeRuleSet* m_pTreeRules = nullptr;  // owned
    // The table PreParse made for its words while it runs, else null: the
    // steps between change readings only, never a text or the word list.
    const WordTexts* m_pWordTexts = nullptr;
};
