// Filling by the heading's names: a report converted by name gives the bytes of the same report
// with its columns reordered to MEAS NOMINAL +TOL -TOL, converted by position; blank cells of a
// fixed-width row count as zeros in their own columns.
#include "convert/ColumnFilling.h"
#include "tests/convert/ConvertTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

struct PrintedRow
{
    std::string label;
    std::vector<std::string> cells; ///< one for each name; empty for a blank cell
};

/// A report of one block as measuring software prints it: fixed-width columns, each cell
/// right-aligned under its name, the lines opened by RTF control words.
std::string Report(const std::vector<std::string>& names, const std::vector<PrintedRow>& rows)
{
    const auto cell = [](const std::string& text) {
        return std::string(10 - std::min<std::size_t>(text.size(), 9), ' ') + text;
    };
    std::string report = "{\\rtf1\\ansi\n\\cf1 PART NAME  : P-1  DATE=01/02/09  TIME=10:00:00\\par\n"
                         "\\cf1 DIM D1= POSITION OF CIRCLE C_1 UNITS=MM\\par\n\\cf2 AX  ";
    for (const std::string& name : names)
        report += cell(name);
    report += "\\par\n";
    for (const PrintedRow& row : rows)
    {
        report += "\\cf2 " + row.label + std::string(4 - row.label.size(), ' ');
        for (const std::string& text : row.cells)
            report += cell(text);
        report += "\\par\n";
    }
    return report + "\\par\n}\n";
}

/// The columns in the order MEAS NOMINAL +TOL -TOL, the others behind them, blank cells as
/// zeros.
std::string ReorderedReport(const std::vector<std::string>& names, const std::vector<PrintedRow>& rows)
{
    std::vector<std::size_t> order;
    for (const auto& wanted : {"MEAS", "NOMINAL", "+TOL", "-TOL"})
    {
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            std::string upper = names[i];
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](char c) { return static_cast<char>(std::toupper(c)); });
            if (upper == wanted || (std::string(wanted) == "MEAS" && IsMeasuredValueName(upper)))
                order.push_back(i);
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (std::find(order.begin(), order.end(), i) == order.end())
            order.push_back(i);
    }
    std::vector<std::string> reorderedNames;
    for (const std::size_t i : order)
        reorderedNames.push_back(names[i]);
    std::vector<PrintedRow> reorderedRows;
    for (const PrintedRow& row : rows)
    {
        PrintedRow reordered{row.label, {}};
        for (const std::size_t i : order)
            reordered.cells.push_back(i < row.cells.size() && !row.cells[i].empty() ? row.cells[i] : "0");
        reorderedRows.push_back(reordered);
    }
    return Report(reorderedNames, reorderedRows);
}

std::string Converted(const std::string& report, FillChoice fill)
{
    ConvertOptions options = convert_test::DimensionNaming();
    options.reading.fill = fill;
    CReportConverter converter(options);
    return convert_test::ConvertInMemory(converter, report).import;
}

struct HeadingCase
{
    const char* what;
    std::vector<std::string> names;
    std::vector<PrintedRow> rows;
    bool bByName; ///< filled by name; otherwise by position whatever the choice
};

