#pragma once

#include <string_view>

/// How a line of the log looks at a glance, without reading it as JSON.
enum class RunLogLineShape
{
    Blank,   ///< nothing but blanks: passed over, as the line end a run puts before its line
    NoText,  ///< NUL bytes where its text would begin: the zeros a crash or power cut leaves
    Begun,   ///< begins as this program's lines do, or as a start of one cut short, but is no whole line
    Whole,   ///< begins as this program's lines do and ends as a JSON object ends, with no NUL byte
    Foreign, ///< text that begins as no line of this program's does
};

/// The shape of one line, without its line end. A line of this program's begins `{"time":`,
/// with blanks allowed before and between its parts, as JSON allows them; a line cut inside
/// that beginning, or where NUL bytes follow it, begins as one too.
RunLogLineShape ShapeOfRunLogLine(std::string_view line);

/// Follows the shapes of a log's lines, in their order: the first line with text tells whether
/// the log is another program's, and the damaged lines after the last line of this program's
/// are counted (a line of another shape is read, as few are, to see whether it is one of this
/// program's all the same: its members in another order, or written with escapes).
class CRunLogShapes
{
public:
    /// The next line, without its line end.
    void Line(std::string_view line);
    /// The start of a last line cut short, which tells whose the log is if no line did.
    void CutLastLine(std::string_view start);
    /// True once a line with text was seen: the log is another program's or this program's.
    bool Decided() const noexcept { return m_bTextSeen; }
    /// The line (from 1) whose text showed the log to be another program's; 0 when it is not.
    std::size_t ForeignLine() const noexcept { return m_nForeignLine; }
    /// The damaged lines since the last line of this program's.
    std::size_t DamagedAtEnd() const noexcept { return m_nDamaged; }

private:
    std::size_t m_nLine = 0;
    std::size_t m_nForeignLine = 0;
    std::size_t m_nDamaged = 0;
    bool m_bTextSeen = false;
};
