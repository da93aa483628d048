// CLanguageModuleBase: what the English and Polish language modules share:
// the own category table and its index, the id-space answers for ids of the
// module's language, ident resolution, and the loading of the phrase data.
#pragma once
#include "CategoryTable.h"
#include "LanguageModule.h"

#include "CString.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CException;
class CMorphStore;
class CParseTree;
class CPhraseDatabase;
class CPhraseDictionary;
class CSemanticNet;

// Deletes the feature strategy a module holds with the deleter registered
// with its factory when it was made (the strategy class lives in a later
// library).
struct FeatureStrategyHolder {
    FeatureStrategyHolder() = default;
    ~FeatureStrategyHolder() { Reset(nullptr); }
    FeatureStrategyHolder(const FeatureStrategyHolder&) = delete;
    FeatureStrategyHolder& operator=(const FeatureStrategyHolder&) = delete;
    // Deletes the held strategy and keeps the new one.
    void Reset(CFeatureStrategy* strategy);
    CFeatureStrategy* Get() const { return m_strategy; }

private:
    CFeatureStrategy* m_strategy = nullptr;
    void (*m_deleter)(CFeatureStrategy*) = nullptr;
};

class CLanguageModuleBase : public CLanguageModule {
public:
    ~CLanguageModuleBase() override;
    CLanguageModuleBase(const CLanguageModuleBase&) = delete;
    CLanguageModuleBase& operator=(const CLanguageModuleBase&) = delete;

    // ---- id space of the module's language
    int NameToId(const char* name, bool searchBuiltIn, const CConstraintList* constraints) override;
    CString IdToName(int id) override;
    int GetIdKind(int id) override;
    int GetWordClassCategory(int wordClass) override;
    int GetWordClassIndex(int categoryId) override;
    char* FormatIdent(char* buffer, int size, const char* categoryName, const char* lemma) override;
    int GetLanguageId() const override { return m_languageId; }
    bool IsA(int id, int ancestor) override;
    std::vector<int> GetRelated(int id, int ancestor) override;
    CString GetDataDir() const override { return m_dataDir; }
    CString GetLanguageCode() const override { return m_languageCode; }
    // The phrase data from the stem (module folder + "/" + code): with
    // LOAD_PHRASES the phrase database stem + ".phr", with
    // LOAD_PHRASE_DICTIONARY the dictionary phrases stem + "Phrases.db".
    // 0 when everything asked for opened; 1 when the phrase database (which
    // then ends the load) or the phrase dictionary failed; GetLoadError says
    // why.
    int Load(const CString& stem, int flags) override;
    int GetCategoryCount() const override { return m_categoryCount; }
    CFeatureStrategy* GetStrategy() const override { return m_strategy.Get(); }
    // The first reading of the lemma whose category is-a the category and,
    // with constraints, one of whose forms holds every pair; 1 when none.
    // Readings come from the tagger; without one, from the lexicon and the
    // language's morphology store directly.
    int FindLexemeId(const char* lemma, int category, const CConstraintList* constraints) override;
    // "<category name>_<lemma>".
    int ResolveIdent(const char* text, const CConstraintList* constraints) override;
    // "I-" + letter + category name + "_" + lemma; "ERROR!" without a lexicon
    // or for a lexeme it does not know.
    CString GetIdentText(int id) override;
    char GetLanguageLetter() const override { return m_letter; }
    CLexicon* GetLexicon() const override { return m_lexicon.get(); }
    CAbstractTagger* GetTagger() const override { return m_tagger.get(); }
    CPhraseDatabase* GetPhrasesDatabase() const override { return m_phraseDatabase.get(); }
    CPhraseDictionary* GetPhraseDictionary() const override { return m_phraseDictionary.get(); }
    CSemanticNet* GetSemanticNet() const override { return m_semantics.get(); }

    // The category index entry at a position (id & 0xfffff); a position
    // outside 0..count answers the entry at position 2.
    const CCategoryEntry& GetCategoryEntry(int index) const;
    const CCategoryEntry* GetCategoryTable() const { return m_categoryTable; }
    int GetWordClassCount() const { return m_wordClassCount; }
    // What went wrong in the last Load (empty when nothing did); one line per
    // part that could not be loaded.
    const CString& GetLoadError() const { return m_loadError; }

protected:
    // table: count rows followed by the closing row; wordClasses: the
    // category of each word-class number.
    CLanguageModuleBase(int languageId, char letter, const char* code, const CCategoryEntry* table, int count,
                        const int* wordClasses, int wordClassCount);

    void BuildCategoryIndex();
    // True for ids of this module's own table (language and sub-kind 1;
    // bits 26-27 ignored) whose index lies inside the table.
    bool IsOwnCategoryId(int id) const;
    // The concept id the semantic data gives a concept ident ("WN-..."): the
    // whole ident first, then the ident from its fifth character on (the form
    // name look-ups use), so that either spelling of the data finds it. 0
    // without semantic data or when neither is known.
    int GetConceptIdOfIdent(const char* ident);

