// PolEngTrans: construction, data loading and runs of the 3.1 Polish to
// English translator object.
#include "PolEngTrans.h"

#include "LanguagePair31.h"
#include "TransferBase.h"

namespace Edition31 {

// The order matters: BuildStages builds for the pair made current by SetLanguageDirection, and
// LoadNotTranslatedList opens the path that SetPaths has just stored.
PolEngTrans::PolEngTrans(const CString& dataDirectory) : CTranslatorBase(dataDirectory) {
    SetLanguageDirection(kSourceLanguage, kTargetLanguage);
    BuildStages(false);
    SetPaths("\\PolEng\\PolEngUser.dct", "\\Pol\\DoNotTranslate.lst");
    TakeCurrentPair();
    LoadNotTranslatedList();
}

PolEngTrans::~PolEngTrans() { DeleteStages(); }

// Sets the direction again because the sentence loop asks GetLanguageDirection() for the source
// language. FALSE when there is no transfer stage or its LoadData fails.
BOOL PolEngTrans::BeginTranslation() {
    SetLanguageDirection(kSourceLanguage, kTargetLanguage);
    return m_transfer && m_transfer->LoadData() ? TRUE : FALSE;
}

void PolEngTrans::Translate(char* text, CTranslationCallback* callback) { CTranslatorBase::Translate(text, callback); }

BOOL PolEngTrans::Init() {
    SetLanguageDirection(kSourceLanguage, kTargetLanguage);
    LoadStages("/PolParser.pdt");
    return TRUE;
}

}  // namespace Edition31
