// The web translator's passes over page runs and the callback that writes
// the engine's words with their markers.
#include "EngineDriver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Translates page text chunk by chunk and writes two marker elements after every output word.
// TranslateText resets the shared state and picks a pass; the pass cuts the input, gives each
// chunk to the callback's Begin and then to the translator, and moves the callback's output into
// the result. Meanwhile the callback maps source offsets to inline segments and restores the
// separators between words. A set stop flag ends either pass through Fail.
std::string FormatWordMarkers(const std::string& key, unsigned meaningId)
{
    // Higher bits are dropped: meaning id 0x10002A is written as 000000042.
    const unsigned meaning = meaningId & 0xFFFFF;
    if (key.empty() || key == "_Nic" || meaning == 0) return "<B></B><B></B>";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "<B ID=%09u></B>", meaning);
    return "<B ID=\"" + key + "\"></B>" + buffer;
}

// Output is not cleared here; each pass empties it after taking a chunk's text.
void CWebTranslationCallback::Begin(const std::string& chunk, int* counter)
{
    m_source = chunk;
    m_highestSegment = 0;
    m_counter = counter;
    m_counterBase = counter ? *counter : 0;
    output.reserve(1000000);
}

bool CWebTranslationCallback::AddSourceWord(int start, int end, int& segment)
{
    if (m_counter) *m_counter = m_counterBase + start;
    const size_t upto = std::min(static_cast<size_t>(std::max(start, 0)), m_source.size());
    // With a \x02 at offset 1, a word starting at offset 2 gets segment 1.
    segment = static_cast<int>(std::count(m_source.begin(), m_source.begin() + upto, '\x02'));
    return Stopped();
}

bool CWebTranslationCallback::BeginSentence(int start, int end, int& sentence)
{
    sentence = 0;
    return Stopped();
}

void CWebTranslationCallback::PutTranslation(const std::vector<CWebOutputWord>& words)
{
    for (const CWebOutputWord& w : words) {
        // Separators are written only when the segment rises above the highest so far: segments 0,
        // 2, 1 give two before the second word and none before the third.
        for (; w.segment > m_highestSegment; ++m_highestSegment) output += " \x02 ";
        // Punctuation joins the word before it, except opening brackets, quotes and hyphens, which
        // get a space as words do.
        const bool attached = w.kind == 4 && (w.text.empty() || !std::strchr("([\"'-", w.text[0]));
        if (!attached) output += ' ';
        output += w.text;
        output += FormatWordMarkers(w.key, w.meaningId);
    }
}

bool CWebEngineDriver::TranslateText(const std::string& text, bool htmlPass)
{
    m_input = text;
    m_output.clear();
    m_counter = 0;
    m_stop = 0;
    return htmlPass ? HtmlPass() : PlainPass();
}

bool CWebEngineDriver::Fail()
{
    m_counter = 0;
    Report(0);
    return false;
}

bool CWebEngineDriver::PlainPass()
{
    CWebTranslationCallback callback(&m_stop);
    m_result.clear();
    std::string rest = m_input;
    const size_t length = std::max<size_t>(m_input.size(), 1);
    static const std::string kParagraph = " \x08 \x08";
    while (!rest.empty()) {
        std::string chunk;
        const size_t at = rest.find(kParagraph);
        if (at != std::string::npos) {
            chunk = rest.substr(0, at + kParagraph.size());
            rest.erase(0, at + kParagraph.size());
        } else {
            chunk.swap(rest);
        }
        if (Stopped()) return Fail();
        callback.Begin(chunk, &m_counter);
        m_translator.Translate(chunk, callback);
        // Progress follows the bytes consumed: 100 of 200 gives 100 * 90 / 200 + 10 = 55.
        Report(static_cast<int>((m_input.size() - rest.size()) * 90 / length + 10));
        if (Stopped()) return Fail();
        m_result += callback.output;
        callback.output.clear();
    }
    return true;
}

bool CWebEngineDriver::HtmlPass()
{
    Report(0);
    CWebTranslationCallback callback(&m_stop);
    m_output.clear();
    m_total = std::max<int>(static_cast<int>(m_input.size()), 1);
    std::replace(m_input.begin(), m_input.end(), '\r', ' ');
    std::replace(m_input.begin(), m_input.end(), '\n', ' ');
    const size_t len = m_input.size();
    size_t start = 0;
    bool first = true;
    while (len > 0) {
        ++m_counter;
        Report(m_counter * 100 / m_total);
        const size_t found = m_input.find('\x03', start + 1);
        const size_t next = found == std::string::npos ? len : found;
        // After the first block, start stands on the \x03 that ended the previous one, so the text
        // begins one byte later.
        size_t from = first ? start : start + 1;
        if (first && m_input[0] == '\x03') {
            m_output += '\x03';
            from = 1;
        }
        first = false;
        const std::string chunk = from < next ? m_input.substr(from, next - from) : std::string();
        if (!chunk.empty()) {
            const long inCount = std::count(chunk.begin(), chunk.end(), '\x02');
            callback.Begin(chunk, &m_counter);
            Report(m_counter * 100 / m_total);
            std::string copy = chunk;
            // The replacement keeps the length, so offsets the translator reports still fit the
            // chunk held by the callback, separators included.
            std::replace(copy.begin(), copy.end(), '\x02', ' ');
            m_translator.Translate(copy, callback);
            if (Stopped()) return Fail();
            const long outCount = std::count(callback.output.begin(), callback.output.end(), '\x02');
            m_output += callback.output;
            callback.output.clear();
            // Separators the output lacks are added at the block's end: three in and one out
            // appends two.
            if (inCount > outCount) m_output.append(inCount - outCount, '\x02');
        }
        m_output += '\x03';
        if (found == std::string::npos) break;
        if (Stopped()) return Fail();
        start = next;
    }
    m_counter = m_total;
    Report(100);
    m_result = m_output;
    return true;
}
