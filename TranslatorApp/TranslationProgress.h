// The progress reckoning of a translation: percentage, window title, bar
// position, remaining-time estimate and automatic context list, apart from
// the dialog that shows them.
#pragma once

#include "CString.h"
#include "WinTypes.h"

#include <ctime>
#include <functional>
#include <vector>

class CTranslationProgress {
public:
    // now: the clock in whole seconds (the calendar clock unless a test
    // gives its own).
    explicit CTranslationProgress(std::function<time_t()> now = {});

    // One report of done out of total characters. FALSE (nothing changed)
    // when either is negative or total is 0. Updates the percentage text,
    // title, bar position and, at most once per second, the estimate.
    BOOL Report(int done, int total);

    // " name1, name2, name3, (...)" in lower case: the names of the contexts
    // chosen automatically, at most three of them.
    static CString FormatAutoContexts(const std::vector<CString>& names);
    // "  HH:MM:SS" of a span in seconds, hours modulo 24.
    static CString FormatRemaining(unsigned seconds);

    double m_dPercent = 0;
    CString m_strPercent;      // "  %d%%  "
    CString m_strTitle;        // "%d%% " and the program's title
    int m_nBarPos = 0;         // 0..1000
    CString m_strRemaining;    // "  HH:MM:SS", or as before while no estimate

    BYTE m_bRestartEstimate = 0;
    time_t m_timeStart = 0;
    time_t m_timeLastReport = 0;
    BYTE m_bEstimateStarted = 0;
    double m_dStartPercent = 0;
    unsigned m_nLastEstimate = 0;

private:
    std::function<time_t()> m_now;
};
