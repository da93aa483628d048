// The 3.1 translator objects behind the shared translate commands.
#include "Engine31.h"

#include "TranslateCommands31.h"
#include "Translator31.h"
#include "UserDictManager31.h"

#include "Tokenizer.h"

#include <cstring>

namespace Edition31 {

// Passes the shared translate commands on to one 3.1 translator and skips the translator calls
// when there is none. Cutting a text into sentences is a pass of its own: BeginCutting prepares a
// private copy and sets the translator's tokenizer and sentence reader on it, then each
// NextSentence takes one sentence from that reader.
BOOL CEngine31::BeginTranslation() { return m_translator ? m_translator->BeginTranslation() : FALSE; }

void CEngine31::EndTranslation()
{
    if (m_translator)
        m_translator->EndTranslation();
}

void CEngine31::SetWordChoices(const std::vector<CWordChoice>& choices)
{
    if (m_translator)
        m_translator->SetWordChoices(choices);
}

void CEngine31::Translate(char* text, CTranslationCallback* callback)
{
    if (!m_translator || !text)
        return;
    // The change is made in the caller's buffer, one byte for one, so text offsets stay valid.
    for (char* c = text; *c; ++c)
        if (static_cast<unsigned char>(*c) == 0x92)
            *c = '\'';
    m_translator->Translate(text, callback);
}

void CEngine31::BeginCutting(const CString& text, bool lineBreakMode)
{
    const CString prepared = PrepareEngineText(text);
    m_cutText.assign(prepared.GetString(), prepared.GetString() + prepared.GetLength());
    m_cutText.push_back('\0');
    // Remains false on the early return, so NextSentence gives nothing instead of going on with an
    // earlier text.
    m_cutting = false;
    if (!m_translator || !m_translator->GetTokenizer())
        return;
    CTranslatorBase::PrepareText(m_cutText.data());
    // As in the translation itself: a lone LF is a blank, CR LF breaks a line.
    for (size_t i = 0; i + 1 < m_cutText.size(); ++i)
        if (m_cutText[i] == '\n' && (i == 0 || m_cutText[i - 1] != '\r'))
            m_cutText[i] = ' ';
    CTokenizer* tokenizer = m_translator->GetTokenizer();
    tokenizer->SetText(m_cutText.data(), lineBreakMode);
    m_translator->GetSentenceReader31().Init(tokenizer);
    m_cutting = true;
}

bool CEngine31::NextSentence(int& start, int& end)
{
    if (!m_cutting || !m_translator)
        return false;
    CSentenceReader& reader = m_translator->GetSentenceReader31();
    if (!reader.HasMoreSentences())
        return false;
    std::vector<CTextTokenEx> tokens;
    int endKind = 0;
    // A negative result means no sentence was read; the tokens and the end kind are dropped, as
    // only the range is wanted.
    return reader.NextSentence(tokens, endKind, start, end) >= 0;
}

void CEngine31::ResetDomainStatistics(int textLength)
{
    (void)textLength;
    ResetDomainCounters();
}

}  // namespace Edition31
