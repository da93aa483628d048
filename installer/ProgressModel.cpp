// Geometry of the skinned progress display and the 16-bit scaled bar.
#include "ProgressModel.h"

namespace installer {

// Counts progress steps and turns the count into lengths and positions to draw, without drawing.
// Reset has to set the total before the steps mean anything; until then the results are 0 or
// empty. Counting runs on past the total, and the clamp is applied only when a result is asked
// for.
ProgressInfo ReadProgressInfo(InfFile* inf)
{
    ProgressInfo info;
    InfCursor c;
    if (!FindInfSection(inf, "InstallerSetup", "ProgressInfo", c))
        return info;
    info.maskBitmap = GetInfFieldText(c, 1);
    info.backBitmap = GetInfFieldText(c, 2);
    info.barBitmap = GetInfFieldText(c, 3);
    long* numbers[] = {&info.x,    &info.y,        &info.sweepHeight, &info.splitRow,
                       &info.step, &info.tileMode, &info.barLength,   &info.offset};
    for (int i = 0; i < 8; ++i) {
        long v = 0;
        GetInfNumber(c, 4 + i, v);
        *numbers[i] = v;
    }
    // FilledLength divides by the step and TileStarts advances by it, so 0 would mean a division
    // by zero or an endless loop.
    if (info.step <= 0)
        info.step = 1;
    return info;
}

ProgressModel::ProgressModel(const ProgressInfo& info, long barWidth, long barHeight)
    : m_info(info), m_barWidth(barWidth), m_barHeight(barHeight),
      m_length(info.barLength > 0 ? info.barLength : barWidth)
{
    if (m_info.step <= 0)
        m_info.step = 1;
}

void ProgressModel::Reset(int totalSteps)
{
    m_position = 0;
    m_total = totalSteps < 0 ? 0 : totalSteps;
}

void ProgressModel::Step() { ++m_position; }

long ProgressModel::FilledLength() const
{
    if (m_total <= 0)
        return 0; // nothing to show rather than a division by zero
    // Position 100 of 300 on a length of 200 gives 66, cut to 64 by a step of 8; TileStarts then
    // yields eight tiles.
    long filled = static_cast<long>(static_cast<long long>(Clamped()) * m_length / m_total);
    return filled - filled % m_info.step;
}

long ProgressModel::TileWidth() const { return m_info.barLength > 0 ? m_barWidth : m_info.step; }

std::vector<long> ProgressModel::TileStarts() const
{
    std::vector<long> starts;
    long end = m_info.x + FilledLength();
    for (long s = m_info.x; s < end; s += m_info.step)
        starts.push_back(s);
    return starts;
}

long ProgressModel::SweepShift() const
{
    if (m_total <= 0)
        return 0;
    return static_cast<long>(static_cast<long long>(Clamped()) * m_info.sweepHeight / m_total);
}

void ScaledProgress::Reset(int totalSteps)
{
    m_total = totalSteps < 0 ? 0 : totalSteps;
    m_count = 0;
    m_range = static_cast<int>(m_total > 65535 ? 65535 : m_total);
}

void ScaledProgress::Step() { ++m_count; }

int ScaledProgress::Value() const
{
    long count = m_count > m_total ? m_total : m_count;
    if (m_total <= 65535)
        return static_cast<int>(count);
    // With 100000 steps, count 50000 gives 32767 and the last step gives exactly 65535, the range
    // set by Reset.
    return static_cast<int>(static_cast<long long>(count) * 65535 / m_total);
}

} // namespace installer
