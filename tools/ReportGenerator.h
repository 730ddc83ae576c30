#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// Writes realistic inspection reports, byte for byte the same for the same seed: an RTF
/// preamble, lines with "\par", "\cf1" and "\cf2" prefixes ending in CR LF, a part header line,
/// STATS COUNT lines, dimension blocks with their "AX" column header, axis rows, TP rows, now
/// and then a row that cannot be read, and an empty line closing every block.
///
/// Two kinds of axis rows: plain rows of five numbers with four decimals between blanks; or
/// scientific rows as other measuring software prints them: 6 to 8 numbers between tabs, most
/// in exponent form ("9.41214378E+09", "1.e2", "-6.7e+11"), mantissas of up to 17 significant
/// digits, on short lines that each begin with a control word.
class CReportGenerator
{
public:
    enum class Kind
    {
        Plain,
        Scientific,
        Doubtful, ///< plain, but one row in eight cannot be read
    };

    explicit CReportGenerator(std::uint64_t seed, Kind kind = Kind::Plain);

    /// Appends the opening of a report (preamble, part header, first STATS COUNT line).
    void AppendOpening(std::string& out);

    /// Appends one dimension block, sometimes preceded by a STATS COUNT line.
    void AppendBlock(std::string& out);

    /// Appends the closing brace line of the report.
    void AppendClosing(std::string& out);

    /// The line end the generator writes: CR LF, or nothing for a report of one single line.
    void SetOneLine(bool bOneLine) { m_strLineEnd = bOneLine ? "" : "\r\n"; }

    /// The line end currently written.
    const std::string& LineEnd() const { return m_strLineEnd; }

private:
    std::uint64_t Below(std::uint64_t bound); // 0 .. bound-1, by splitmix64
    void AppendFixed4(std::string& out, std::int64_t tenThousandths);
    void AppendAxisRow(std::string& out, const char* label, std::int64_t nominal, std::int64_t tolerance);
    /// Appends `lineStart` and the dimension line up to its feature name ("DIM D7= LOCATION OF
    /// CIRCLE BORE_12") for a feature kind drawn at random; gives that kind's index.
    std::size_t AppendDimensionName(std::string& out, const char* lineStart);
    void AppendScientificBlock(std::string& out);
    void AppendScientificNumber(std::string& out);
    void AppendDigits(std::string& out, int count); // `count` random decimal digits

    Kind m_kind;

    std::uint64_t m_nState;
    std::int64_t m_nDimension = 0;
    std::string m_strLineEnd = "\r\n";
};

/// A whole report of `blocks` dimension blocks: opening, blocks, closing.
std::string GenerateReport(std::uint64_t seed, int blocks, CReportGenerator::Kind kind = CReportGenerator::Kind::Plain);
