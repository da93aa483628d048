// Edition31::CPhraseFrame: DV's sentence-beside-sentence window: each column
// is filled on its own request (WM_USER+25), retried every 100 ms (timer 124)
// while it has no size, and the columns are aligned on activation.
#pragma once
#include "PhraseFrame.h"

#include <QTimer>

namespace Edition31 {

inline constexpr int kPhraseRetryTimerId = 124;
inline constexpr int kPhraseRetryDelayMs = 100;

class CPhraseFrame : public ::CPhraseFrame {
    Q_OBJECT
public:
    explicit CPhraseFrame(QWidget* parent = nullptr);

    // Disables the document's panes, fills every column not yet built and
    // aligns the two columns.
    void ActivateFrame() override;
    // Fills every column not yet built (the retry of timer 124 runs this too).
    void Fill() override;
    // Fills one column; without a size it starts timer 124 and stops.
    void FillColumn(CPhraseView* view);
    // Pads the columns so that every sentence pair starts on one line; once
    // aligned, the columns are hidden while it works. Skipped while a fill or
    // another alignment runs.
    void AlignColumns();
    // The request of a resized column or a font change (WM_USER+24).
    void Realign() override { AlignColumns(); }

    bool IsBuilt(const CPhraseView* view) const;
    bool IsAlignedOnce() const { return m_alignedOnce; }
    bool IsRetryPending() const { return m_retryTimer.isActive(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_aligning = false;
    bool m_alignedOnce = false;
    bool m_activated = false;
    QTimer m_retryTimer;
};

}  // namespace Edition31
