// CWordChoice: a user's choice for one word of a sentence (keep it untranslated,
// use a chosen meaning, or a typed translation), handed to the translator
// before a sentence is translated.
#pragma once
#include "CString.h"

// What the user chose for a word.
enum WordChoiceKind {
    wcNone = 0,            // no choice
    wcKeepUntranslated = 1,
    wcChosenMeaning = 2,
    wcTypedTranslation = 3,  // put in by the paragraph model after translation
};

// One choice record. The translator reads the word index, the meaning id, the
// meaning reference and the kind; the other fields belong to the paragraph model.
class CWordChoice {
public:
    CWordChoice() = default;
    CWordChoice(int wordIndex, int kind, int meaningId = 0, int meaningRef = 0)
        : m_wordIndex(wordIndex), m_meaningId(meaningId), m_meaningRef(meaningRef), m_kind(kind) {}

    int m_wordIndex = 0;    // position of the word in the sentence's word list
    CString m_text1;        // paragraph model's data, not read by the translator
    CString m_text2;
    CString m_text3;
    int m_value1 = 0;       // paragraph model's data, not read by the translator
    int m_value2 = 0;
    int m_value3 = 0;
    int m_value4 = 0;
    int m_meaningId = 0;    // meaning chosen (kind 2)
    int m_meaningRef = 0;   // the paragraph model's reference kept with the meaning
    CString m_text4;        // paragraph model's data, not read by the translator
    int m_kind = wcNone;    // a WordChoiceKind
};
