// The window-free steps of the edition 3.1 translation commands: the text
// handed to the engine, the paragraph loop with its range shifting, the
// cutting into one paragraph per sentence, and the progress dialog's model.
#pragma once
#include "Paragraph.h"

#include "CString.h"

#include <functional>
#include <utility>
#include <vector>

namespace Edition31 {

// The text as the engine gets it: every 0x92 becomes "'".
CString PrepareEngineText(const CString& text);

// Runs translateOne on every paragraph (only those of state -1 when
// onlyUntranslated); after each, the later paragraphs' translation ranges
// move by the change of its translation end. Stops after a paragraph when
// cancelled() is true. Returns false when it stopped so.
bool TranslateParagraphList(CParagraphList& list, bool onlyUntranslated,
                            const std::function<void(int index)>& translateOne,
                            const std::function<bool()>& cancelled = {});

// Appends one paragraph (state -1, translation range [0, 0]) per sentence
// [start, end) of the text, offset by startOffset, where the list holds none
// at that position yet; existing ones stay. Stops early when cancelled.
void CutIntoParagraphs(CParagraphList& list, const std::vector<std::pair<int, int>>& sentences, int startOffset,
                       const std::function<bool()>& cancelled = {});

// What the progress dialog shows, without its window.
class CTranslationProgress31 {
public:
    // Nothing for negative values; done is limited to total. now: seconds
    // of the day; randomValue: 0 to 32767 (refreshes the estimate below 100).
    void SetProgress(int done, int total, long now, int randomValue);
    // Pause toggles; the label follows.
    void TogglePause() { m_paused = !m_paused; }
    const char* GetPauseLabel() const { return m_paused ? "Kontynuuj" : "Wstrzymaj"; }
    void Cancel() { m_cancelled = true; }
    void RestartEstimate() { m_restart = true; }

    bool m_paused = false;
    bool m_cancelled = false;
    CString m_percentText = "  ";
    CString m_remainingText = "  ";
    CString m_title;        // main window title: "<p>% " + program title
    int m_barPosition = 0;  // 0 to 1000

private:
    bool m_restart = true;
    long m_startTime = 0;
    double m_startPercent = 0;
    long m_lastShown = -1;
};

} // namespace Edition31
