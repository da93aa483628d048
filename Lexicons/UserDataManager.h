// CUserDataManager: the one global holder of the user dictionaries and the
// two word-set collections (not translated, ignored by the spelling checker).
#pragma once
#include "UserDictionaryManager.h"
#include "WordSetCollection.h"

class CUserDataManager {
public:
    CUserDataManager() = default;
    CUserDataManager(const CUserDataManager&) = delete;
    CUserDataManager& operator=(const CUserDataManager&) = delete;
    virtual ~CUserDataManager() = default;

    CUserDictionaryManager& GetDictionaries() { return m_dictionaries; }
    CWordSetCollection& GetNotTranslatedSets() { return m_notTranslated; }
    CWordSetCollection& GetIgnoredSets() { return m_ignored; }

    // When path is loaded in both collections, one set becomes a copy of the other.
    void CopyIgnoredToNotTranslated(const CString& path);
    void CopyNotTranslatedToIgnored(const CString& path);
    void SyncNotTranslatedFromIgnored();
    void SyncIgnoredFromNotTranslated();

    CUserDictionaryManager m_dictionaries;
    CWordSetCollection m_notTranslated;
    CWordSetCollection m_ignored;
};

// The global object (lives for the whole program).
CUserDataManager* GetUserDataManager();
