// CTranslator: the bare interface of a translator object (begin, translate, end).
#pragma once

#include "WinTypes.h"

#include <string>
#include <vector>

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

    // Translates a text that may hold NUL bytes: each becomes a blank, so
    // that what follows one is translated instead of silently dropped.
    void TranslateText(const std::string& text, CTranslationCallback* callback) {
        std::vector<char> buffer(text.begin(), text.end());
        for (char& c : buffer)
            if (c == '\0') c = ' ';
        buffer.push_back('\0');
        Translate(buffer.data(), callback);
    }
};
