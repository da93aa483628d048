// CPolLexicon: construction and load of the Polish lexicon.
#include "PolLexicon.h"

#include "Transducer.h"

namespace {
// Entry width, code-string widths and entry fields of the Polish files.
constexpr int kEntryWidth = 4, kFormCodeDigits = 3, kFormCodeBits = 12, kLexemeDigits = 6;
constexpr int kClassBits = 4, kPatternBits = 9;
} // namespace

CPolLexicon::CPolLexicon(const char* folder)
    : CCachedLexicon(kEntryWidth, kFormCodeDigits, kFormCodeBits, kLexemeDigits, kClassBits, kPatternBits),
      m_folder(folder)
{
}

CPolLexicon::~CPolLexicon()
{
    ForgetTransducer();
}

bool CPolLexicon::Load()
{
    return LoadLanguageFiles(m_folder, "Pol", m_ownTransducer);
}
