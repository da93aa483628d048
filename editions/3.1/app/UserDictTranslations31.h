// Edition31::CManagerTranslations: the transfer's user-dictionary searches
// answered by the application's own list of 3.1 user dictionaries.
#pragma once
#include "TransferBase31.h"

namespace Edition31 {

class CUserDictionaryManager;

class CManagerTranslations : public CUserDictionaryTranslations {
public:
    explicit CManagerTranslations(CUserDictionaryManager& manager) : m_manager(manager) {}
    // directionCode 1 asks the English-source dictionaries, 2 the Polish-source ones.
    bool FindTranslationById(int lexemeId, int partOfSpeech, int directionCode, CString& translation) override;
    bool FindTranslation(const CString& word, int partOfSpeech, int directionCode, CString& translation) override;
    bool FindPhraseTranslation(const CString& phrase, int partOfSpeech, int directionCode,
                               CString& translation) override;

private:
    CUserDictionaryManager& m_manager;
};

}  // namespace Edition31
