/*
 * Builds synthetic RTF measurement reports as text appended to a caller's string, with every
 * choice drawn from one seeded number stream held in the generator. GenerateReport shows the order
 * of calls: the opening once, then the blocks, then the closing. Each block draws a feature kind
 * from a table, and that entry decides the axis rows and whether a TP row follows. The stream
 * position, the dimension counter and the line end are shared by the methods, so adding, removing
 * or reordering a single draw changes all the text after it for a given seed.
 */
#include "tools/ReportGenerator.h"

#include "tools/SplitMix64.h"

#include <array>
#include <charconv>

namespace
{
struct FeatureKind
{
    const char* description; // the words before the feature name
    const char* prefix;      // the feature name's stem
    // Only the first axisCount entries are read; the rest are empty fillers.
    std::array<const char*, 4> axes;
    std::size_t axisCount;
    bool bHasTp; // location blocks end in a true-position row
};

// An entry is picked by a random number modulo the table size, so adding, removing or moving
// entries changes the reports that existing seeds give.
constexpr std::array<FeatureKind, 6> kKinds{{
    {"LOCATION OF CIRCLE", "BORE_", {"X", "Y", "D", ""}, 3, true},
    {"LOCATION OF POINT", "PNT_", {"X", "Y", "Z", ""}, 3, true},
    {"DIAMETER OF CYLINDER", "CYL_", {"D", "", "", ""}, 1, false},
    {"FLATNESS OF PLANE", "PLN_", {"M", "", "", ""}, 1, false},
    {"POSITION OF SLOT", "SLOT_", {"X", "Y", "L", "W"}, 4, true},
    {"ANGLE OF LINE", "LIN_", {"A", "", "", ""}, 1, false},
}};

constexpr std::array<const char*, 6> kParts{"BRACKET-", "HOUSING-", "FLANGE-", "COVER-", "SHAFT-", "PLATE-"};

// Rows that the engine cannot read as numbers; they still give a record.
constexpr std::array<const char*, 4> kUnreadable{"n/a", "----- NOT MEASURED -----", "PROBE ERROR", "*"};

// Pads with leading zeros up to `width` and never shortens: 7 with width 2 gives "07", 123 with
// width 2 stays "123". The buffer suffices because the largest 64-bit value has 20 digits.
void AppendUnsigned(std::string& out, std::uint64_t value, int width = 0)
{
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    for (auto n = result.ptr - digits; n < width; ++n)
        out += '0';
    out.append(digits, result.ptr);
}
} // namespace

CReportGenerator::CReportGenerator(std::uint64_t seed, Kind kind) : m_kind(kind), m_nState(seed) {}

// `bound` must not be 0, since the remainder would be undefined. Each call moves the stream on by
// one draw.
std::uint64_t CReportGenerator::Below(std::uint64_t bound)
{
    return SplitMix64(m_nState) % bound;
}

// Works on whole ten-thousandths, so no floating-point rounding can alter the text. The sign is
// written separately because the integer part alone would lose it: -5 gives magnitude 5, then "0",
// "." and the padded "0005", so "-0.0005".
void CReportGenerator::AppendFixed4(std::string& out, std::int64_t tenThousandths)
{
    std::uint64_t magnitude = 0;
    if (tenThousandths < 0)
    {
        out += '-';
        magnitude = static_cast<std::uint64_t>(-tenThousandths);
    }
    else
        magnitude = static_cast<std::uint64_t>(tenThousandths);
    AppendUnsigned(out, magnitude / 10000);
    out += '.';
    AppendUnsigned(out, magnitude % 10000, 4);
}

void CReportGenerator::AppendOpening(std::string& out)
{
    const std::string& eol = m_strLineEnd;
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fmodern\\fprq1"
           "\\fcharset0 Courier New;}}" +
           eol;
    out += "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}" + eol;
    out += "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs18 " + eol;
    out += "\\par \\cf1 INSPECTION REPORT                                  PAGE 1" + eol;
    out += "\\par " + eol;

    out += "\\par \\cf1 PART NAME  : ";
    out += kParts[Below(kParts.size())];
    AppendUnsigned(out, Below(10000), 4);
    out += "  DATE=";
    AppendUnsigned(out, 1 + Below(12), 2);
    out += '/';
    // Stopping at day 28 keeps the date valid in every month, February included.
    AppendUnsigned(out, 1 + Below(28), 2);
    out += '/';
    AppendUnsigned(out, Below(100), 2);
    out += "  TIME=";
    AppendUnsigned(out, 1 + Below(12));
    out += ':';
    AppendUnsigned(out, Below(60), 2);
    out += ':';
    AppendUnsigned(out, Below(60), 2);
    out += Below(2) ? " PM" : " AM";
    out += eol;
    out += "\\par " + eol;
    out += "\\par \\cf1 STATS COUNT : ";
    AppendUnsigned(out, 1 + Below(50));
    out += eol;
    out += "\\par " + eol;
}

