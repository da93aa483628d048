// What the edition 3.1 user-dictionary editor and entry dialog show and check,
// kept apart from the windows: combo items, labels, information line and the
// validation of an edited entry.
#pragma once
#include "CString.h"
#include "UserDict31.h"

#include <vector>

namespace Edition31 {

// The characters an expression may not hold, in the order the message lists them.
extern const char* const kForbiddenEntryCharacters;
// Item 1 of both combos.
extern const char* const kComboSeparator;

// Part-of-speech combo of the source language of a direction: "nieokreślona",
// the separator, every label except the shared "Other"/"Inna" in table order,
// then that shared label once at the end.
std::vector<CString> MakePartOfSpeechItems(int direction);
// Item text shown for a part of speech ("nieokreślona" for -1).
CString PartOfSpeechItemText(int partOfSpeech, int direction);
// Part of speech of an item text; -1 when it is not a label.
int PartOfSpeechFromItem(const CString& text, int direction);

// Context combo: "bez kontekstu", the separator, the 34 domain names sorted.
std::vector<CString> MakeContextItems(bool polishInterface);
CString ContextItemText(int context, bool polishInterface);
// Context of an item (index 0 or 1 give 40); 40 for a text that is no name.
int ContextFromItem(int index, const CString& text, bool polishInterface);

// Index a combo moves to when the user selects index: the separator (1) goes
// to 2 when coming from 0 or 1, else to 0; the last item (the shared label)
// goes to the one before it when skipLast is set.
int AdjustComboSelection(int index, int previous, int count, bool skipLast);

// "rozpoznany wyraz" with a lexeme id, "fraza" for text with a blank, else "nowy wyraz".
CString EntryKindText(int lexemeId, const CString& text);
// "Słownik angielsko-polski, 3 hasla" for the dictionary's headwords.
// withDiacritics: "hasło", "hasła", "haseł" (the web translator's texts);
// otherwise the edition's own "haslo", "hasla", "hasel".
CString MakeDictionaryInformation(const CUserDictionary& dictionary, bool withDiacritics = false);

// Outcome of OK in the entry dialog.
enum EntryCheck31 {
    ecAccept,             // close with IDOK
    ecUnchanged,          // close with IDCANCEL
    ecEmptySource,
    ecForbiddenSource,    // position of the character in position
    ecEmptyTranslation,
    ecForbiddenTranslation,
    ecOtherPartOfSpeech,  // the source is known with another part of speech
    ecDuplicate,
};
struct CEntryCheckResult {
    EntryCheck31 check = ecAccept;
    int position = -1;
};
// Normalises the two texts of entry, then checks it against the dictionary
// as OK does; with ecOtherPartOfSpeech from a resolution the entry takes the
// resolved lexeme id and part of speech.
CEntryCheckResult CheckEditedEntry(CUserDictEntry& entry, const CUserDictEntry& original,
                                   const CUserDictionary& dictionary, int editedIndex);
// The entries differ in source, translation, part of speech or context.
bool EntryChanged(const CUserDictEntry& entry, const CUserDictEntry& original);
// Message text of a refused check; empty for ecAccept and ecUnchanged.
CString EntryCheckMessage(EntryCheck31 check);

}  // namespace Edition31
