// The translator's word-form list of a target lexeme and the packed list of a
// source word's alternative translations with all their forms.
#include "TranslatorBase.h"

#include "BilingualDictionary.h"
#include "EngineUtils.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"

#include <algorithm>
#include <cstring>

namespace {

// Builds two kinds of text about a word: the listed forms of one target lexeme, and the packed
// block of a source word's alternatives. For a block, the word is looked up in the source lexicon
// under two spellings, the current dictionary gives the translations of the lexemes found, and
// each translation's forms are listed through the virtual ListWordForms. The groups are then
// joined with '*' separators, which PackBlock turns into zero bytes. The direction must be set
// first, because the builder takes the dictionary and source language from global state.
constexpr int kIndexMask = 0xFFFFF;
constexpr int kKindMask = 0x3F00000;
constexpr int kWordKind = 0x200000;
constexpr int kPhraseKindValue = 3;
constexpr int kWordBufferSize = 200;
constexpr int kAnyCategory = 40;
// The two closing asterisks become two zero bytes, the same ending a joined list has.
const char kNoProposals[] = "brak propozycji**";

int KindOf(int id) { return (id & kKindMask) >> 20; }

// "*fffffiiiiiii*": form number and lexeme index, zero-padded.
CString FormMarker(int form, int lexemeId) {
    CString marker;
    // Form 3 of lexeme index 1234 gives "*000030001234*". The largest index, 0xFFFFF or 1048575,
    // just fills the seven digits, so the marker keeps a fixed width.
    marker.Format("*%05i%07i*", form, lexemeId & kIndexMask);
    return marker;
}

// An empty result stands for both a missing lexicon and a form the lexeme lacks; callers test only
// for emptiness.
CString WordOf(CLexicon* lexicon, int lexemeId, int form) {
    if (!lexicon) return CString();
    char buffer[kWordBufferSize] = {};
    const char* text = lexicon->GetWord(lexemeId & kIndexMask, form, buffer, kWordBufferSize, false);
    return text ? CString(buffer) : CString();
}

CLexicon* LexiconOf(CLexicon* own, CLanguageModule* module) {
    if (own) return own;
    return module ? module->GetLexicon() : nullptr;
}

// Appends the lexeme numbers the lexicon gives for the word.
void LookUp(CLexicon* lexicon, const CString& word, std::vector<int>& lexemes) {
    if (!lexicon || word.IsEmpty()) return;
    std::vector<int> found;
    std::vector<int> forms;
    // The results go into a fresh vector first, so a second lookup adds to the lexemes of the
    // first.
    lexicon->LookupWord(word, found, forms, 4);
    lexemes.insert(lexemes.end(), found.begin(), found.end());
}

CString ToggleFirst(const CString& word) {
    CString other = word;
    if (other.IsEmpty()) return other;
    const char first = other[0];
    other.SetAt(0, IsUpperChar(first) ? ToLowerChar(first) : ToUpperChar(first));
    return other;
}

// A block of exactly the text's length with every '*' made a zero byte.
void PackBlock(const CString& text, char*& block, int& length) {
    const int size = text.GetLength();
    // An empty text still gets one allocated byte. No terminator is added, so a reader has to rely
    // on length.
    char* packed = new char[static_cast<size_t>(std::max(size, 1))];
    for (int i = 0; i < size; ++i) packed[i] = text[i] == '*' ? '\0' : text[i];
    block = packed;
    length = size;
}

} // namespace

void CTranslatorBase::ListWordForms(int, int lexemeId, int, int, int, BOOL capitalize, CString& text,
                                    BOOL& firstItem) {
    ListWordFormsRange(lexemeId, 0, 255, 0, capitalize, text, firstItem);
}

void CTranslatorBase::ListWordFormsRange(int lexemeId, int first, int last, int, BOOL capitalize, CString& text,
                                         BOOL& firstItem) {
    if (KindOf(lexemeId) == kPhraseKindValue) return;  // a phrase has no forms
    CLexicon* lexicon = LexiconOf(m_targetLexicon, GetTargetLanguageModule());
    if (!lexicon) return;
    for (int form = first; form <= last; ++form) {
        CString word = WordOf(lexicon, lexemeId, form);
        // A gap in the form numbers is skipped and does not end the list.
        if (word.IsEmpty()) continue;
        if (capitalize) word.SetAt(0, ToUpperChar(word[0]));
        const CString marker = FormMarker(form, lexemeId);
        // While the flag is set, the text is replaced, not extended. For "dom" as form 0 of lexeme
        // 12 it becomes "+dom*000000000012*-dom*000000000012*"; later forms add only a "-" item.
        if (firstItem) {
            // The first form stands both as base entry and as listed form.
            text = "+" + word + marker + "-" + word + marker;
            firstItem = FALSE;
        } else {
            text += "-" + word + marker;
        }
    }
}