// `tolerance` must be positive. With 5, the draw is 0 to 15 and the deviation -7 to 8, so 5 of the
// 16 values (-7, -6, 6, 7, 8) fall outside and turn the row red.
void CReportGenerator::AppendAxisRow(std::string& out, const char* label, std::int64_t nominal, std::int64_t tolerance)
{
    // Most rows lie inside the tolerance and print in the first colour, the others in red.
    const auto deviation =
        static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(3 * tolerance + 1))) - (3 * tolerance) / 2;
    const bool bOut = deviation > tolerance || deviation < -tolerance;
    out += bOut ? "\\par \\cf2 " : "\\par \\cf1 ";
    out += label;
    out += ' ';
    // The deviation and colour are settled before this draw, so an unreadable row keeps its label
    // and colour and only its numbers are replaced.
    if (Below(m_kind == Kind::Doubtful ? 8 : 40) == 0)
        out += kUnreadable[Below(kUnreadable.size())];
    else
    {
        AppendFixed4(out, nominal);
        out += ' ';
        AppendFixed4(out, tolerance);
        out += ' ';
        AppendFixed4(out, -tolerance);
        out += ' ';
        // The measured value is the exact integer sum, so it always agrees with the nominal and
        // the deviation printed beside it.
        AppendFixed4(out, nominal + deviation);
        out += ' ';
        AppendFixed4(out, deviation);
    }
    out += m_strLineEnd;
}

std::size_t CReportGenerator::AppendDimensionName(std::string& out, const char* lineStart)
{
    const std::size_t kind = Below(kKinds.size());
    // Counting up before printing makes the first dimension D1. The counter belongs to the
    // generator and runs on through all its blocks.
    ++m_nDimension;
    out += lineStart;
    out += "DIM D";
    AppendUnsigned(out, static_cast<std::uint64_t>(m_nDimension));
    out += "= ";
    out += kKinds[kind].description;
    out += ' ';
    out += kKinds[kind].prefix;
    AppendUnsigned(out, 1 + Below(99));
    return kind;
}

void CReportGenerator::AppendBlock(std::string& out)
{
    const std::string& eol = m_strLineEnd;
    if (Below(8) == 0)
    {
        out += "\\par \\cf1 STATS COUNT : ";
        AppendUnsigned(out, 1 + Below(50));
        out += eol;
        out += "\\par " + eol;
    }
    if (m_kind == Kind::Scientific)
    {
        AppendScientificBlock(out);
        return;
    }

    const FeatureKind& kind = kKinds[AppendDimensionName(out, "\\par \\cf1 ")];
    out += Below(4) ? " UNITS=MM" : " UNITS=IN";
    out += eol;
    out += "\\par \\cf1 AX    NOMINAL       +TOL       -TOL       MEAS        DEV" + eol;

    // One tolerance serves the whole block, from 0.0005 to 0.0504 once printed.
    const auto tolerance = static_cast<std::int64_t>(5 + Below(500));
    for (std::size_t axis = 0; axis < kind.axisCount; ++axis)
    {
        // Nominals run from -50.0000 to 149.9999, so negative values occur too.
        const auto nominal = static_cast<std::int64_t>(Below(2'000'000)) - 500'000;
        AppendAxisRow(out, kind.axes[axis], nominal, tolerance);
    }
    if (kind.bHasTp)
    {
        // This row carries four numbers, one fewer than an axis row: there is no deviation. The
        // upper tolerance is twice that of the axes and the lower one is zero.
        out += "\\par \\cf1 TP ";
        AppendFixed4(out, 0);
        out += ' ';
        AppendFixed4(out, 2 * tolerance);
        out += ' ';
        AppendFixed4(out, 0);
        out += ' ';
        AppendFixed4(out, static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(3 * tolerance))));
        out += eol;
    }
    out += "\\par " + eol;
}

void CReportGenerator::AppendDigits(std::string& out, int count)
{
    for (int i = 0; i < count; ++i)
        out += static_cast<char>('0' + Below(10));
}

