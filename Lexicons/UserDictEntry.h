// CUserDictEntry: one record of a user dictionary (source, translation, part of
// speech, context and the lexeme numbers of both sides).
#pragma once
#include "CString.h"

// Context codes of user-dictionary entries (the subject-domain codes of the
// bilingual dictionary): 0..33 domains, 35..39 labels, 40 general; 41 as a
// look-up argument means any context.
constexpr int kUserDictGeneralContext = 40;
constexpr int kUserDictAnyContext = 41;
constexpr int kUserDictContextCount = 42;

class CUserDictEntry {
public:
    CUserDictEntry() = default;
    CUserDictEntry(const CString& source, const CString& translation, int partOfSpeech = -1,
                   int context = kUserDictGeneralContext)
        : m_source(source), m_partOfSpeech(partOfSpeech), m_translation(translation), m_context(context) {}
    CUserDictEntry(const CUserDictEntry&) = default;
    CUserDictEntry& operator=(const CUserDictEntry&) = default;

    // Source, translation, part of speech and context equal; the lexeme
    // numbers are not compared.
    bool operator==(const CUserDictEntry& other) const;
    // Source (byte-wise), source lexeme id (unsigned), part of speech,
    // target lexeme id (unsigned), translation (byte-wise), context.
    bool operator<(const CUserDictEntry& other) const;

    CString m_source;
    int m_sourceLexemeId = 0;   // lexeme number in the source lexicon; 0 = none
    int m_partOfSpeech = -1;    // word-class number of the source language; -1 = not given
    CString m_translation;
    int m_targetLexemeId = 0;   // lexeme number in the target lexicon; 0 = none
    int m_context = kUserDictGeneralContext;
};
