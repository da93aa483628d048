// The user's word choices and the per-word rules applied after lexical
// analysis: they trim or replace a word's readings and mark words that must
// stay untranslated with a TRANSLATE-HINT.
#include "WordChoiceRules.h"

#include "BilingualDictionary.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "DomainStatistics.h"
#include "EngineOptions.h"
#include "EngineUtils.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "Property.h"
#include "SyntForm.h"
#include "UserDataManager.h"
#include "WordTagger.h"

#include <algorithm>
#include <utility>

// Adjusts the words of an analysed sentence in place, before it is translated. The user's choices
// come first, then the word rules run over the words from left to right, and last the first
// readings are counted for the domain statistics. The steps communicate through the words
// themselves: a TRANSLATE-HINT set by an earlier step makes later rules leave the word alone.
// Languages, dictionaries, user data and option switches come from global state, so the direction
// must be set before any of this runs.
int g_TranslateFirstCapitalizedPron = 0;

namespace {

constexpr int kKindMask = 0x3F00000;
constexpr int kKindShift = 20;

// Bits 20 to 25 hold the kind: 0x200000 gives 2 and 0x500000 gives 5.
int KindOf(int id) { return (id & kKindMask) >> kKindShift; }

int SourceLanguage() {
    CLanguageDirection* direction = GetLanguageDirection();
    return direction ? direction->source : 0;
}

int TargetLanguage() {
    CLanguageDirection* direction = GetLanguageDirection();
    return direction ? direction->target : 0;
}

CString LowerText(const CString& text) {
    CString lower = text;
    for (int i = 0; i < lower.GetLength(); ++i) lower.SetAt(i, ToLowerChar(lower[i]));
    return lower;
}

CString LowerFirst(const CString& text) {
    CString lower = text;
    if (!lower.IsEmpty()) lower.SetAt(0, ToLowerChar(lower[0]));
    return lower;
}

bool HasProperty(const CParseTree* word, int type) { return word->FindProperty(type) != nullptr; }

// Deletes every reading; the node has no current reading afterwards.
void DeleteAllReadings(CParseTree* word) {
    // The current reading is one of those about to be deleted, so the word has to let go of it
    // first.
    word->SetSyntForm(nullptr);
    for (CSyntForm* form : word->GetSyntForms()) delete form;
    word->GetSyntForms().clear();
}

// The category a user-dictionary part of speech stands for in the source
// module; NOUN0 for "not given" or a part of speech the module lacks.
int CategoryOfPartOfSpeech(int partOfSpeech) {
    if (partOfSpeech < 0) return ID_NOUN0;
    CLanguageModule* module = GetSourceLanguageModule();
    int category = module ? module->GetWordClassCategory(partOfSpeech) : 0;
    return category ? category : ID_NOUN0;
}

// A reading of lexeme and category found or appended, with one empty form
// when it has none.
CSyntForm* AddReadingWithForm(CParseTree* word, int lexemeId, int category) {
    CSyntForm* form = FindOrAddSyntForm(word, &lexemeId, &category);
    if (form && form->GetMorphForms().empty()) form->GetMorphForms().push_back(new CMorphForm);
    // The first reading added becomes current; further calls for the same word do not displace it.
    if (form && !word->GetSyntForm()) word->SetSyntForm(form);
    return form;
}

bool IsPronounCategory(int category) {
    return category == ID_PRON0 || category == ID_PER_PRON || category == ID_REFL_PRON;
}

} // namespace

bool IsKeptUntranslated(const CParseTree* word) {
    if (!word) return false;
    for (const CProperty* property : word->GetProperties()) {
        if (!property || property->GetType() != ID_TRANSLATE_HINT) continue;
        const auto* hint = dynamic_cast<const CAdvancedProperty*>(property);
        // A hint for a chosen meaning has the same type but carries the meaning's id and
        // reference, so both values are compared.
        if (hint && hint->GetId() == 0 && hint->GetFlexInfo() == -1) return true;
    }
    return false;
}

void AddTranslateHint(CParseTree* word, int value, int flexInfo) {
    // No check for an existing hint is made here; callers that must not add a second one test for
    // it themselves.
    word->AddProperty(new CAdvancedProperty(ID_TRANSLATE_HINT, value, flexInfo));
}

