// The window-free steps of the edition 3.1 translation commands.
#include "TranslateCommands31.h"

#include "ShellUtils.h"

#include <cstdio>
#include <string>

namespace Edition31 {

CString PrepareEngineText(const CString& text)
{
    std::string s = text.GetString();
    for (char& c : s)
        if (static_cast<unsigned char>(c) == 0x92)
            c = '\'';
    return CString(s.c_str());
}

bool TranslateParagraphList(CParagraphList& list, bool onlyUntranslated,
                            const std::function<void(int index)>& translateOne,
                            const std::function<bool()>& cancelled)
{
    for (size_t i = 0; i < list.size(); ++i) {
        CParagraph* paragraph = list[i];
        if (onlyUntranslated && paragraph->m_state != CParagraph::stateNotTranslated)
            continue;
        const int oldEnd = paragraph->m_translationEnd;
        translateOne(static_cast<int>(i));
        const int delta = paragraph->m_translationEnd - oldEnd;
        if (delta != 0)
            for (size_t j = i + 1; j < list.size(); ++j)
                list[j]->ShiftTranslation(delta);
        if (cancelled && cancelled())
            return false;
    }
    return true;
}

void CutIntoParagraphs(CParagraphList& list, const std::vector<std::pair<int, int>>& sentences, int startOffset,
                       const std::function<bool()>& cancelled)
{
    size_t position = 0;
    for (const auto& sentence : sentences) {
        if (cancelled && cancelled())
            break;
        if (position >= list.size()) {
            auto* paragraph = new CParagraph;
            paragraph->m_sourceStart = startOffset + sentence.first;
            paragraph->m_sourceEnd = startOffset + sentence.second;
            paragraph->m_translationStart = 0;
            paragraph->m_translationEnd = 0;
            paragraph->m_state = CParagraph::stateNotTranslated;
            list.push_back(paragraph);
        }
        ++position;
    }
}

void CTranslationProgress31::SetProgress(int done, int total, long now, int randomValue)
{
    if (done < 0 || total < 0)
        return;
    if (done > total)
        done = total;
    const double p = total == 0 ? 100.0 : done * 100.0 / total;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "  %d%%  ", static_cast<int>(p));
    m_percentText = buffer;
    std::snprintf(buffer, sizeof buffer, "%d%% ", static_cast<int>(p));
    m_title = CString(buffer) + kProgramTitle;
    m_barPosition = static_cast<int>(p * 10);
    if (m_restart) {
        m_restart = false;
        m_startTime = now;
        m_startPercent = p;
        return;
    }
    const long elapsed = ((now - m_startTime) % 86400 + 86400) % 86400;
    if (elapsed == 0 || p <= m_startPercent + 2.0)
        return;
    const long remaining = static_cast<long>((100.0 - p) / (p - m_startPercent) * elapsed);
    if (m_lastShown < 0 || remaining < m_lastShown || randomValue < 100) {
        m_lastShown = remaining;
        std::snprintf(buffer, sizeof buffer, "  %02ld:%02ld:%02ld", remaining / 3600, remaining / 60 % 60,
                      remaining % 60);
        m_remainingText = buffer;
    }
}

} // namespace Edition31
