// What the main frame answers the panes about the dictionaries and the user's
// word lists: phrase texts and phrase translations of the pocket dictionary,
// the not-translated word sets, the user dictionaries and the subject domains
// that automatic context choice has found in the text.
#pragma once

#include "CString.h"

#include <utility>
#include <vector>

// Display text of phrase phraseIndex of a language's phrase database (english
// selects the English placeholder texts); false without the phrase.
bool GetDictionaryPhraseText(int languageId, int phraseIndex, bool english, CString& text);
// {target, category} of every translation of a phrase id in the current
// bilingual dictionary; empty without one.
std::vector<std::pair<int, int>> GetDictionaryPhraseTranslations(int phraseId);
// Some not-translated word set of the language holds the word.
bool IsWordInNotTranslatedSets(const CString& word, int languageId);
// A loaded user dictionary of that source language has an entry whose source
// is the text.
bool HasUserDictionaryEntryFor(const CString& text, int languageId);
// Names of the subject domains ranked by the current dictionary's statistics
// (highest first), in the interface language.
std::vector<CString> GetAutoContextNames();