void MakeUnknownWord(CParseTree* word) {
    if (!word) return;
    word->RemoveProperties(ID_COMPOUND_WORD);
    // With the old readings gone, the lookup below has nothing to match and has to add a new
    // reading.
    DeleteAllReadings(word);
    int lexemeId = 0;
    int category = ID_NOUN0;
    CSyntForm* form = FindOrAddSyntForm(word, &lexemeId, &category);
    std::vector<CProperty*>& properties = word->GetProperties();
    properties.insert(properties.begin(), new CSimpleProperty(ID_NOT_WORD, 0));
    if (!form) return;
    word->SetSyntForm(form);
    CMorphForm* morph = new CMorphForm;
    morph->SetValue(ID_PERSON, ID_F_THIRD_P);
    form->GetMorphForms().push_back(morph);
}

void ApplyChosenMeaning(CParseTree* word, int meaningId) {
    if (!word) return;
    // Kind 5 marks a user-dictionary translation; any other id is looked for among the current
    // dictionary's translations.
    const bool userTranslation = KindOf(meaningId) == 5;
    CUserDictEntry* entry = nullptr;
    int entryCategory = 0;
    if (userTranslation) {
        entry = GetUserDataManager()->GetDictionaries().GetEntry(meaningId);
        if (entry) entryCategory = CategoryOfPartOfSpeech(entry->m_partOfSpeech);
    }
    CBilingualDictionary* dictionary = GetCurrentDictionary();

    // A user translation fits by part of speech alone. A dictionary meaning fits only if it is
    // listed among the translations of the reading's own lexeme.
    auto fits = [&](const CSyntForm* form) {
        if (userTranslation) return entry != nullptr && form->GetCategory() == entryCategory;
        if (!dictionary) return false;
        const DWORD source = static_cast<DWORD>(form->GetLexemeId());
        const int count = dictionary->GetTranslationCount(source, kBilingualGeneralCategory);
        for (int n = 0; n < count; ++n)
            if (dictionary->GetTranslation(source, n, kBilingualGeneralCategory) == static_cast<DWORD>(meaningId))
                return true;
        return false;
    };

    std::vector<CSyntForm*>& readings = word->GetSyntForms();
    CSyntForm* current = word->GetSyntForm();
    bool anyFits = false;
    // The index moves on only past a fitting reading, since erasing brings the next one to the
    // same place. With readings A, B and C where only B fits, A and C go. If none fits, A and B go
    // and C stays.
    for (size_t i = 0; i < readings.size();) {
        if (fits(readings[i])) {
            anyFits = true;
            ++i;
            continue;
        }
        if (readings.size() <= 1) break;  // the last reading always stays
        // Forgets the current reading before it is deleted, so that the code after the loop cannot
        // select a freed one.
        if (readings[i] == current) current = nullptr;
        delete readings[i];
        readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(i));
    }
    word->SetSyntForm(nullptr);
    // When the old current reading was removed, the first survivor takes its place.
    if (!current && !readings.empty()) current = readings.front();
    if (current) word->SetSyntForm(current);

    // No reading has the entry's part of speech, so one is added for it, with lexeme 0 if the
    // entry names no target lexeme.
    if (userTranslation && entry && !anyFits) {
        const int lexemeId = entry->m_targetLexemeId ? MakeUserDictLexemeId(TargetLanguage(), entry->m_targetLexemeId) : 0;
        CSyntForm* form = new CSyntForm;
        form->SetCategory(entryCategory);
        form->SetLexemeId(lexemeId);
        form->GetMorphForms().push_back(new CMorphForm);
        readings.push_back(form);
        // The new reading becomes current only if the word has no other.
        if (!word->GetSyntForm()) word->SetSyntForm(form);
    }
}

