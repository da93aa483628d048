// EngPolTrans: construction, data loading and runs of the 3.1 English to
// Polish translator object.
#include "EngPolTrans.h"

#include "LanguagePair31.h"
#include "TransferBase.h"

namespace Edition31 {

// Runs the translator for English to Polish on top of the shared base class. Construction, Init
// and BeginTranslation each set the language direction before their other work. Init loads the
// data of the stages, while BeginTranslation reports FALSE if there is no transfer stage or its
// data fails to load.
EngPolTrans::EngPolTrans(const CString& dataDirectory) : CTranslatorBase(dataDirectory) {
    SetLanguageDirection(kSourceLanguage, kTargetLanguage);
    BuildStages(true);
    SetPaths("\\EngPol\\EngPolUser.dct", "\\Eng\\DoNotTranslate.lst");
    TakeCurrentPair();
    LoadNotTranslatedList();
}

EngPolTrans::~EngPolTrans() { DeleteStages(); }

BOOL EngPolTrans::BeginTranslation() {
    SetLanguageDirection(kSourceLanguage, kTargetLanguage);
    return m_transfer && m_transfer->LoadData() ? TRUE : FALSE;
}

void EngPolTrans::Translate(char* text, CTranslationCallback* callback) { CTranslatorBase::Translate(text, callback); }

BOOL EngPolTrans::Init() {
    SetLanguageDirection(kSourceLanguage, kTargetLanguage);
    LoadStages("\\EngParser.pdt");
    return TRUE;
}

}  // namespace Edition31