const std::vector<HeadingCase> kHeadings = {
    {"MEAS first",
     {"MEAS", "NOMINAL", "+TOL", "-TOL", "DEV"},
     {{"X", {"1.5125", "1.5", "0.05", "-0.05", "0.0125"}}, {"TP", {"0.1", "0.2", "0", "0", ""}}},
     true},
    {"NOMINAL first",
     {"NOMINAL", "+TOL", "-TOL", "MEAS", "DEV"},
     {{"X", {"42.0", "0.1", "-0.1", "42.063", "0.063"}}, {"Y", {"-15.5", "0.1", "-0.1", "-15.441", "0.059"}}},
     true},
    {"+TOL first", {"+TOL", "-TOL", "NOMINAL", "ACTUAL"}, {{"Z", {"0.25", "-0.25", "310", "310.1875"}}}, true},
    {"lower case",
     {"nominal", "+tol", "-tol", "meas", "dev"},
     {{"D", {"12", "0.018", "0", "12.0112", "0.0112"}}},
     true},
    {"with DEV and OUTTOL",
     {"NOMINAL", "MEAS", "+TOL", "-TOL", "DEV", "OUTTOL"},
     {{"X", {"5", "5.2", "0.1", "-0.1", "0.2", "0.1"}}},
     true},
    {"without NOMINAL", {"MEAS", "+TOL", "-TOL", "DEV"}, {{"X", {"1.25", "0.1", "-0.1", "0.05"}}}, false},
    {"without a heading", {}, {{"X", {"1.25", "0.1", "-0.1"}}}, false},
    {"blank cells under seven names",
     {"MEAS", "NOMINAL", "+TOL", "-TOL", "BONUS", "DEV", "OUTTOL"},
     {{"X", {"-28.623", "-28.600", "", "", "", "-0.023", ""}},
      {"Y", {"12.000", "12.010", "", "", "", "-0.010", ""}},
      {"TP", {"0.046", "", "0.100", "", "0.000", "", ""}},
      {"D", {"8.004", "8.000", "0.010", "-0.010", "0.000", "0.004", "0.000"}}},
     true},
    {"blank cells, NOMINAL first",
     {"NOMINAL", "+TOL", "-TOL", "MEAS", "DEV"},
     {{"X", {"3.5", "", "", "3.52", "0.02"}}, {"Y", {"", "0.1", "", "", "0.7"}}},
     true},
};

TEST(ColumnFillingTest, ByNameGivesTheReorderedReportByPosition)
{
    for (const HeadingCase& c : kHeadings)
    {
        SCOPED_TRACE(c.what);
        const std::string report = Report(c.names, c.rows);
        const std::string expected =
            Converted(c.bByName ? ReorderedReport(c.names, c.rows) : report, FillChoice::ByPosition);
        EXPECT_EQ(Converted(report, FillChoice::ByName), expected);
        // Filled by name, a report already in that order gives what it gives by position.
        if (c.bByName)
        {
            EXPECT_EQ(Converted(ReorderedReport(c.names, c.rows), FillChoice::ByName), expected);
        }
    }
}

// Where a number stands under no name (right of the last), or two stand under one, the row falls back to its position.
TEST(ColumnFillingTest, NumberUnderNoNameFallsBackToPosition)
{
    const std::vector<std::string> names{"MEAS", "NOMINAL", "+TOL", "-TOL", "DEV"};
    const std::string heading = "\\cf2 AX        MEAS   NOMINAL      +TOL      -TOL       DEV\\par\n";
    for (const std::string row :
         {"X    1.5                                                         0.2", "X      1 2                 0.5"})
    {
        SCOPED_TRACE(row);
        const std::string report = "{\\rtf1\n\\cf1 PART NAME  : P-1  DATE=01/02/09  TIME=10:00:00\\par\n"
                                   "\\cf1 DIM D1= POSITION OF CIRCLE C_1 UNITS=MM\\par\n" +
                                   heading + "\\cf2 " + row + "\\par\n\\par\n}\n";
        EXPECT_EQ(Converted(report, FillChoice::ByName), Converted(report, FillChoice::ByPosition));
    }
}

TEST(ColumnFillingTest, HeadingNamesAndTheirColumns)
{
    ColumnFilling filling;
    FillingOfHeading("AX    Meas  NOMINAL  +TOL\\b -TOL", FillChoice::ByName, filling);
    EXPECT_TRUE(filling.bByName);
    EXPECT_EQ(filling.source, (std::array<std::size_t, 3>{1, 2, 0}));
    EXPECT_EQ(filling.nameEnds, (std::vector<std::size_t>{10, 19, 25, 32}));
    struct Place
    {
        std::size_t end;
        std::size_t column;
    };
    for (const Place place : {Place{2, kNoColumn}, Place{3, 0}, Place{10, 0}, Place{11, 1}, Place{25, 2}, Place{32, 3},
                              Place{33, kNoColumn}})
        EXPECT_EQ(ColumnUnder(filling, place.end), place.column) << place.end;

    FillingOfHeading("AX    MEAS  NOMINAL  +TOL", FillChoice::ByPosition, filling);
    EXPECT_FALSE(filling.bByName);
    EXPECT_EQ(filling.source, (std::array<std::size_t, 3>{1, 2, 0}));
    FillingOfHeading("AX    MEASURE  NOMINAL  +TOL", FillChoice::ByName, filling);
    EXPECT_FALSE(filling.bByName);
}

} // namespace
