#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>

/// A progress line on a terminal, "converted 12 of 300 reports", redrawn in place with "\r".
/// It appears only once a run has taken longer than the delay, so short runs print nothing,
/// and is redrawn at most every tenth of a second.
class CProgressLine
{
public:
    using Clock = std::chrono::steady_clock;

    CProgressLine(std::ostream& out, Clock::duration delay);

    /// Shows done of total when the delay has passed and the last redraw is old enough.
    void Update(std::size_t done, std::size_t total);
    /// Blanks the line again, so that what follows starts on a clean line.
    void Clear();

private:
    std::ostream& m_out;
    Clock::time_point m_start;
    Clock::time_point m_lastDraw;
    Clock::duration m_delay;
    std::size_t m_nWidth = 0; ///< length of the text now on the line; 0 when nothing is shown
};
