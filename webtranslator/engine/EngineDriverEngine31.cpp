// Adapter between the edition 3.1 translator's callback and the driver's.
#include "EngineDriverEngine31.h"

#include "Translator31.h"

#include <vector>

// Lets the driver's callback receive what the edition 3.1 translator reports. Translate installs
// the callback for one call, during which the overrides forward source words, sentences and output
// tokens to it.
CWebOutputWord CEngineTranslator31::ToOutputWord(const CTextTokenEx& word)
{
    CWebOutputWord out;
    out.text = static_cast<const char*>(word.text);
    out.kind = word.type;
    out.segment = word.blockInfo.nFirst;
    // Without a source id the key stays empty, and FormatWordMarkers then writes both markers
    // without ids.
    const int source = word.blockInfo.idSrc & 0xFFFFF;
    if (source > 0) out.key = std::to_string(source);
    out.meaningId = static_cast<unsigned>(word.blockInfo.idDst);
    return out;
}

void CEngineTranslator31::Translate(const std::string& chunk, CWebTranslationCallback& callback)
{
    // The translator gets a zero-terminated, writable copy, so the caller's chunk stays untouched.
    std::vector<char> text(chunk.begin(), chunk.end());
    text.push_back(0);
    // Set only while the call runs; without it the overrides answer FALSE or do nothing.
    m_callback = &callback;
    m_translator.Translate(text.data(), this);
    m_callback = nullptr;
}

BOOL CEngineTranslator31::AddSourceWord(int start, int end, CBlockInfo& blockInfo)
{
    int segment = 0;
    const bool stop = m_callback && m_callback->AddSourceWord(start, end, segment);
    // The segment stored here comes back in the output token's block info, where ToOutputWord
    // reads it.
    blockInfo.nFirst = segment;
    return stop ? TRUE : FALSE;
}

BOOL CEngineTranslator31::BeginSentence(int start, int end, int* sentence)
{
    int value = 0;
    const bool stop = m_callback && m_callback->BeginSentence(start, end, value);
    if (sentence) *sentence = value;
    return stop ? TRUE : FALSE;
}

void CEngineTranslator31::PutTranslation(std::vector<CTextTokenEx>& words, int sentence)
{
    if (!m_callback) return;
    std::vector<CWebOutputWord> out;
    out.reserve(words.size());
    for (const CTextTokenEx& w : words) out.push_back(ToOutputWord(w));
    m_callback->PutTranslation(out);
}
