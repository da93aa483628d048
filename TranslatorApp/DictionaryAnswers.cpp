// The main frame's answers about dictionaries, word sets and domains.
#include "DictionaryAnswers.h"

#include "BilingualDictionary.h"
#include "DictionaryLookup.h"
#include "DomainStatistics.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "ParseTree.h"
#include "PhraseDatabase.h"
#include "TranslatorApp.h"
#include "UserDataManager.h"

#include <memory>

namespace {

// Answers questions about phrases, the current bilingual dictionary, the user's word lists and the
// active domains. No state is kept between calls: each function fetches the global objects it
// needs and gives false or an empty list when one is absent.
constexpr int kAllCategories = 40;

}  // namespace

bool GetDictionaryPhraseText(int languageId, int phraseIndex, bool english, CString& text)
{
    // The top four bits of the id choose the module, so 0x10000005 asks for 0x10000000.
    CLanguageModule* module = GetLanguageModule(languageId & 0xF0000000);
    CPhraseDatabase* phrases = module ? module->GetPhrasesDatabase() : nullptr;
    if (!phrases)
        return false;
    // Only the low 20 bits number the phrase: 0x12345678 becomes 0x45678. The tree is owned here
    // and freed on return; text stays untouched on failure.
    std::unique_ptr<CParseTree> tree(phrases->GetPhraseTree(phraseIndex & 0xFFFFF));
    if (!tree)
        return false;
    text = FormatPhraseTree(tree.get(), english);
    return true;
}

std::vector<std::pair<int, int>> GetDictionaryPhraseTranslations(int phraseId)
{
    std::vector<std::pair<int, int>> translations;
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    if (!dictionary)
        return translations;
    const DWORD id = static_cast<DWORD>(phraseId);
    // The count and the entries must use the same id and category argument, or i would index a
    // different list.
    const int count = dictionary->GetTranslationCount(id, kAllCategories);
    for (int i = 0; i < count; ++i) {
        const CBilingualTranslation t = dictionary->GetTranslationEntry(id, i, kAllCategories);
        translations.emplace_back(static_cast<int>(t.target), t.category);
    }
    return translations;
}

bool IsWordInNotTranslatedSets(const CString& word, int languageId)
{
    CUserDataManager* data = GetUserDataManager();
    return data && !word.IsEmpty() && data->GetNotTranslatedSets().ContainsWord(word, languageId);
}

bool HasUserDictionaryEntryFor(const CString& text, int languageId)
{
    CUserDataManager* data = GetUserDataManager();
    return data && !data->GetDictionaries().FindEntries(text, languageId).empty();
}

std::vector<CString> GetAutoContextNames()
{
    std::vector<CString> names;
    const CTranslatorApp* app = AfxGetTranslatorApp();
    if (!app)
        return names;
    for (int domain : GetCurrentActiveDomains()) {
        // Domains without a name are skipped; the rest keep their order.
        CString name = app->GetContextName(domain, false);
        if (!name.IsEmpty())
            names.push_back(name);
    }
    return names;
}
