// EngPolTrans: the edition 3.1 translator object of English to Polish.
#pragma once

#include "Translator31.h"

namespace Edition31 {

class EngPolTrans : public CTranslatorBase {
public:
    static constexpr int kSourceLanguage = 0x20000000;
    static constexpr int kTargetLanguage = 0x10000000;

    // Makes the pair current, builds the stages, sets the paths
    // (data + "\\EngPol\\EngPolUser.dct", data + "\\Eng\\DoNotTranslate.lst"),
    // takes the pair's lexicons and loads the not-translated list.
    explicit EngPolTrans(const CString& dataDirectory);
    ~EngPolTrans() override;

    BOOL BeginTranslation() override;
    void Translate(char* text, CTranslationCallback* callback) override;
    void EndTranslation() override {}
    // Loads the data of all stages; throws on failure.
    BOOL Init() override;
};

}  // namespace Edition31
