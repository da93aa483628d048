// Percentage, title, bar position and the remaining-time estimate of a
// translation in progress.
#include "TranslationProgress.h"

#include "ShellUtils.h"

#include <algorithm>

namespace {
// A span's seconds as hours, minutes and seconds; whole days are left out.
long SpanSeconds(time_t from, time_t to)
{
    // The sign survives when the clock is set back: from 100 to 90 gives -10, which Report rejects
    // as a basis for an estimate. A span of 86405 gives 5.
    long span = static_cast<long>(to - from);
    if (span < 0)
        return -(static_cast<long>(-span) % 86400);
    return span % 86400;
}
} // namespace

CTranslationProgress::CTranslationProgress(std::function<time_t()> now)
    : m_now(now ? std::move(now) : std::function<time_t()>([] { return std::time(nullptr); }))
{
    m_strPercent = "  ";
    m_strRemaining = "  ";
    m_timeStart = m_now();
}

BOOL CTranslationProgress::Report(int done, int total)
{
    // A total of 0 has no share to show; the callers report only while
    // there is text.
    if (done < 0 || total <= 0)
        return FALSE;
    // Capped at 100 when done exceeds total. Starting with 100.0 makes the whole sum floating
    // point, so large counts cannot overflow.
    m_dPercent = 100.0 * std::min(done, total) / total;
    const int whole = static_cast<int>(m_dPercent);
    m_strPercent.Format("  %d%%  ", whole);
    m_strTitle.Format("%d%% ", whole);
    m_strTitle += MainTitle();
    // Tenths of a percent: 1 of 3 gives bar position 333 while the text shows 33%.
    m_nBarPos = static_cast<int>(m_dPercent * 10.0);

    const time_t now = m_now();
    // The first report, or the first after a restart, only sets the baseline; the remaining-time
    // text stays as it was.
    if (!m_bEstimateStarted || m_bRestartEstimate) {
        m_timeStart = now;
        m_dStartPercent = m_dPercent;
        m_bEstimateStarted = 1;
        m_bRestartEstimate = 0;
    } else {
        const long elapsed = SpanSeconds(m_timeStart, now);
        const long sinceLast = SpanSeconds(m_timeLastReport, now);
        const double gained = m_dPercent - m_dStartPercent;
        // Keeps the division away from zero and tiny gains, and waits until the clock has moved by
        // a second.
        if (gained > 0.1 && sinceLast > 0 && elapsed > 0) {
            // From 10% to 30% in 40 seconds: 70 / 20 * 40 = 140 seconds, shown as 00:02:20.
            m_nLastEstimate = static_cast<unsigned>((100.0 - m_dPercent) / gained * static_cast<double>(elapsed));
            m_strRemaining = FormatRemaining(m_nLastEstimate);
        }
    }
    m_timeLastReport = now;
    return TRUE;
}

CString CTranslationProgress::FormatRemaining(unsigned seconds)
{
    CString text;
    text.Format("  %02u:%02u:%02u", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
    return text;
}

CString CTranslationProgress::FormatAutoContexts(const std::vector<CString>& names)
{
    CString text = " ";
    int count = 0;
    for (const CString& name : names) {
        // Reached only by a fourth name, so exactly three names end without the ellipsis.
        if (count == 3) {
            text += ", (...)";
            break;
        }
        if (count > 0)
            text += ", ";
        text += name;
        ++count;
    }
    text.MakeLower();
    return text;
}
