// CTransferBase: abstract root of both transfer directions; the lexical
// transfer of one node, its user-dictionary lookup, the default child
// transfer and the loading of the verb rection lexicon.
#pragma once

#include "TreeStage.h"

#include <string>
#include <unordered_map>

class CAbstractTagger;
class CLanguageModule;
class CParseTree;
class CRektion;

class CTransferBase : public CTreeStage {
public:
    CTransferBase();
    // Resets the process-wide cached language pair and deletes the rection
    // lexicon.
    ~CTransferBase() override;
    CTransferBase(const CTransferBase&) = delete;
    CTransferBase& operator=(const CTransferBase&) = delete;

    // Loads the stage's data when a translation run begins.
    virtual bool LoadData() = 0;
    // Rewrites the parser's source tree of one sentence in place; returns
    // the root of the target tree.
    virtual CParseTree* ProcessTree(CParseTree* tree) = 0;
    // Category dispatch of the direction for one node.
    virtual CParseTree* TransferNode(CParseTree* node) = 0;

    // Chooses and sets the target lexeme (or phrase, or text) of one node.
    // presetTarget forces a target id (0: choose from the dictionary);
    // searchAlternatives lets other readings and a fresh word analysis
    // stand in when the node's own reading has no translation.
    virtual CParseTree* TranslateLexeme(CParseTree* node, int presetTarget,
                                        bool searchAlternatives);
    // Phrase transfer (carried out by CPhraseTransfer).
    // Multi-word phrase transfer of the whole tree.
    virtual CParseTree* TranslatePhrases(CParseTree* tree);
    // Phrase transfer of one node; returns the node or its replacement.
    virtual CParseTree* TranslatePhraseNode(CParseTree* node);
    // Replaces leaves standing for target phrases by the phrases' subtrees.
    virtual CParseTree* ExpandTargetPhrases(CParseTree* tree);
    // Forwards to the rection lexicon (direction 1 when languageId is the
    // source language, else 2); the third argument is not used.
    virtual CParseTree* ApplyRection(CParseTree* node, int languageId, int unused);
    // Turns one leaf whose lexeme is a target phrase id into the phrase.
    virtual CParseTree* ExpandTargetPhrase(CParseTree* leaf);

    // Loads the rection lexicon of the current language pair; false when
    // the pair is unchanged since the last call, when modules or data are
    // missing, or when the cache could not be read.
    bool LoadRection();
    // User-dictionary lookup of one node; may set target and the node's
    // text. Returns whether an entry was found.
    bool TranslateByUserDictionary(CParseTree* node, int& target);
    // Whether the user dictionaries are on and hold an entry for the node's
    // lexeme: such an entry wins over the choices the rules make by context.
    bool HasUserDictionaryEntry(CParseTree* node) const;
    // Replaces every child, left to right, by TransferNode on it.
    CParseTree* TransferChildren(CParseTree* node);

    CRektion* GetRektion() const { return m_pRektion; }

    // The tree toolkit's lookup of a word's lexeme, answered once per loaded
    // data: the rules ask for the same few words at every leaf, and each
    // answer is a full word analysis. Hides the toolkit's version for the
    // rules of both directions.
    static int LookupLexeme(const char* word, int category, int key, int value, bool useSourceLexicon);

    // The shared passes of both directions (verb phrases, compound and
    // shared words, tree phrases), carried out by their own classes.
    int InsertVerbPhrases(CParseTree* tree);
    void ExpandCompoundWords(CParseTree* node);
    void ExpandSharedWords(CParseTree* node);
    static void PushAgreementDown(CParseTree* node);
    // May replace the tree's root; the caller's pointer is updated.
    int ApplyTreePhrases(CParseTree*& tree);

    // Language ids of the pair seen by the last LoadRection of any transfer
    // object; -1 when unknown.
    static int GetCachedSourceLanguage() { return s_nSourceLanguage; }
    static int GetCachedTargetLanguage() { return s_nTargetLanguage; }
    // Forgets the cached pair so the next LoadRection reads again.
    static void ResetCachedLanguages();

protected:
    CRektion* m_pRektion = nullptr;

    static int s_nSourceLanguage;
    static int s_nTargetLanguage;

private:
    // Answers of LookupLexeme, valid while the data that gave them is loaded;
    // one memo per thread, so that no two threads share it.
    struct LexemeMemo {
        unsigned long epoch = 0;
        CLanguageModule* source = nullptr;
        CLanguageModule* target = nullptr;
        CAbstractTagger* sourceTagger = nullptr;
        CAbstractTagger* targetTagger = nullptr;
        std::unordered_map<std::string, int> ids;
        std::string key;   // the lookup's key buffer
        // The latest answers by the word's address: most words are the
        // rules' literals, asked again for every node. The text is kept to
        // tell a reused buffer from the literal.
        struct Recent {
            const char* word = nullptr;
            int numbers[4] = {};
            int id = 0;
            std::string text;
        };
        static constexpr size_t kRecent = 64;
        Recent recent[kRecent];
    };
    static thread_local LexemeMemo s_lexemeMemo;
    // This thread's memo, found once per look-up (the compiler would find
    // the thread's copy again after every call).
    static LexemeMemo& ThreadMemo();
};