void CReportGenerator::AppendScientificNumber(std::string& out)
{
    if (Below(3) == 0)
        out += '-';
    const std::uint64_t form = Below(100);
    // Drawn before the form is examined, so it uses up a draw even when the bare zero below
    // ignores it.
    const char firstDigit = static_cast<char>('1' + Below(9));
    if (form < 25)
    {
        // Nine significant digits and an upper-case exponent: "9.41214378E+09".
        out += firstDigit;
        out += '.';
        AppendDigits(out, 8);
        out += Below(4) == 0 ? "E-" : "E+";
        AppendUnsigned(out, Below(12), 2);
    }
    else if (form < 40)
    {
        // A short mantissa and a lower-case exponent: "-6.7e+11".
        out += firstDigit;
        out += '.';
        AppendDigits(out, 1 + static_cast<int>(Below(2)));
        out += Below(3) == 0 ? "e-" : "e+";
        AppendUnsigned(out, Below(12), 2);
    }
    else if (form < 50)
    {
        // A point with no fraction and a bare exponent: "1.e2".
        out += firstDigit;
        AppendDigits(out, static_cast<int>(Below(3)));
        out += ".e";
        AppendUnsigned(out, Below(10));
    }
    else if (form < 65)
    {
        // Seventeen significant digits, the point anywhere among them, now and then an
        // exponent: "1234.5678901234567", "0.12345678901234567", "3.1415926535897931e-05".
        const int integerDigits = static_cast<int>(Below(6));
        // With no integer digits the point is written here, and the loop, which starts at 1, never
        // meets index 0 and adds no second one. With 3, the point goes in before the digit at
        // index 3, leaving 3 digits ahead of it and 14 behind.
        if (integerDigits == 0)
            out += "0.";
        out += firstDigit;
        for (int i = 1; i < 17; ++i)
        {
            if (i == integerDigits)
                out += '.';
            out += static_cast<char>('0' + Below(10));
        }
        if (Below(4) == 0)
        {
            out += "e-";
            AppendUnsigned(out, Below(10), 2);
        }
    }
    else if (form < 75)
    {
        // The sign was drawn earlier, so this can also come out as "-0".
        out += '0';
    }
    else
    {
        // A plain decimal with a few fractional digits: "12.5", "0.0375".
        if (Below(3) == 0)
            out += '0';
        else
        {
            out += firstDigit;
            AppendDigits(out, static_cast<int>(Below(4)));
        }
        out += '.';
        AppendDigits(out, 1 + static_cast<int>(Below(4)));
    }
}

void CReportGenerator::AppendScientificBlock(std::string& out)
{
    const std::string& eol = m_strLineEnd;
    const FeatureKind& kind = kKinds[AppendDimensionName(out, "\\par ")];
    out += eol;
    out += "\\cf1 AX \tNOMINAL\tMEAS\tDEV\tMIN\tMAX\tRANGE" + eol;

    // The label is followed by a blank (the only byte that ends it), the columns by tabs.
    const std::size_t rows = kind.axisCount + (kind.bHasTp ? 1 : 0);
    for (std::size_t row = 0; row < rows; ++row)
    {
        // One row in six gets no colour word. The colour is drawn independently of the numbers,
        // unlike in the plain rows.
        if (Below(6) != 0)
            out += Below(3) == 0 ? "\\cf2 " : "\\cf1 ";
        // The TP row, where the kind has one, is the extra last index past the axes.
        out += row < kind.axisCount ? kind.axes[row] : "TP";
        out += ' ';
        if (Below(50) == 0)
            out += kUnreadable[Below(kUnreadable.size())];
        else
        {
            // Gives 6 to 8 numbers, so a row can hold up to two more than the six columns named in
            // the heading.
            const std::uint64_t numbers = 6 + Below(3);
            for (std::uint64_t i = 0; i < numbers; ++i)
            {
                if (i > 0)
                    out += '\t';
                AppendScientificNumber(out);
            }
        }
        out += eol;
    }
    out += "\\par" + eol;
}

void CReportGenerator::AppendClosing(std::string& out)
{
    out += "\\par }" + m_strLineEnd;
    // A one-line report has had no line end so far; this gives the file a single CR LF after the
    // closing brace.
    if (m_strLineEnd.empty())
        out += "\r\n";
}

std::string GenerateReport(std::uint64_t seed, int blocks, CReportGenerator::Kind kind)
{
    CReportGenerator generator(seed, kind);
    std::string report;
    generator.AppendOpening(report);
    // A count of zero or less skips the loop and leaves a report of just the opening and closing.
    for (int block = 0; block < blocks; ++block)
        generator.AppendBlock(report);
    generator.AppendClosing(report);
    return report;
}
