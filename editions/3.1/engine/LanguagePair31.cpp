// The edition 3.1 language pair over the shared pair state: set-up, swaps
// that reopen the one dictionary of the current direction, and release.
#include "LanguagePair31.h"

#include "BilingualDictionary31.h"
#include "CategoryTable.h"
#include "CategoryTable31.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "LanguageModule31.h"
#include "PhraseMatch.h"

#include <utility>

namespace Edition31 {

namespace {

// Opens the dictionary of the current direction; null when it cannot be read.
::CBilingualDictionary* OpenCurrentDictionary() {
    if (!g_sourceLanguageModule || !g_targetLanguageModule) return nullptr;
    const CString pair = g_sourceLanguageModule->GetLanguageCode() + g_targetLanguageModule->GetLanguageCode();
    ::CBilingualDictionary* dictionary = CreateBilingualDictionary();
    if (dictionary->Open(pair, GetCurrentDictionaryPath()) != 0) {
        delete dictionary;
        return nullptr;
    }
    return dictionary;
}

void InstallSourceStrategy() {
    if (g_sourceLanguageModule) SetFeatureStrategy(g_sourceLanguageModule->GetStrategy());
}

}  // namespace

CString GetCurrentDictionaryPath() {
    if (!g_sourceLanguageModule || !g_targetLanguageModule) return CString();
    const CString pair = g_sourceLanguageModule->GetLanguageCode() + g_targetLanguageModule->GetLanguageCode();
    return g_dataDirectory + "/" + pair + "/" + pair + ".wrd";
}

void ReleaseLanguagePair() {
    if (GetUserPhraseFinder() == &AppendUserDictionaryPhrases) SetUserPhraseFinder(nullptr);
    // The 3.1 pair keeps its one dictionary as the current one; the shared
    // release deletes the modules and the (empty) dictionary pair.
    delete g_currentDictionary;
    g_currentDictionary = nullptr;
    ::ReleaseLanguagePair();
}

void SetUpLanguagePair(const CString& dataDirectory, CLanguageModule* source, CLanguageModule* target, int flags) {
    if (target == source) target = nullptr;
    // Modules of the old pair passed in again survive the release.
    for (CLanguageModule** installed : {&g_sourceLanguageModule, &g_targetLanguageModule})
        if (*installed && (*installed == source || *installed == target)) *installed = nullptr;
    ReleaseLanguagePair();

    g_dataDirectory = dataDirectory;
    g_sourceLanguageModule = source;
    g_targetLanguageModule = target;
    g_languageDirection = {-1, -1};
    BuildCategoryNameIndex();
    // Text phrases find the user-dictionary phrases of the 3.1 application.
    SetUserPhraseFinder(&AppendUserDictionaryPhrases);
    if (source) {
        g_languageDirection.source = source->GetLanguageId();
        source->Load(dataDirectory, flags);
        SetFeatureStrategy(source->GetStrategy());
    }
    if (target) {
        g_languageDirection.target = target->GetLanguageId();
        target->Load(dataDirectory, flags);
        SetFeatureStrategy(target->GetStrategy());
    }
    if (source && target && (flags & kOpenDictionaryFlag)) g_currentDictionary = OpenCurrentDictionary();
    // Names and answers kept while the modules loaded may differ now.
    AdvanceCategoryEpoch();
}

void SetLanguageDirection(int sourceLanguageId, int targetLanguageId) {
    if (sourceLanguageId != 0 || targetLanguageId != 0) {
        if (sourceLanguageId != g_languageDirection.target || targetLanguageId != g_languageDirection.source) return;
        // The current pair is its own reverse only when both ids are equal.
        if (sourceLanguageId == g_languageDirection.source) return;
        std::swap(g_languageDirection.source, g_languageDirection.target);
        std::swap(g_sourceLanguageModule, g_targetLanguageModule);
        AdvanceCategoryEpoch();
    }
    InstallSourceStrategy();
    if (g_currentDictionary) {
        delete g_currentDictionary;
        g_currentDictionary = nullptr;
        g_currentDictionary = OpenCurrentDictionary();
    }
}

}  // namespace Edition31
