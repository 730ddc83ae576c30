/*
 * Redraws one terminal line in place, with m_nWidth telling both Update and Clear how many columns
 * earlier text may still occupy.
 */
#include "cli/ProgressLine.h"

#include <string>

namespace
{
constexpr std::chrono::milliseconds kRedrawInterval{100};
}

CProgressLine::CProgressLine(std::ostream& out, Clock::duration delay)
    : m_out(out), m_start(Clock::now()), m_lastDraw(m_start), m_delay(delay)
{}

void CProgressLine::Update(std::size_t done, std::size_t total)
{
    const Clock::time_point now = Clock::now();
    if (now - m_start < m_delay)
        return;
    // The first draw and the final count skip the interval, so the line doesn't stay at 299 of
    // 300.
    if (m_nWidth != 0 && now - m_lastDraw < kRedrawInterval && done != total)
        return;
    m_lastDraw = now;

    std::string text = "converted " + std::to_string(done) + " of " + std::to_string(total) + " reports";
    const std::size_t width = text.size();
    if (width < m_nWidth)
        text.append(m_nWidth - width, ' '); // covers a longer text drawn before
    m_out << '\r' << text << std::flush;
    m_nWidth = width > m_nWidth ? width : m_nWidth;
}

void CProgressLine::Clear()
{
    if (m_nWidth == 0)
        return;
    m_out << '\r' << std::string(m_nWidth, ' ') << '\r' << std::flush;
    // Zero also lets the next Update draw without waiting out the interval.
    m_nWidth = 0;
}
