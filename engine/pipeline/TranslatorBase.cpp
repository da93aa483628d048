// CTranslatorBase: construction and destruction of the translator level that
// keeps the word choices.
#include "TranslatorBase.h"

CTranslatorBase::CTranslatorBase(const CString& dataDirectory) : CTranslationPipeline(dataDirectory) {}

CTranslatorBase::~CTranslatorBase() {
    m_wordChoices.clear();
    m_strings.RemoveAll();
}