bool CheckNotTranslatedSets(CParseTree* word, bool sentenceInitial) {
    if (!word) return false;
    CWordSetCollection& sets = GetUserDataManager()->GetNotTranslatedSets();
    const int language = SourceLanguage();
    // Without a set of the language no word is in one: the word's text is not built.
    bool anySet = false;
    for (const auto& entry : std::as_const(sets).GetSets())
        anySet = anySet || entry.second.GetLanguage() == language;
    if (!anySet) return false;
    const CString text = word->GetDisplayText();
    bool found = sets.ContainsWord(text, language);
    // A word in capitals gets a second try in small letters, so "KOT" also matches a set that
    // holds "kot".
    if (!found && HasProperty(word, ID_ALL_CAPITALIZED)) found = sets.ContainsWord(LowerText(text), language);
    if (!found && HasProperty(word, ID_MARKED_CAPITALIZATION) && !sentenceInitial)
        found = sets.ContainsWord(LowerFirst(text), language);
    if (!found) return false;
    // An existing hint, such as that of a chosen meaning, is kept and no second one is added. The
    // word still counts as found.
    if (!word->FindProperty(ID_TRANSLATE_HINT)) AddTranslateHint(word, 0, -1);
    word->RemoveProperties(ID_COMPOUND_WORD);
    word->RemoveProperties(ID_USER_DICTIONARY_PART);
    return true;
}

void KeepCapitalizedWord(CParseTree* word, bool sentenceInitial) {
    if (!word || sentenceInitial) return;
    // Words wholly in capitals are left to KeepAllCapitalizedWord, which has its own option.
    if (HasProperty(word, ID_ALL_CAPITALIZED) || !HasProperty(word, ID_MARKED_CAPITALIZATION)) return;
    // German writes all nouns with a capital, so there a capital says nothing about a name.
    if (SourceLanguage() == kGermanLanguageId) return;
    if (g_TranslateFirstCapitalizedPron) {
        // One pronoun reading among several is enough to exempt the word.
        for (const CSyntForm* form : word->GetSyntForms())
            if (IsPronounCategory(form->GetCategory())) return;
    }
    // A decision already made for the word, by a hint or a user-dictionary match, wins over the
    // capital letter.
    if (HasProperty(word, ID_TRANSLATE_HINT) || HasProperty(word, ID_USER_DICTIONARY_PART) ||
        HasProperty(word, ID_USER_DICTIONARY_PHRASE))
        return;
    AddTranslateHint(word, 0, -1);
    word->RemoveProperties(ID_COMPOUND_WORD);
}

void KeepAllCapitalizedWord(CParseTree* word) {
    if (!word || !HasProperty(word, ID_ALL_CAPITALIZED)) return;
    if (HasProperty(word, ID_TRANSLATE_HINT) || HasProperty(word, ID_USER_DICTIONARY_PART) ||
        HasProperty(word, ID_USER_DICTIONARY_PHRASE))
        return;
    // Goes further than the rule for a first capital: that one leaves the readings in place, while
    // here they are replaced by a single unknown-word reading.
    MakeUnknownWord(word);
    AddTranslateHint(word, 0, -1);
}

void ApplyUserDictionary(CParseTree* word, bool sentenceInitial) {
    // Words kept by a choice or by an earlier rule get no user readings. A hint for a chosen
    // meaning does not stop them.
    if (!word || IsKeptUntranslated(word)) return;
    const CString text = word->GetDisplayText();
    if (text.IsEmpty()) return;
    const CUserDictionaryManager& manager = GetUserDataManager()->GetDictionaries();
    const int language = SourceLanguage();
    std::vector<CUserDictIndexedTranslation> entries = manager.FindEntries(text, language);
    // At the start of a sentence the capital may be due to position only, so the spelling with a
    // small first letter is searched too. The word's text changes to that spelling only if it has
    // entries.
    if (sentenceInitial) {
        const CString lower = LowerFirst(text);
        std::vector<CUserDictIndexedTranslation> more = manager.FindEntries(lower, language);
        if (!more.empty()) {
            entries.insert(entries.end(), more.begin(), more.end());
            word->SetText(lower);
        }
    }
    // User entries normally replace the analysed readings. For a word that needs lower case, they
    // are added beside them.
    if (!entries.empty() && !word->NeedsLowerCase()) {
        word->RemoveProperties(ID_COMPOUND_WORD);
        DeleteAllReadings(word);
    }
    if (HasProperty(word, ID_USER_DICTIONARY_PART)) return;
    // The readings carry lexeme 0 and differ by category only, so two entries with the same part
    // of speech share one reading.
    for (const CUserDictIndexedTranslation& entry : entries)
        AddReadingWithForm(word, 0, CategoryOfPartOfSpeech(entry.m_partOfSpeech));
}

