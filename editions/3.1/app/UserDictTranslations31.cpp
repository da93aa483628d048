// The transfer's user-dictionary searches over the 3.1 manager.
#include "UserDictTranslations31.h"

#include "UserDictManager31.h"

namespace Edition31 {

namespace {

// Answers the transfer's translation requests by turning a direction code into a source language
// and asking the manager's dictionaries of that language. Code 2 means Polish, and other values
// fall to English. The caller's string is written after a hit, so a failed search leaves it as it
// was.
int LanguageOf(int directionCode)
{
    return directionCode == 2 ? kUserDictLanguagePolish : kUserDictLanguageEnglish;
}

}  // namespace

bool CManagerTranslations::FindTranslationById(int lexemeId, int partOfSpeech, int directionCode,
                                               CString& translation)
{
    CUserDictTranslation found;
    // Ids of zero or below are refused before the cast, which would turn -1 into a huge unsigned
    // id.
    if (lexemeId <= 0 ||
        !m_manager.FindTranslationById(static_cast<unsigned>(lexemeId), partOfSpeech, LanguageOf(directionCode),
                                       &found))
        return false;
    translation = found.m_translation;
    return true;
}

bool CManagerTranslations::FindTranslation(const CString& word, int partOfSpeech, int directionCode,
                                           CString& translation)
{
    CUserDictTranslation found;
    if (!m_manager.FindTranslation(word, partOfSpeech, LanguageOf(directionCode), &found))
        return false;
    translation = found.m_translation;
    return true;
}

bool CManagerTranslations::FindPhraseTranslation(const CString& phrase, int partOfSpeech, int directionCode,
                                                 CString& translation)
{
    CUserDictTranslation found;
    if (!m_manager.FindPhraseTranslation(phrase, partOfSpeech, LanguageOf(directionCode), &found))
        return false;
    translation = found.m_translation;
    return true;
}

}  // namespace Edition31
