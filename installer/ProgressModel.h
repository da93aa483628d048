// The skinned progress display of a copy: its ProgressInfo settings and the
// geometry of the bar or the sweep for a position, without drawing.
#pragma once
#include "InfFile.h"
#include "SetupHost.h"

#include <string>
#include <vector>

namespace installer {

struct ProgressInfo {
    std::string maskBitmap, backBitmap, barBitmap;
    long x = 0, y = 0;
    long sweepHeight = 0; // 0: bar mode
    long splitRow = 0;
    long step = 1;
    long tileMode = 0;  // 1: tiles
    long barLength = 0; // 0: the bar bitmap's width
    long offset = 0;
};

// Reads ProgressInfo of InstallerSetup (defaults when absent).
ProgressInfo ReadProgressInfo(InfFile* inf);

// Counts the engine's steps and answers what to draw.
class ProgressModel : public IProgressTarget {
public:
    // barWidth / barHeight: the bar bitmap's size.
    ProgressModel(const ProgressInfo& info, long barWidth, long barHeight);
    void Reset(int totalSteps) override;
    void Step() override;

    long Position() const { return m_position; }
    long Total() const { return m_total; }
    long Length() const { return m_length; }
    // Bar mode: the filled length, a multiple of the step (full at or above
    // the total; none for a total of 0).
    long FilledLength() const;
    // Bar mode with tiles: the x of each tile drawn (in window pixels).
    std::vector<long> TileStarts() const;
    long TileWidth() const;
    // Sweep mode: the band shift d (position / total of the sweep height).
    long SweepShift() const;

private:
    long Clamped() const { return m_position > m_total ? m_total : m_position; }
    ProgressInfo m_info;
    long m_barWidth, m_barHeight, m_length;
    long m_position = 0, m_total = 0;
};

// The uninstall dialog's bar works in 16 bits: a step count above 65535 is
// scaled down so that the bar still ends full.
class ScaledProgress : public IProgressTarget {
public:
    void Reset(int totalSteps) override;
    void Step() override;
    int Range() const { return m_range; }
    int Value() const;

private:
    long m_total = 0, m_count = 0;
    int m_range = 0;
};

} // namespace installer