void ApplyWordChoices(const std::vector<CWordChoice>& choices, std::vector<CParseTree*>& words) {
    int previousIndex = -1;
    for (const CWordChoice& choice : choices) {
        // Only neighbouring repeats are skipped: for the indices 2, 2, 5, 2 the second choice is
        // dropped, but the fourth is applied to word 2 again.
        if (choice.m_wordIndex == previousIndex) continue;
        previousIndex = choice.m_wordIndex;
        // A choice for a word the sentence does not have (the paragraph was
        // edited or cut differently) is ignored.
        if (choice.m_wordIndex < 0 || choice.m_wordIndex >= static_cast<int>(words.size())) continue;
        CParseTree* word = words[static_cast<size_t>(choice.m_wordIndex)];
        if (!word) continue;
        switch (choice.m_kind) {
        case wcKeepUntranslated:
            MakeUnknownWord(word);
            AddTranslateHint(word, 0, -1);
            break;
        case wcChosenMeaning:
            ApplyChosenMeaning(word, choice.m_meaningId);
            AddTranslateHint(word, choice.m_meaningId, choice.m_meaningRef);
            break;
        // No choice and a typed translation both leave the word as analysed; typed text is put in
        // after translation.
        default:
            break;
        }
    }
}

void ApplyWordRules(std::vector<CParseTree*>& words) {
    bool sentenceInitial = true;
    for (size_t i = 0; i < words.size(); ++i) {
        CParseTree* word = words[i];
        if (i > 0 && sentenceInitial && words[i - 1]) {
            // Only built-in lexemes (punctuation) before the word keep it sentence-initial.
            const std::vector<CSyntForm*>& readings = words[i - 1]->GetSyntFormsConst();
            const int lexeme = readings.empty() ? 0 : readings.front()->GetLexemeId();
            // Once cleared, the flag stays cleared for the rest of the sentence. After an opening
            // quotation mark with a built-in lexeme the next word is still initial; after an
            // ordinary word, or one whose first reading has lexeme 0, it is not.
            if (!(lexeme != 0 && (lexeme & kKindMask) == 0)) sentenceInitial = false;
        }
        if (!word) continue;
        // The order matters. The sets run first, whatever the options, so that their hint holds
        // back the capital rules; the user dictionary comes last and passes over words already
        // kept.
        CheckNotTranslatedSets(word, sentenceInitial);
        if (g_DontTranslateFirstCapitalized) KeepCapitalizedWord(word, sentenceInitial);
        if (g_DontTranslateAllCapitalized) KeepAllCapitalizedWord(word);
        if (g_UserDictionariesOn) ApplyUserDictionary(word, sentenceInitial);
    }
}

void CountSentenceDomains(const std::vector<CParseTree*>& words) {
    if (!g_AutoContext) return;
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    CDomainStatistics* statistics = dictionary ? dictionary->GetDomainStatistics() : nullptr;
    CLanguageModule* source = GetSourceLanguageModule();
    if (!statistics || !source) return;
    const int language = source->GetLanguageId();
    for (const CParseTree* word : words) {
        if (!word) continue;
        const std::vector<CSyntForm*>& readings = word->GetSyntFormsConst();
        // Only the first reading counts, so choices and rules that changed the readings have to
        // run before this.
        const int lexeme = readings.empty() || !readings.front() ? 0 : readings.front()->GetLexemeId();
        // Lets through only ordinary words (kind 2) that share a bit with the source language id.
        // Unknown words with lexeme 0 and built-in punctuation are left out.
        if (lexeme == 0 || KindOf(lexeme) != 2 || (lexeme & language) == 0) continue;
        statistics->CountWord(static_cast<DWORD>(lexeme), word->GetText().GetLength());
    }
}
