// The language pair state: set-up, direction swaps and release of the two
// modules and the two bilingual dictionaries.
#include "LanguageDirection.h"

#include "BilingualDictionary.h"
#include "CategoryTable.h"
#include "LanguageModule.h"
#include "CodePage.h"
#include "Path.h"

#include <string>
#include <tuple>
#include <utility>

constinit CLanguageDirection g_languageDirection = {0, 0};
constinit CLanguageModule* g_sourceLanguageModule = nullptr;
constinit CLanguageModule* g_targetLanguageModule = nullptr;
// Not constinit: a std::string is not a constant expression for every
// compiler and library pair the project builds with.
CString g_dataDirectory;
constinit CBilingualDictionary* g_forwardDictionary = nullptr;
constinit CBilingualDictionary* g_backwardDictionary = nullptr;
constinit CBilingualDictionary* g_currentDictionary = nullptr;
constinit CFeatureStrategy* g_featureStrategy = nullptr;

namespace {

constinit BilingualDictionaryFactory g_dictionaryFactory = nullptr;

// True while the modules are swapped against the order of the set-up, i.e.
// the backward dictionary serves the running direction.
constinit bool g_pairReversed = false;

// Why the last set-up has no bilingual dictionary, "" when it has both.
CString g_dictionaryError;

// The current dictionary is the one of the running direction: forward in the
// order of the set-up, backward after an odd number of swaps.
void SelectCurrentDictionary() {
    g_currentDictionary = g_pairReversed ? g_backwardDictionary : g_forwardDictionary;
}

void InstallSourceStrategy() {
    if (g_sourceLanguageModule)
        SetFeatureStrategy(g_sourceLanguageModule->GetStrategy());
}

}  // namespace

void SetBilingualDictionaryFactory(BilingualDictionaryFactory factory) { g_dictionaryFactory = factory; }
BilingualDictionaryFactory GetBilingualDictionaryFactory() { return g_dictionaryFactory; }

CLanguageDirection* GetLanguageDirection() { return &g_languageDirection; }
CLanguageModule* GetSourceLanguageModule() { return g_sourceLanguageModule; }
CLanguageModule* GetTargetLanguageModule() { return g_targetLanguageModule; }
CBilingualDictionary* GetCurrentDictionary() { return g_currentDictionary; }
const CString& GetDataDirectory() { return g_dataDirectory; }

CLanguageModule* GetLanguageModule(int languageId) {
    if (g_sourceLanguageModule && g_sourceLanguageModule->GetLanguageId() == languageId)
        return g_sourceLanguageModule;
    return g_targetLanguageModule;
}

void SetFeatureStrategy(CFeatureStrategy* strategy) { g_featureStrategy = strategy; }
CFeatureStrategy* GetFeatureStrategy() { return g_featureStrategy; }

