// CEngLanguageModule: the English language module (own categories, word
// classes and concept idents, and the loading of the English data).
#pragma once
#include "LanguageModuleBase.h"
#include "SemanticDictionary.h"

#include <utility>
#include <vector>

class CUnPackDB;

class CEngLanguageModule : public CLanguageModuleBase {
public:
    CEngLanguageModule();
    ~CEngLanguageModule() override;

    // The category part of a lexeme's ident: "I-EVERB_believe" gives VERB
    // (the cut is made at the last '_'). Empty when the ident has no such
    // shape.
    CString GetWordClassName(int lexemeId) override;
    // SEM-...-Y and SEM-...-N of the 15 English semantic classes give the
    // concept of "WN-EN-<class>"; 0 for any other id.
    int GetSemanticConceptId(int semanticClassId) override;
    // The module folder becomes folder/Eng. LOAD_LEXICON: lexicon, tagger and
    // semantic data; LOAD_VERB_FRAMES: the verb-frame database Ang.phr,
    // Ang.idx, Ang_quick.idx; always a new feature strategy; then the phrase
    // data from folder/Eng/Eng. Returns what loading the phrase data returns.
    int Load(const CString& folder, int flags) override;

    // Forwards to CUnPackDB::FindEntries of the verb-frame database; nothing
    // without one. A template so that it compiles where CUnPackDB is known.
    template <class DB = CUnPackDB, class... Args>
    void FindReqEntries(Args&&... args) {
        if (DB* db = static_cast<DB*>(m_verbFrames))
            db->FindEntries(std::forward<Args>(args)...);
    }
    // False when an id of the list is no English lexeme id; otherwise
    // whether the word belongs to the class.
    bool BelongsToSemanticClass(const std::vector<int>& ids, int classId) const;

    CUnPackDB* GetVerbFrameDb() const { return m_verbFrames; }
    CSemanticClasses& GetSemanticClasses() { return m_semanticClasses; }

private:
    void ReplaceVerbFrames(CUnPackDB* db);

    CUnPackDB* m_verbFrames = nullptr;  // owned; deleted with the factory's deleter
    void (*m_verbFramesDeleter)(CUnPackDB*) = nullptr;
    CSemanticClasses m_semanticClasses;
};