    // The steps every language's Load shares: a new tagger from the factory
    // (the old one deleted first; a failing factory leaves none), and a new
    // feature strategy, installed when this module is the source (or its
    // old strategy was the installed one).
    void ReplaceTagger();
    void ReplaceStrategy();
    // Replaces the lexicon; the tagger that read the old one goes first.
    void ReplaceLexicon(CLexicon* lexicon);
    // The start of a language's Load: no load error yet, and the data folder
    // is folder + "/" + the language code.
    void BeginLoad(const CString& folder);
    // The end of a language's Load: a new feature strategy, then the phrase
    // data from the stem data folder + "/" + code (see Load).
    int FinishLoad(int flags);
    // The lexicon part of a language's Load: installs the lexicon and then
    // runs loadLexicon (an incomplete lexicon is kept and noted as
    // "<languageName> lexicon incomplete in <data dir>"; an exception leaves
    // the load), then a new tagger and fresh semantic data from
    // makeSemantics (a failure is noted and leaves none).
    void LoadLexiconAndSemantics(CLexicon* lexicon, const std::function<bool()>& loadLexicon,
                                 const char* languageName,
                                 const std::function<std::unique_ptr<CSemanticNet>()>& makeSemantics);
    void AddLoadError(const CString& message);
    // Notes the message of an engine exception, which is deleted.
    void AddLoadError(CException* e);
    // The morphology store of the language, read on first use from the data
    // folder; null when it cannot be read.
    const CMorphStore* GetMorphStore();

    const char* m_identFormat = "I-%c%s_%s";
    int m_languageId = -1;
    char m_letter = 0;
    const CCategoryEntry* m_categoryTable = nullptr;
    std::vector<CCategoryEntry> m_categoryIndex;
    // The table's rows by name (strcmp order, equal names in table order), so
    // that a name of none of them is turned away without a pass over all.
    std::vector<const CCategoryEntry*> m_categoryByName;
    CString m_dataDir;
    CString m_languageCode;
    std::unique_ptr<CLexicon> m_lexicon;
    std::unique_ptr<CPhraseDatabase> m_phraseDatabase;
    std::unique_ptr<CPhraseDictionary> m_phraseDictionary;
    std::unique_ptr<CAbstractTagger> m_tagger;
    std::unique_ptr<CSemanticNet> m_semantics;
    const int* m_wordClasses = nullptr;
    int m_wordClassCount = 0;
    int m_categoryCount = 0;
    FeatureStrategyHolder m_strategy;
    CString m_loadError;

private:
    // Answers of NameToId by name, constraints and built-in search, kept while
    // the lexicon, tagger and semantic data that gave them stay: resolving an
    // ident runs the tagger on its lemma, and the rules ask for the same names
    // for every word. A load, or a new lexicon or tagger, forgets them.
    std::unordered_map<std::string, int> m_nameIds;
    std::string m_nameKey; // NameToId's key buffer
    const void* m_nameIdsLexicon = nullptr;
    const void* m_nameIdsTagger = nullptr;
    const void* m_nameIdsSemantics = nullptr;
    // Ident texts of lexemes by id (the lemma is a reverse look-up in the
    // lexicon, and the transfer asks for the same lexemes again and again),
    // kept and forgotten with the answers of NameToId.
    std::unordered_map<int, CString> m_identTexts;
    static constexpr size_t kIdentTextsKept = 65536;
    // Answers of IsA for the module's own categories that the fixed category
    // table decides (the walk ends in this table or among the built-in
    // categories): the rules ask them for every word and rule.
    struct OwnIsAnswer {
        int id = 0;
        int ancestor = 0;
        signed char answer = -1;  // -1: not asked yet
    };
    static constexpr unsigned kOwnIsABits = 10;
    std::array<OwnIsAnswer, size_t{1} << kOwnIsABits> m_ownIsA{};
    void ForgetNames()
    {
        m_nameIds.clear();
        m_identTexts.clear();
        AdvanceCategoryEpoch();
    }
    // Forgets the kept names when the lexicon, tagger or semantic data that
    // gave them are no longer those in use.
    void CheckNamesOfCurrentData();
    int LookUpName(const char* name, bool searchBuiltIn, const CConstraintList* constraints);
    struct Reading;
    // Readings of a word as the tagger would build them, from the lexicon and
    // the morphology store.
    std::vector<Reading> ReadingsFromLexicon(const char* word, bool withForms);
    int CategoryOfLexeme(int lexemeId);
    void GetMorphCodes(int lexemeId, int& set, int& lexCode);

    std::unique_ptr<CMorphStore> m_morphStore;
    bool m_morphStoreTried = false;
};
