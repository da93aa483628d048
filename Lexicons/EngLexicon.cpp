// CEngLexicon: construction and load of the English lexicon.
#include "EngLexicon.h"

#include "Transducer.h"

namespace {
// Entry width, code-string widths and entry fields of the English files.
constexpr int kEntryWidth = 4, kFormCodeDigits = 3, kFormCodeBits = 12, kLexemeDigits = 6;
constexpr int kClassBits = 5, kPatternBits = 5;
} // namespace

CEngLexicon::CEngLexicon(const char* folder)
    : CCachedLexicon(kEntryWidth, kFormCodeDigits, kFormCodeBits, kLexemeDigits, kClassBits, kPatternBits),
      m_folder(folder)
{
}

CEngLexicon::~CEngLexicon()
{
    ForgetTransducer();
}

bool CEngLexicon::Load()
{
    return LoadLanguageFiles(m_folder, "Eng", m_ownTransducer);
}
