// Combo items, labels, the information line and the entry check of the
// edition 3.1 user-dictionary dialogs.
#include "UserDictDlg31.h"

#include "BilingualDictionary31.h"
#include "CodePage.h"
#include "UserDictionary.h"

#include <algorithm>
#include <cstring>

namespace Edition31 {

// Supplies what the user-dictionary editor and its entry dialog show, and decides whether an
// edited entry may be stored. Items are built as text lists and read back by comparing text, since
// sorting and skipped labels break the link between item position and code. Both lists keep the
// unspecified choice at 0 and the separator at 1, and AdjustComboSelection and ContextFromItem
// rely on those positions. CheckEditedEntry normalises the dialog's copy before it asks the
// dictionary, and its result code selects the text from EntryCheckMessage.
const char* const kForbiddenEntryCharacters = "_;:=?!.+<>[](){}\\#@*$%^&'\"`|";
const char* const kComboSeparator = "-------------------------";

namespace {

const CPartOfSpeechRow* RowOf(int index, int direction) {
    return direction == kUserDictEngPol ? GetEnglishPartOfSpeech(index) : GetPolishPartOfSpeech(index);
}

int RowCount(int direction) {
    return direction == kUserDictEngPol ? kEnglishPartOfSpeechCount : kPolishPartOfSpeechCount;
}

const char* SharedLabel(int direction) { return direction == kUserDictEngPol ? "Other" : "Inna"; }

int SourceCode(int direction) {
    return direction == kUserDictEngPol ? kUserDictLanguageEnglish : kUserDictLanguagePolish;
}

const char* DomainName(int code, bool polishInterface) {
    const CDomainEntry& entry = GetDomainEntry(code);
    return polishInterface ? entry.polish : entry.english;
}

// Index of the first forbidden character, or -1. The extra test for a zero byte is needed because
// strchr also matches the terminator of its search string.
int FindForbidden(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (std::strchr(kForbiddenEntryCharacters, text[i]) && text[i] != '\0') return i;
    return -1;
}

}  // namespace

std::vector<CString> MakePartOfSpeechItems(int direction) {
    std::vector<CString> items = {CString(CP1250("nieokreślona")), CString(kComboSeparator)};
    const char* shared = SharedLabel(direction);
    for (int i = 0; i < RowCount(direction); ++i) {
        const CPartOfSpeechRow* row = RowOf(i, direction);
        // Rows without a label are left out, and the shared label is held back so that it appears
        // once, as the last item that AdjustComboSelection can skip.
        if (row && row->label[0] != '\0' && std::strcmp(row->label, shared) != 0) items.emplace_back(row->label);
    }
    items.emplace_back(shared);
    return items;
}

CString PartOfSpeechItemText(int partOfSpeech, int direction) {
    if (partOfSpeech == -1) return CP1250("nieokreślona");
    const CPartOfSpeechRow* row = RowOf(partOfSpeech, direction);
    return row ? CString(row->label) : CString();
}

int PartOfSpeechFromItem(const CString& text, int direction) {
    return FindPartOfSpeechByLabel(text, SourceCode(direction));
}

std::vector<CString> MakeContextItems(bool polishInterface) {
    std::vector<CString> names;
    for (int code = 0; code < kSubjectDomainCount; ++code) names.emplace_back(DomainName(code, polishInterface));
    std::sort(names.begin(), names.end());
    // Added after the sort, which would otherwise move these two items away from positions 0 and
    // 1.
    names.insert(names.begin(), {CString("bez kontekstu"), CString(kComboSeparator)});
    return names;
}

CString ContextItemText(int context, bool polishInterface) {
    // kUserDictNoContext is 40, outside the 34 domain codes, so it takes this branch too.
    if (context < 0 || context >= kSubjectDomainCount) return "bez kontekstu";
    return DomainName(context, polishInterface);
}

int ContextFromItem(int index, const CString& text, bool polishInterface) {
    if (index == 0 || index == 1) return kUserDictNoContext;
    for (int code = 0; code < kSubjectDomainCount; ++code)
        if (text == DomainName(code, polishInterface)) return code;
    return kUserDictNoContext;
}

int AdjustComboSelection(int index, int previous, int count, bool skipLast) {
    // Reaching the separator from item 0 goes on to 2, from item 5 to 0. With skipLast and 12
    // items, index 11 becomes 10.
    if (index == 1) index = previous == 0 || previous == 1 ? 2 : 0;
    if (skipLast && count > 1 && index == count - 1) index = count - 2;
    return index;
}

CString EntryKindText(int lexemeId, const CString& text) {
    if (lexemeId != 0) return "rozpoznany wyraz";
    return text.Find(' ') >= 0 ? "fraza" : "nowy wyraz";
}

CString MakeDictionaryInformation(const CUserDictionary& dictionary, bool withDiacritics) {
    const int count = dictionary.CountHeadwords();
    CString text;
    text.Format(CP1250("Słownik %s, %d "),
                dictionary.GetDirection() == kUserDictEngPol ? "angielsko-polski" : "polsko-angielski", count);
    if (withDiacritics)
        text += CP1250(count == 1 ? "hasło" : (count >= 2 && count <= 4) ? "hasła" : "haseł");
    else
        text += count == 1 ? "haslo" : (count >= 2 && count <= 4) ? "hasla" : "hasel";
    return text;
}

bool EntryChanged(const CUserDictEntry& entry, const CUserDictEntry& original) {
    // Lexeme ids are left out: a text that merely resolves to another lexeme does not count as an
    // edit.
    return !(entry.m_source == original.m_source && entry.m_translation == original.m_translation &&
             entry.m_partOfSpeech == original.m_partOfSpeech && entry.m_context == original.m_context);
}

CEntryCheckResult CheckEditedEntry(CUserDictEntry& entry, const CUserDictEntry& original,
                                   const CUserDictionary& dictionary, int editedIndex) {
    entry.m_source = NormalizeBlanks(entry.m_source);
    if (entry.m_source.IsEmpty()) return {ecEmptySource, -1};
    if (int at = FindForbidden(entry.m_source); at >= 0) return {ecForbiddenSource, at};
    entry.m_translation = NormalizeBlanks(entry.m_translation);
    if (entry.m_translation.IsEmpty()) return {ecEmptyTranslation, -1};
    if (int at = FindForbidden(entry.m_translation); at >= 0) return {ecForbiddenTranslation, at};
    // Resolution runs on a copy, so entry keeps the user's part of speech unless the branch below
    // adopts the result.
    CUserDictEntry resolved = entry;
    dictionary.ResolveSourceLexeme(resolved, true);
    // Taken when the entry had no lexeme id but the dictionary finds one. The id is stored with
    // the part of speech, so a second OK skips this branch and goes on to the later checks.
    if (entry.m_sourceLexemeId == 0 && resolved.m_sourceLexemeId != 0) {
        entry.m_sourceLexemeId = resolved.m_sourceLexemeId;
        entry.m_partOfSpeech = resolved.m_partOfSpeech;
        return {ecOtherPartOfSpeech, -1};
    }
    if (dictionary.FindConflictingEntry(entry, editedIndex) >= 0) return {ecOtherPartOfSpeech, -1};
    const bool changed = EntryChanged(entry, original);
    // An unchanged entry would be found as its own duplicate, so the lookup is limited to changed
    // ones. A new entry counts as changed because its texts are not empty.
    if (changed && dictionary.ContainsEntry(entry)) return {ecDuplicate, -1};
    return {changed ? ecAccept : ecUnchanged, -1};
}

CString EntryCheckMessage(EntryCheck31 check) {
    switch (check) {
    case ecEmptySource:
    case ecEmptyTranslation:
        return CP1250("Wprowadzone wyrażenie nie może być puste.");
    case ecForbiddenSource:
    case ecForbiddenTranslation:
        return CString(CP1250("Wprowadzone wyrażenie nie może zawierać znaków: ")) + kForbiddenEntryCharacters;
    case ecOtherPartOfSpeech:
        return CP1250("W słowniku istnieje już to wyrażenie źródłowe, z inną częścią mowy.\n"
                      "Nowe wyrażenie nie może istnieć w słowniku z dwoma różnymi częściami mowy.");
    case ecDuplicate:
        return CP1250("Takie tłumaczenie już istnieje!");
    default:
        return CString();
    }
}

}  // namespace Edition31
