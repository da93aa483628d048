// PolEngTrans: the edition 3.1 translator object of Polish to English.
#pragma once

#include "Translator31.h"

namespace Edition31 {

class PolEngTrans : public CTranslatorBase {
public:
    static constexpr int kSourceLanguage = 0x10000000;
    static constexpr int kTargetLanguage = 0x20000000;

    // As EngPolTrans with the paths data + "\\PolEng\\PolEngUser.dct" and
    // data + "\\Pol\\DoNotTranslate.lst".
    explicit PolEngTrans(const CString& dataDirectory);
    ~PolEngTrans() override;

    BOOL BeginTranslation() override;
    void Translate(char* text, CTranslationCallback* callback) override;
    void EndTranslation() override {}
    BOOL Init() override;
};

}  // namespace Edition31