void SetUpLanguagePair(const CString& dataDirectory, CLanguageModule* source, CLanguageModule* target, int flags) {
    // One object cannot be both sides: the pair would delete it twice.
    if (target == source)
        target = nullptr;
    // Modules of the old pair that are passed in again are kept: the release
    // below deletes only the others.
    for (CLanguageModule** installed : {&g_sourceLanguageModule, &g_targetLanguageModule})
        if (*installed && (*installed == source || *installed == target))
            *installed = nullptr;
    ReleaseLanguagePair();

    g_dataDirectory = dataDirectory;
    g_dictionaryError.Empty();
    g_sourceLanguageModule = source;
    g_targetLanguageModule = target;
    // -1 until the module is asked; a side without a module is none (0).
    g_languageDirection = {source ? -1 : 0, target ? -1 : 0};
    g_pairReversed = false;

    BuildCategoryNameIndex();

    // The id is set before the module loads: its loading resolves names of
    // its own language, which are routed by that id.
    if (source) {
        g_languageDirection.source = source->GetLanguageId();
        source->Load(dataDirectory, flags);
    }
    if (target) {
        g_languageDirection.target = target->GetLanguageId();
        target->Load(dataDirectory, flags);
    }

    if (source && target && (flags & LOAD_DICTIONARIES)) {
        g_forwardDictionary = OpenBilingualDictionary(dataDirectory, source, target);
        g_backwardDictionary = OpenBilingualDictionary(dataDirectory, target, source);
        SelectCurrentDictionary();
        // A pair without its dictionaries would translate nothing: the
        // program is told, to show it where it shows its other failures.
        if (g_dictionaryFactory) {
            for (auto [dictionary, first, second] : {std::tuple{g_forwardDictionary, source, target},
                                                      std::tuple{g_backwardDictionary, target, source}}) {
                if (dictionary) continue;
                const CString pairName = first->GetLanguageCode() + second->GetLanguageCode();
                if (!g_dictionaryError.IsEmpty()) g_dictionaryError += "\n";
                g_dictionaryError += CString(CP1250("Brak słownika lub słownik uszkodzony: ")) +
                                     GetBilingualDictionaryPath(dataDirectory, pairName);
            }
        }
    }

    // Each Load installs its own module's strategy; the target loads last,
    // so put the source's back.
    InstallSourceStrategy();
    // Names resolved while the modules loaded may answer otherwise now.
    AdvanceCategoryEpoch();
}

const CString& GetBilingualDictionaryError() { return g_dictionaryError; }

CString GetBilingualDictionaryPath(const CString& dataDirectory, const CString& pairName) {
    // "data" and "data\\" give the same path; separators come out as '/'.
    return platform::JoinPath(platform::JoinPath(dataDirectory, pairName), pairName + ".wrd");
}

CBilingualDictionary* OpenBilingualDictionary(const CString& dataDirectory, CLanguageModule* first, CLanguageModule* second) {
    if (!first || !second || !g_dictionaryFactory)
        return nullptr;
    const CString pairName = first->GetLanguageCode() + second->GetLanguageCode();
    const CString path = GetBilingualDictionaryPath(dataDirectory, pairName);
    CBilingualDictionary* dictionary = g_dictionaryFactory();
    if (!dictionary)
        return nullptr;
    if (dictionary->Open(pairName, path) != 0) {
        delete dictionary;
        return nullptr;
    }
    return dictionary;
}

void SetLanguageDirection(int sourceLanguageId, int targetLanguageId) {
    if (sourceLanguageId == g_languageDirection.source && targetLanguageId == g_languageDirection.target)
        return;

    if (sourceLanguageId == 0 && targetLanguageId == 0) {
        // After the modules reloaded their data (each Load replaces its
        // strategy): install the source's again. The direction is unchanged,
        // and so is the dictionary that serves it.
        InstallSourceStrategy();
        SelectCurrentDictionary();
        return;
    }

    if (sourceLanguageId != g_languageDirection.target || targetLanguageId != g_languageDirection.source)
        return;

    std::swap(g_languageDirection.source, g_languageDirection.target);
    std::swap(g_sourceLanguageModule, g_targetLanguageModule);
    g_pairReversed = !g_pairReversed;
    AdvanceCategoryEpoch();
    InstallSourceStrategy();
    SelectCurrentDictionary();
}

void ReleaseLanguagePair() {
    AdvanceCategoryEpoch();
    g_dataDirectory.Empty();
    g_languageDirection = {0, 0};

    delete g_sourceLanguageModule;
    g_sourceLanguageModule = nullptr;
    delete g_targetLanguageModule;
    g_targetLanguageModule = nullptr;
    delete g_forwardDictionary;
    g_forwardDictionary = nullptr;
    delete g_backwardDictionary;
    g_backwardDictionary = nullptr;
    g_currentDictionary = nullptr;
    g_pairReversed = false;
    // The strategy belonged to a module just deleted.
    g_featureStrategy = nullptr;
}

void ReleaseLanguageData() {
    ReleaseLanguagePair();
    ClearCategoryNameIndex();
}
