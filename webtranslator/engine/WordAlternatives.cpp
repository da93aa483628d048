// Alternatives of a word for the word-change menu, from the current
// bilingual dictionary and the target lexicon's forms.
#include "WordAlternatives.h"

#include "BilingualDictionary.h"
#include "EngineUtils.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "Translator31.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Looks the lower-cased word up in the source lexicon, turns each distinct lexeme into a
// dictionary key and each translation kept into one entry, to which ListWordForms adds the
// inflected forms. While the block is built, '*' ends each string, because a zero byte would cut
// the text when it is read through a char pointer. The last loop turns each '*' into the zero byte
// that readers of the block expect.
constexpr int kLexemeIndexMask = 0xFFFFF;
constexpr int kWordKindBits = 0x200000;
constexpr int kPhraseKindValue = 3;
constexpr int kMaxTranslations = 40;
constexpr int kAnyCategory = 40;

CString Code(int form, int lexeme)
{
    char buffer[32];
    // Form 12 of lexeme 345 gives "*000120000345*"; the mask drops the kind bits, and its largest
    // value still fits seven digits.
    std::snprintf(buffer, sizeof buffer, "*%05i%07i*", form, lexeme & kLexemeIndexMask);
    return CString(buffer);
}

}  // namespace

std::string BuildWordAlternatives(Edition31::CTranslatorBase& translator, const std::string&,
                                  const std::string& sourceWord)
{
    if (sourceWord.empty()) return {};
    CLanguageDirection* direction = GetLanguageDirection();
    if (direction) SetLanguageDirection(direction->source, direction->target);
    std::string lower = sourceWord;
    for (char& c : lower) c = ToLowerChar(c);
    const bool capitalised = lower[0] != sourceWord[0];

    CLanguageModule* sourceModule = GetSourceLanguageModule();
    CLanguageModule* targetModule = GetTargetLanguageModule();
    CLexicon* sourceLexicon = sourceModule ? sourceModule->GetLexicon() : nullptr;
    CLexicon* targetLexicon = targetModule ? targetModule->GetLexicon() : nullptr;
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    std::vector<CString> entries;
    if (sourceLexicon && targetLexicon && dictionary && direction) {
        std::vector<int> lexemes, forms;
        sourceLexicon->LookupWord(lower.c_str(), lexemes, forms, 8);
        std::vector<int> seen;
        for (int lexeme : lexemes) {
            bool again = false;
            for (int s : seen) again = again || s == lexeme;
            // A lexeme found under several forms is handled once, so its translations are not
            // listed twice.
            if (again) continue;
            seen.push_back(lexeme);
            const DWORD key = static_cast<DWORD>((lexeme & kLexemeIndexMask) | direction->source | kWordKindBits);
            const int count = std::min(dictionary->GetTranslationCount(key, kAnyCategory), kMaxTranslations);
            for (int n = 0; n < count; ++n) {
                const int target = static_cast<int>(dictionary->GetTranslation(key, n, kAnyCategory));
                // The kind sits above the 20 index bits: 0x300005 >> 20 is 3, a phrase, and is
                // skipped.
                if (((target >> 20) & 0x3F) == kPhraseKindValue || (target & kLexemeIndexMask) == 0) continue;
                char text[201] = {};
                const char* word = targetLexicon->GetWord(target & kLexemeIndexMask, 0, text, sizeof text, false);
                // Without a word for form 0 the lemma is put into text instead; if that is empty
                // too, the translation is dropped.
                if (!word || !*word) targetLexicon->GetLemma(target & kLexemeIndexMask, text, sizeof text);
                if (!text[0]) continue;
                CString entry = CString("+") + text + Code(0, target);
                BOOL first = FALSE;
                translator.ListWordForms(0, target, 0, 0, 0, capitalised ? TRUE : FALSE, entry, first);
                // Takes off the last character; the join below puts a '*' after each entry.
                entry.Delete(entry.GetLength() - 1);
                entries.push_back(entry);
            }
        }
    }
    std::string result;
    // Entries "+a*1" and "+b*2" for "dog" give "dog*+a*1*+b*2**", so the block ends in two zeros.
    if (entries.size() >= 2) {
        result = lower + "*";
        for (const CString& e : entries) result += std::string(e.GetString()) + "*";
        result += "*";
    } else {
        result = "brak propozycji**";
    }
    for (char& c : result)
        if (c == '*') c = '\0';
    return result;
}
