// The language pair: the two language modules, the translation direction, the
// bilingual dictionaries of both directions and the feature strategy in use.
#pragma once
#include "CString.h"

class CLanguageModule;
class CBilingualDictionary;
class CFeatureStrategy;

// The running direction as two language ids; {0, 0} with no pair, -1 in a
// field while a set-up has not yet asked that module for its id.
struct CLanguageDirection {
    int source;
    int target;
};

// Process-wide state, touched only on the translating thread.
extern CLanguageDirection g_languageDirection;
extern CLanguageModule* g_sourceLanguageModule;   // owned
extern CLanguageModule* g_targetLanguageModule;   // owned
extern CString g_dataDirectory;
extern CBilingualDictionary* g_forwardDictionary;   // first -> second language, owned
extern CBilingualDictionary* g_backwardDictionary;  // second -> first language, owned
extern CBilingualDictionary* g_currentDictionary;   // serves the direction, not owned
extern CFeatureStrategy* g_featureStrategy;         // the source module's, not owned

CLanguageDirection* GetLanguageDirection();
CLanguageModule* GetSourceLanguageModule();
CLanguageModule* GetTargetLanguageModule();
CBilingualDictionary* GetCurrentDictionary();
// The source module when its language id equals languageId, else the target.
CLanguageModule* GetLanguageModule(int languageId);
const CString& GetDataDirectory();

// Installs the strategy the parser's feature propagation works through.
void SetFeatureStrategy(CFeatureStrategy* strategy);
CFeatureStrategy* GetFeatureStrategy();

// Releases any pair (except the modules passed in again, which are kept; one
// object given as both sides becomes the source alone), takes ownership of
// both modules, rebuilds the category
// name index, asks each module for its language id and loads it, and with
// LOAD_DICTIONARIES opens the two bilingual dictionaries. Ends with the
// source module's strategy installed. Exceptions from a module's Load pass
// through.
void SetUpLanguagePair(const CString& dataDirectory, CLanguageModule* source, CLanguageModule* target, int flags);
// Opens <dir>/<pair>/<pair>.wrd, pair = first code + second code; nullptr
// when it cannot be opened (or no dictionary factory is installed).
CBilingualDictionary* OpenBilingualDictionary(const CString& dataDirectory, CLanguageModule* first, CLanguageModule* second);
// After SetUpLanguagePair with LOAD_DICTIONARIES: one line per bilingual
// dictionary that was missing or damaged, naming its file; "" when both
// opened (or no dictionary kind is registered).
const CString& GetBilingualDictionaryError();
// The path OpenBilingualDictionary opens for a pair name.
CString GetBilingualDictionaryPath(const CString& dataDirectory, const CString& pairName);
// Swaps source and target when given the reverse of the running pair; the
// same pair or any other non-zero pair changes nothing. (0, 0) re-installs the
// source module's strategy and keeps everything else.
void SetLanguageDirection(int sourceLanguageId, int targetLanguageId);
// Deletes both modules and both dictionaries; ids become 0.
void ReleaseLanguagePair();
// ReleaseLanguagePair, then empties the category name index.
void ReleaseLanguageData();
