// What the edition 3.1 engine reads of its application: the settings, the
// user's translation contexts, the text domain counters and the user
// dictionaries (an interface the application implements).
#pragma once
#include "CString.h"

#include <vector>

namespace Edition31 {

// Settings of the application read by the engine at any time.
struct CEngineSettings {
    bool userDictionariesOn = false;
    bool showAlternativeTranslations = false;
    bool autoContext = false;
    int autoContextMode = 0;  // 1, 2 or other
    bool dontTranslateFirstCapitalized = false;
    bool dontTranslateAllCapitalized = false;
    bool translateFirstCapitalizedPron = false;
    bool translateI = false;
    bool translateYou = false;
    std::vector<int> translationContexts;  // subject-domain numbers chosen by the user
};
CEngineSettings& GetEngineSettings();

// Text domain counters shared by both directions; the application resets them.
constexpr int kTextDomainCount = 34;
extern int g_textDomainCounts[kTextDomainCount];
void ResetTextDomainCounts();

// User-dictionary language codes.
constexpr int kUserDictEnglish = 1;
constexpr int kUserDictPolish = 2;
// The code of a source language id: 2 for Polish, 1 otherwise.
int UserDictLanguageCode(int sourceLanguageId);

// One entry found by source text.
struct CUserDictHit {
    int index = 0;      // entry's index
    int value = 0;      // the entry's further value
    CString text;       // translation text; empty when none
};

// The application's user dictionaries.
class CUserDictionaryHost {
public:
    virtual ~CUserDictionaryHost() = default;
    // Part-of-speech index of a text in the dictionaries of a language code; -1 when absent.
    virtual int FindPartOfSpeech(const char* text, int languageCode) = 0;
    // The first entry whose source is the text; false when none.
    virtual bool FindSource(const char* text, int languageCode, CUserDictHit& hit) = 0;
    // Category id of a user-dictionary part of speech.
    virtual int PartOfSpeechToCategory(int partOfSpeech, int languageCode) = 0;
};
// Not owned; null when the application set none (lookups then find nothing).
void SetUserDictionaryHost(CUserDictionaryHost* host);
CUserDictionaryHost* GetUserDictionaryHost();

}  // namespace Edition31
