// CUserDictTranslation: the answer of a user-dictionary translation look-up,
// and the indexed form the manager's entry lists hand out.
#pragma once
#include "CString.h"
#include "UserDictEntry.h"

class CUserDictTranslation {
public:
    CUserDictTranslation() = default;
    CUserDictTranslation(const CUserDictTranslation&) = default;
    CUserDictTranslation& operator=(const CUserDictTranslation&) = default;
    explicit CUserDictTranslation(const CUserDictEntry& entry)
        : m_translation(entry.m_translation), m_targetLexemeId(entry.m_targetLexemeId),
          m_context(entry.m_context), m_partOfSpeech(entry.m_partOfSpeech) {}

    CString m_translation;
    int m_targetLexemeId = 0;
    int m_context = kUserDictGeneralContext;
    int m_partOfSpeech = -1;
};

// A translation together with the global index of its entry over all loaded
// dictionaries (see CUserDictionaryManager).
class CUserDictIndexedTranslation : public CUserDictTranslation {
public:
    CUserDictIndexedTranslation() = default;
    CUserDictIndexedTranslation(const CUserDictTranslation& translation, int globalIndex)
        : CUserDictTranslation(translation), m_globalIndex(globalIndex) {}

    int m_globalIndex = 0;
};

// The answer of a source look-up: the stored source, the entry's index within
// the dictionary that holds it, its context and its part of speech.
struct CUserDictSourceInfo {
    CString m_source;
    int m_index = -1;
    int m_context = kUserDictGeneralContext;
    int m_partOfSpeech = -1;
};
