// CTranslator: the bare interface of a translator object (begin, translate, end).
#pragma once

#include "WinTypes.h"

class CTranslationCallback;

class CTranslator {
public:
    virtual ~CTranslator() = default;
    // Makes this object's language pair current and loads its transfer data.
    virtual BOOL BeginTranslation() = 0;
    // Translates a writable zero-terminated code page 1250 text sentence by sentence.
    virtual void Translate(char* text, CTranslationCallback* callback) = 0;
    // Ends a run.
    virtual void EndTranslation() = 0;
};