namespace {

// The item groups of every usable translation of the lexemes.
struct AlternativesBuilder {
    CTranslatorBase& translator;
    CLexicon* targetLexicon;
    BOOL capitalizeForms;

    std::vector<CString> Build(std::vector<int> lexemes) {
        std::vector<CString> groups;
        // Both spellings can yield the same lexeme. Duplicates are dropped but the order of first
        // appearance stays, which is also the order of the groups.
        std::vector<int> unique;
        for (int lexeme : lexemes)
            if (std::find(unique.begin(), unique.end(), lexeme) == unique.end()) unique.push_back(lexeme);
        CBilingualDictionary* dictionary = GetCurrentDictionary();
        CLanguageDirection* direction = GetLanguageDirection();
        if (!dictionary || !direction) return groups;
        for (int lexeme : unique) {
            // The key is rebuilt from the bare index, the source language bits and the word kind.
            const DWORD key = static_cast<DWORD>((lexeme & kIndexMask) | direction->source | kWordKind);
            const int count = dictionary->GetTranslationCount(key, kAnyCategory);
            for (int n = 0; n < count; ++n) {
                const int t = static_cast<int>(dictionary->GetTranslation(key, n, kAnyCategory));
                if (KindOf(t) == kPhraseKindValue || (t & kIndexMask) == 0) continue;
                CString group = "+" + WordOf(targetLexicon, t, 0) + FormMarker(0, t);
                // The group already holds its "+" entry. With TRUE here, the first form listed
                // would overwrite it.
                BOOL firstItem = FALSE;
                translator.ListWordForms(0, t, 0, 0, 0, capitalizeForms, group, firstItem);
                // Drops the closing '*' of the last marker, since JoinAlternatives puts one after
                // each group.
                group.Delete(group.GetLength() - 1);
                groups.push_back(group);
            }
        }
        return groups;
    }
};

CString JoinAlternatives(const CString& head, const std::vector<CString>& groups) {
    if (groups.empty()) return kNoProposals;
    // Head "kot" and group "+cat*000000000007" give "kot*+cat*000000000007**"; the doubled
    // separator marks the end of the list.
    CString text = head + "*";
    for (const CString& group : groups) text += group + "*";
    text += "*";
    return text;
}

} // namespace

void CTranslatorBase::ListTranslationAlternativesPlain(const char* word, char*& block, int& length) {
    // Here and when no lexeme is found, block and length stay untouched, so the caller must set
    // them beforehand.
    if (!word || !*word) return;
    SetLanguageDirection(m_direction.source, m_direction.target);
    CLexicon* sourceLexicon = LexiconOf(m_sourceLexicon, GetSourceLanguageModule());
    const CString written(word);
    std::vector<int> lexemes;
    LookUp(sourceLexicon, written, lexemes);
    LookUp(sourceLexicon, ToggleFirst(written), lexemes);
    if (lexemes.empty()) return;
    AlternativesBuilder builder{*this, LexiconOf(m_targetLexicon, GetTargetLanguageModule()), FALSE};
    PackBlock(JoinAlternatives(written, builder.Build(lexemes)), block, length);
}

void CTranslatorBase::ListTranslationAlternatives(const char* word, char*& block, int& length) {
    if (!word || !*word) {
        constexpr int kEmptyBlockSize = 15;
        char* empty = new char[kEmptyBlockSize]();
        std::memcpy(empty, "---", 3);
        block = empty;
        // Three dashes and two zero bytes, so this block ends like the others.
        length = 5;
        return;
    }
    SetLanguageDirection(m_direction.source, m_direction.target);
    CLexicon* sourceLexicon = LexiconOf(m_sourceLexicon, GetSourceLanguageModule());
    CString lower(word);
    for (int i = 0; i < lower.GetLength(); ++i) lower.SetAt(i, ToLowerChar(lower[i]));
    CString capital = lower;
    capital.SetAt(0, ToUpperChar(capital[0]));
    std::vector<int> lexemes;
    LookUp(sourceLexicon, lower, lexemes);
    LookUp(sourceLexicon, capital, lexemes);
    if (lexemes.empty()) return;
    // Read from the word as typed, because the lowered copy has lost its capital. It affects the
    // listed forms, not the "+" entry.
    const BOOL capitalized = IsUpperChar(word[0]) ? TRUE : FALSE;
    AlternativesBuilder builder{*this, LexiconOf(m_targetLexicon, GetTargetLanguageModule()), capitalized};
    PackBlock(JoinAlternatives(lower, builder.Build(lexemes)), block, length);
}
