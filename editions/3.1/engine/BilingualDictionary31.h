// Edition31::CBilingualDictionary: the bilingual dictionary file with the
// 3.1 categories (0..40), its own per-domain entry counts, the 3.1
// subject-domain table and the choice of translations by the user's contexts
// and the three most frequent domains of the text.
#pragma once

#include "BilingualDictionaryFile.h"

namespace Edition31 {

// Categories 0..40; 40 means "any" in a query.
constexpr int kDictionaryCategoryCount = 41;
constexpr int kGeneralCategory = 40;
constexpr int kSubjectDomainCount = 34;

class CBilingualDictionary : public CBilingualDictionaryFile {
public:
    CBilingualDictionary();

    // Reads the file and counts its entries per category.
    int Open(const char* pairName, const char* path) override;

    // As the file's, but a category outside 0..40 gives 0 / {0, 40}.
    int GetTranslationCount(DWORD sourceId, int category) const override;
    DWORD GetTranslation(DWORD sourceId, int index, int category) const override;
    CBilingualTranslation GetTranslationEntry(DWORD sourceId, int index, int category) const override;

    // The three leading domains of the text (-1 when none).
    void GetActiveDomains(int& first, int& second, int& third) const;
    // The index-th translation in the preferred domains (user contexts, then
    // with AutoContext the active domains), else in the category, else any.
    DWORD ChooseTranslation(DWORD sourceId, int index, int category) override;

    // Entries per category counted by Open.
    int GetDomainEntryCount(int category) const;
    // For tests: sets the count of a category.
    void SetDomainEntryCount(int category, int count);

private:
    int m_domainEntryCounts[kDictionaryCategoryCount] = {};
};

// One row of the subject-domain table.
struct CDomainEntry {
    int code;
    const char* polish;
    const char* english;
    const char* german;
    const char* french;
    const char* label;
};

// The code of the first row whose label equals the text ignoring case; 40
// when none; the empty text finds row 34.
int LookupDomainCategory(const char* label);
// The row of a code; row 40 for a code outside 0..40.
const CDomainEntry& GetDomainEntry(int code);

// Creates the 3.1 dictionary for the language pair to open.
::CBilingualDictionary* CreateBilingualDictionary();

}  // namespace Edition31
