// CUserDataManager: the global user data and the copies between the two
// word-set collections.
#include "UserDataManager.h"

namespace {

CUserDataManager g_userDataManager;

// The sets are assigned only when FindSet gives one in both collections, and the address test
// keeps a set from being assigned to itself.
void CopySet(CWordSetCollection& from, CWordSetCollection& to, const CString& path) {
    const CWordSet* source = from.FindSet(path);
    CWordSet* target = to.FindSet(path);
    if (source && target && source != target)
        *target = *source;
}

}  // namespace

CUserDataManager* GetUserDataManager() { return &g_userDataManager; }

void CUserDataManager::CopyIgnoredToNotTranslated(const CString& path) { CopySet(m_ignored, m_notTranslated, path); }

void CUserDataManager::CopyNotTranslatedToIgnored(const CString& path) { CopySet(m_notTranslated, m_ignored, path); }

void CUserDataManager::SyncNotTranslatedFromIgnored() {
    // Only paths of the source collection are walked, so a set loaded just in the other one keeps
    // its words. The walked collection itself is not changed.
    for (const auto& [path, set] : m_ignored.GetSets())
        CopyIgnoredToNotTranslated(path);
}

void CUserDataManager::SyncIgnoredFromNotTranslated() {
    for (const auto& [path, set] : m_notTranslated.GetSets())
        CopyNotTranslatedToIgnored(path);
}
