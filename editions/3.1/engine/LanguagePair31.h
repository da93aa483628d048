// The edition 3.1 language pair: one bilingual dictionary open at a time,
// that of the current direction, reopened at every swap.
#pragma once
#include "CString.h"

class CLanguageModule;
class CBilingualDictionary;

namespace Edition31 {

// Flag bit of SetUpLanguagePair: open the dictionary of the pair.
constexpr int kOpenDictionaryFlag = 2;

// Releases any pair, takes both modules (owned), rebuilds the name index,
// loads the modules and, with flag bit 2, opens the source-to-target
// dictionary as the current one.
void SetUpLanguagePair(const CString& dataDirectory, CLanguageModule* source, CLanguageModule* target, int flags);
// Swaps to the reverse pair (other pairs and the current one change nothing;
// (0, 0) swaps nothing); installs the new source module's strategy and
// reopens the open dictionary for the resulting direction.
void SetLanguageDirection(int sourceLanguageId, int targetLanguageId);
// Deletes both modules and the current dictionary; ids become 0.
void ReleaseLanguagePair();
// data + "/" + S + T + "/" + S + T + ".wrd" for the current modules.
CString GetCurrentDictionaryPath();

}  // namespace Edition31
