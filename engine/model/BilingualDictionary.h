// CBilingualDictionary: the interface of a dictionary from one language of the
// pair to the other, and the hook through which the pair creates one.
#pragma once
#include "WinTypes.h"

class CDomainStatistics;

// Category of a translation: 0..33 subject domains, 35..39 usage labels,
// 40 general; as a look-up argument 40 stands for any category.
inline constexpr int kBilingualGeneralCategory = 40;
// Valid categories are 0 .. kBilingualCategoryCount - 1.
inline constexpr int kBilingualCategoryCount = 42;

// One translation of a source lexeme: the target lexeme id and its category.
struct CBilingualTranslation {
    DWORD target = 0;
    int category = kBilingualGeneralCategory;
};

// Lexeme ids are full ids (language and sub-kind bits included). The query
// operations answer "no translation" here; the dictionary library overrides
// them with the dictionary read from its file.
class CBilingualDictionary {
public:
    virtual ~CBilingualDictionary() = default;

    // Opens the dictionary file of a pair ("EngPol", "PolEng"); 0 on success,
    // non-zero on failure.
    virtual int Open(const char* pairName, const char* path) = 0;

    // Number of translations of sourceId in the category (40: all of them);
    // 0 for a category outside 0..41.
    virtual int GetTranslationCount(DWORD sourceId, int category) const { return 0; }
    // The index-th translation (from 0) of sourceId in the category (40: any);
    // 0 when there is none or the category is outside 0..41.
    virtual DWORD GetTranslation(DWORD sourceId, int index, int category) const { return 0; }
    // The same entry with its own category; {0, 40} when there is none.
    virtual CBilingualTranslation GetTranslationEntry(DWORD sourceId, int index, int category) const { return {}; }
    // True when targetId is one of the translations of sourceId in the category.
    virtual bool IsTranslation(DWORD sourceId, DWORD targetId, int category) const { return false; }
    bool IsAnyTranslation(DWORD sourceId, DWORD targetId) const {
        return IsTranslation(sourceId, targetId, kBilingualGeneralCategory);
    }
    // The translation the transfer uses: the index-th translation in the
    // preferred subject domains first, then in the category, then in any.
    virtual DWORD ChooseTranslation(DWORD sourceId, int index, int category) { return 0; }
    // The subject-domain statistics the dictionary owns; null when it has none.
    virtual CDomainStatistics* GetDomainStatistics() { return nullptr; }
    virtual int GetEntryCount() const { return 0; }
    // Position of the entry with exactly these values; -1 when none.
    virtual int FindEntryIndex(DWORD sourceId, DWORD targetId, int category) const { return -1; }
};

// Creates an empty dictionary object for OpenBilingualDictionary to open.
// The dictionary library installs its factory before the language pair is
// set up; without a factory no dictionary is opened.
using BilingualDictionaryFactory = CBilingualDictionary* (*)();
void SetBilingualDictionaryFactory(BilingualDictionaryFactory factory);
BilingualDictionaryFactory GetBilingualDictionaryFactory();
