// The engine's view of its application: settings, text domain counters and
// the installed user-dictionary host.
#include "EngineHost31.h"

#include <algorithm>

namespace Edition31 {

namespace {
CUserDictionaryHost* g_userDictionaryHost = nullptr;
}

int g_textDomainCounts[kTextDomainCount] = {};

CEngineSettings& GetEngineSettings() {
    static CEngineSettings settings;
    return settings;
}

void ResetTextDomainCounts() { std::fill(std::begin(g_textDomainCounts), std::end(g_textDomainCounts), 0); }

int UserDictLanguageCode(int sourceLanguageId) {
    return sourceLanguageId == 0x10000000 ? kUserDictPolish : kUserDictEnglish;
}

void SetUserDictionaryHost(CUserDictionaryHost* host) { g_userDictionaryHost = host; }
CUserDictionaryHost* GetUserDictionaryHost() { return g_userDictionaryHost; }

}  // namespace Edition31
