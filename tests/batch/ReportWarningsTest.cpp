// Small crafted reports, each with the warnings and problems the run must give (their kinds,
// lines and counts) and the import file it must write: the checks never change a byte of it,
// and bytes that could forge its structure are written as blanks.
#include "batch/BatchRun.h"
#include "batch/BatchSummary.h"
#include "convert/ForeignFile.h"
#include "convert/ReportConverter.h"

#include "tests/support/CaseName.h"
#include "tests/support/FileBytes.h"
#include "tests/support/SameBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using Kind = BatchWarning::Kind;

// One warning a case expects. The test compares it by position with the run's own list, so both
// the order of a case's entries and their number matter. No path is kept, since a case has a
// single report.
struct Seen
{
    Kind kind;
    std::int64_t line; ///< the first example's line
    // Counts occurrences, not the examples kept: five unreadable rows expect 5 here, however many
    // of them the warning shows.
    std::int64_t count;
};

// A report and what the run must make of it. `naming` stands last with a default, so a case names
// it only where the choice changes the outcome, as with an empty feature name.
struct WarningCase
{
    // Also the source of the test's name, through CaseName, so two cases must not come out alike
    // there.
    const char* name;
    std::string report;
    std::vector<Seen> warnings; ///< in the order the run gives them
    std::string records;        ///< the import file from its FILE line on; empty: none written
    NamingChoice naming = NamingChoice::FeatureName;
};

const std::string kPartLine = "\\cf1 PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\\par\r\n";
const std::string kDim = "\\cf1 DIM D1= A B C F1 x\\par\r\n";
// Five columns after AX, so a row with fewer than five numbers counts as short under this heading,
// even when the three that reach the record are there.
const std::string kMeasFirst = "\\cf2 AX MEAS NOMINAL +TOL -TOL DEV\\par\r\n";
const std::string kNominalFirst = "\\cf2 AX NOMINAL +TOL -TOL MEAS DEV\\par\r\n";
// What kPartLine becomes: the hour goes to the 24-hour clock and minutes and seconds are padded
// with blanks, so `1:02:03 PM` turns into `13: 2: 3`.
const std::string kFile = "FILE:  P1  1 1/2/03 13: 2: 3\r\n";

std::string Block(const std::string& heading, const std::string& rows)
{
    return kDim + heading + rows + "\\par\r\n";
}

// The expected record of one row, with the row's numbers passed in the order they stand in the
// report. The record has four fields: the second number, the third twice, then the first. For 1,
// 2, 3 the fields hold 2, 3, 3, 1.
std::string Dim2(const std::string& dim, const std::string& feature, const std::string& label, double first,
                 double second, double third)
{
    // Four fields of a blank and twelve characters plus the line end need 54 bytes for the values
    // used here. A very large finite number would print hundreds of digits under `%12.6f`;
    // snprintf would then cut the text and the line end would be lost.
    char numbers[128];
    // Six decimals hide what is smaller: 4.9e-324 prints as 0.000000, while -0.0 keeps its sign as
    // -0.000000. HUGE_VAL prints as inf, padded to the same width.
    std::snprintf(numbers, sizeof numbers, " %12.6f %12.6f %12.6f %12.6f\r\n", second, third, third, first);
    // The byte 0x03 separates the names, and a label shorter than two characters is filled with
    // blanks: `X` becomes `X ` while `TP` stays as it is.
    return "DIM2: " + dim + "\x03" + feature + "\x03" +
           (label.size() < 2 ? label + std::string(2 - label.size(), ' ') : label) + numbers;
}

// The numbers default to zero, so `D1("DF")` is the record of four zeros expected for a row that
// could not be read, and a short row leaves its absent numbers out of the call.
std::string D1(const std::string& label, double first = 0, double second = 0, double third = 0)
{
    return Dim2("D1", "F1", label, first, second, third);
}

// The line expected for an unreadable row, standing directly before that row's own record. `rest`
// is the row's text behind the label and keeps a trailing `\par`, which the text quoted in a
// warning does not show.
std::string Other(const std::string& label, const std::string& rest)
{
    return "Other line Axis [" + label + "] [" + rest + "]\r\n";
}

// The table of cases. Line numbers and records are worked out by hand from the report text, so a
// line added to a shared constant shifts the expected lines of the cases that use it.
std::vector<WarningCase> Cases()
{
    const std::string unreadable = "\\cf2 DF n/a\\par\r\n";
    // Reading a number stops at the byte that cannot belong to it: `1,5` gives 1 and the rest of
    // that row gives zeros. A 0x1A ends the whole text, so the Z row behind it leaves no record,
    // whereas a NUL ends only its line. Range is judged on the three numbers that reach the
    // record, so 1e999 in fourth place is no warning. In `F\x03\x31` the digit 1 is written as an
    // escape because `\x031` would be read as a single one.
    return {
        {"a clean report gives no warning",
         kPartLine + Block(kMeasFirst, "\\cf2 X 1.5 1.5 0.05 -0.05 0\\par\r\n"),
         {},
         kFile + D1("X", 1.5, 1.5, 0.05)},
        {"unreadable rows are counted, the first named",
         kPartLine + Block(kMeasFirst, unreadable + unreadable + unreadable + unreadable + unreadable),
         {{Kind::UnreadableRow, 4, 5}},
         Other("DF", "n/a\\par") + kFile + D1("DF") + Other("DF", "n/a\\par") + D1("DF") + Other("DF", "n/a\\par") +
             D1("DF") + Other("DF", "n/a\\par") + D1("DF") + Other("DF", "n/a\\par") + D1("DF")},
        {"a TP row is not read and not doubted",
         kPartLine + Block(kMeasFirst, "\\cf2 TP 1 2\\par\r\n"),
         {},
         kFile + D1("TP")},
        {"a row shorter than its heading",
         kPartLine + Block(kMeasFirst, "\\cf2 X 1.5 1.5\\par\r\n"),
         {{Kind::ShortRow, 4, 1}},
         kFile + D1("X", 1.5, 1.5)},
        {"decimal commas",
         kPartLine + Block(kMeasFirst, "\\cf2 X 1,5 1,5 0,05 -0,05 0\\par\r\n"),
         {{Kind::DecimalComma, 4, 1}},
         kFile + D1("X", 1)},
        {"a number beyond the double range is written as inf and said",
         kPartLine + Block(kMeasFirst, "\\cf2 X 1e999 1.5 0.05 -0.05 0\\par\r\n"),
         {{Kind::NumberOutOfRange, 4, 1}},
         kFile + D1("X", HUGE_VAL, 1.5, 0.05)},
        {"a row with several such numbers counts once, a row after it again",
         kPartLine + Block(kMeasFirst, "X 1.5 -1e400 1e309 -0.05 0\r\nY 1 2 -9e99999999999999999999 4 5\r\n"),
         {{Kind::NumberOutOfRange, 4, 2}},
         kFile + D1("X", 1.5, -HUGE_VAL, HUGE_VAL) + D1("Y", 1, 2, -HUGE_VAL)},
        {"a short row out of range is both",
         kPartLine + Block(kMeasFirst, "X -1e999\r\n"),
         {{Kind::ShortRow, 4, 1}, {Kind::NumberOutOfRange, 4, 1}},
         kFile + D1("X", -HUGE_VAL)},
        {"numbers that round to zero, a fourth number and a TP row are in range",
         kPartLine + Block(kMeasFirst, "X 1e-999 -1e-400 4.9e-324 1e999 0\r\nTP 1e999\r\n"),
         {},
         kFile + D1("X", 0, -0.0, 4.9e-324) + D1("TP")},
        {"a NOMINAL-first heading, once per heading with its blocks",
         kPartLine + Block(kNominalFirst, "\\cf2 X 1.5 0.05 -0.05 1.5 0\\par\r\n") +
             Block(kNominalFirst, "\\cf2 Y 2 0.05 -0.05 2 0\\par\r\n"),
         {{Kind::ColumnOrder, 3, 2}},
         kFile + D1("X", 1.5, 0.05, -0.05) + D1("Y", 2, 0.05, -0.05)},
        {"an empty feature name under the naming by feature",
         kPartLine + "DIM D1= A B C\r\n" + kMeasFirst + "X 1 2 3 4 5\r\n\r\n",
         {{Kind::EmptyName, 2, 1}},
         kFile + Dim2("D1", "", "X", 1, 2, 3)},
        {"an empty feature name under the naming by dimension is no doubt",
         kPartLine + "DIM D1= A B C\r\n" + kMeasFirst + "X 1 2 3 4 5\r\n\r\n",
         {},
         kFile + Dim2("D1", "", "X", 1, 2, 3),
         NamingChoice::Dimension},
        {"RTF escapes in names",
         "PART NAME  : GEH\\'c4USE-220  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D1= A B C BOHRUNG_\\'d6L x\r\n" +
             kMeasFirst + "X 1 2 3 4 5\r\n\r\n",
         {{Kind::EscapeInName, 1, 2}},
         "FILE:  GEH\\'c4USE-220  1 1/2/03 13: 2: 3\r\n" + Dim2("D1", "BOHRUNG_\\'d6L", "X", 1, 2, 3)},
        {"a 0x1A with bytes behind it",
         kPartLine + kDim + kMeasFirst + "X 1 2 3 4 5\r\nY 6\x1A 7 8 9 10\r\nZ 1 2 3 4 5\r\n\r\n",
         {{Kind::ShortRow, 5, 1}, {Kind::EndOfTextByte, 5, 1}},
         kFile + D1("X", 1, 2, 3) + D1("Y", 6)},
        {"a 0x1A as the last byte ends nothing",
         kPartLine + Block(kMeasFirst, "X 1 2 3 4 5\r\n") + "\x1A",
         {},
         kFile + D1("X", 1, 2, 3)},
        {"a NUL cuts a line",
         kPartLine + kDim + kMeasFirst + "X 1 2 3 4 5\r\nY 1 2 3" + std::string(1, '\0') + " 4 5\r\n\r\n",
         {{Kind::ShortRow, 5, 1}, {Kind::NulCutLine, 5, 1}},
         kFile + D1("X", 1, 2, 3) + D1("Y", 1, 2, 3)},
        {"a report cut inside a block",
         kPartLine + kDim + kMeasFirst + "X 1 2 3 4 5\r\nY 1 2",
         {
             {Kind::ShortRow, 5, 1},
             {Kind::CutReport, 5, 1},
         },
         kFile + D1("X", 1, 2, 3) + D1("Y", 1, 2)},
        {"field separators and CRs become blanks, said once",
         "PART NAME  : P\x03X  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D\r1= A B C F\x03\x31 x\r\n" + kMeasFirst +
             "X\x03 1 2 3 4 5\r\nQ n/a\x03\r\r\n\r\n",
         {{Kind::UnreadableRow, 5, 1}, {Kind::Mended, 1, 4}},
         "FILE:  P X  1 1/2/03 13: 2: 3\r\n" + Dim2("D 1", "F 1", "X ", 1, 2, 3) + Other("Q", "n/a ") +
             Dim2("D 1", "F 1", "Q", 0, 0, 0)},
    };
}

// GoogleTest finds this overload through the type's namespace and prints the case's name on
// failure instead of a dump of its bytes.
void PrintTo(const WarningCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReportWarningsTest : public ::testing::TestWithParam<WarningCase>
{};

// Runs a case twice: as a whole run over a file on disk, for the warnings and the import file, and
// then through the converter alone on the same bytes in memory. Both outputs are held against one
// expected text.
TEST_P(ReportWarningsTest, GivesItsWarningsAndItsRecords)
{
    const WarningCase& c = GetParam();
    CScratchFolder folder;
    CScratchFolder database;
    // An empty database file is enough to keep the run from warning about the database folder,
    // which would add an entry to the warnings compared below. It lies in a folder of its own,
    // apart from the reports.
    WriteBytes(database.File("QUALITY.DBD"), "");
    WriteBytes(folder.File("report.rtf"), c.report);
    BatchRequest request;
    request.reportPaths = {folder.File("report.rtf")};
    request.reportFolder = folder.Folder();
    request.databaseFolder = database.Path();
    request.naming = c.naming;
    const BatchResult result = ProcessReports(request);

    // A doubtful report is still converted: warnings must never turn into problems here.
    EXPECT_TRUE(result.problems.empty());
    // Must stop the test on a mismatch, since the loop indexes the run's list by the case's
    // entries and would read past its end.
    ASSERT_EQ(result.warnings.size(), c.warnings.size()) << ComposeSummary(result).Text();
    for (std::size_t i = 0; i < c.warnings.size(); ++i)
    {
        const BatchWarning& warning = result.warnings[i];
        SCOPED_TRACE(BatchWarningLines(warning).front());
        EXPECT_EQ(warning.kind, c.warnings[i].kind);
        EXPECT_EQ(warning.path, request.reportPaths.front());
        // Guards the `front()` calls below, which are undefined on an empty list.
        ASSERT_FALSE(warning.examples.empty());
        EXPECT_EQ(warning.examples.front().line, c.warnings[i].line);
        EXPECT_EQ(warning.count, c.warnings[i].count);
        EXPECT_LE(warning.examples.size(), BatchWarning::kExampleLimit);
    }

    // VARNAME is the one setting that follows the naming: 1 by feature name, 0 by dimension. The
    // blank behind each `\x03` is part of the file and also ends the escape; without it `\x03C`
    // would be read as one longer escape.
    const std::string header = std::string("READLOCK:10\x03 WRITELOCK:20\x03 MEMPAGES:64\x03 VARNAME:") +
                               (c.naming == NamingChoice::FeatureName ? "1" : "0") +
                               "\x03 CONTROLCALC:0\x03 USERID:0\x03\r\n DIRECTORY: " + database.Path() + "\r\n";
    // A copy, because the header holds this run's scratch folder path and so cannot stand in the
    // table.
    std::string expected = c.records;
    // The header block stands before the first DIM2 record, behind that row's Other line.
    if (const std::size_t file = expected.find("FILE:"); file != std::string::npos)
        expected.insert(file, header);
    // A file that was not written reads as empty here, which matches a case with empty records;
    // such a case gets no header either, as it has no FILE line to put it before.
    EXPECT_TRUE(SameBytes(expected, ReadBytesIfAny(folder.File("QASTOR11.TMP")).value_or("")));

    // The engine alone, without the run's checks, writes the very same bytes.
    CReportConverter converter(ConvertOptions{database.Path(), c.naming});
    // The converter gets the same database folder and naming as the run, as both go into the
    // header and a difference there would fail the comparison.
    std::string unchecked;
    converter.ConvertBytes(c.report, unchecked);
    EXPECT_TRUE(SameBytes(expected, unchecked));
}

// GoogleTest allows only letters, digits and underscores in a parameterised test's name, and the
// case names hold blanks and commas, so CaseName turns them into something it accepts.
INSTANTIATE_TEST_SUITE_P(Cases, ReportWarningsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<WarningCase>& param) { return CaseName(param.param.name); });

// A kind that repeats is shown at its first places and then counted; the folded text names
// how many rows it leaves out.
TEST(ReportWarningsFold, ManyRowsGiveThreePlacesAndACount)
{
    CScratchFolder folder;
    std::string rows;
    for (int i = 0; i < 415; ++i)
        rows += "DF n/a\r\n";
    WriteBytes(folder.File("report.rtf"), kPartLine + kDim + kMeasFirst + rows + "\r\n");
    BatchRequest request;
    request.reportPaths = {folder.File("report.rtf")};
    request.reportFolder = folder.Folder();
    const BatchResult result = ProcessReports(request);
    ASSERT_EQ(result.warnings.size(), 2u);
    // The request names no database folder, so that warning comes before the report's own and the
    // rows are found at index 1.
    EXPECT_EQ(result.warnings[0].kind, Kind::NoDatabaseFolder);
    const std::vector<std::string> lines = BatchWarningLines(result.warnings[1]);
    // Three places and the line that counts the rest.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "'" + folder.File("report.rtf") + "' line 4 (D1): row 'DF n/a' could not be read; written as four zeros");
    EXPECT_NE(lines[2].find("' line 6 (D1): row 'DF n/a'"), std::string::npos);
    EXPECT_EQ(lines[3], "and 412 more rows that could not be read in '" + folder.File("report.rtf") + "'");
}

// A number beyond the double range is named with its row and what its field got.
TEST(ReportWarningsWords, OutOfRangeNamesTheNumberAndItsField)
{
    CScratchFolder folder;
    // Two of the three numbers are out of range, but the row gives one line, which names the
    // earlier one, -1e999. Three numbers under five columns also make the row short.
    WriteBytes(folder.File("report.rtf"), kPartLine + Block(kMeasFirst, "X 1.5 -1e999 1e999\\par\r\n"));
    BatchRequest request;
    request.reportPaths = {folder.File("report.rtf")};
    request.reportFolder = folder.Folder();
    const BatchResult result = ProcessReports(request);
    ASSERT_EQ(result.warnings.size(), 3u); // no database folder, a short row, the range
    EXPECT_EQ(BatchWarningLines(result.warnings[2]),
              std::vector<std::string>{"'" + folder.File("report.rtf") +
                                       "' line 4 (D1): number out of range in row 'X 1.5 -1e999 1e999': '-1e999' is "
                                       "beyond what a double holds, written as -inf"});
}

// However many reports give warnings, the run keeps a bounded number of them and counts the
// rest, which the summary names as a count.
TEST(ReportWarningsFold, ARunKeepsABoundedNumberOfWarnings)
{
    CScratchFolder folder;
    BatchRequest request;
    request.reportFolder = folder.Folder();
    request.allowRepeat = true; // the reports are copies of one another
    // Past the limit whatever its value is, so that some warnings have to be counted instead of
    // kept.
    const std::size_t reports = kWarningsKept + 5;
    for (std::size_t i = 0; i < reports; ++i)
    {
        request.reportPaths.push_back(folder.File(std::to_string(i) + ".rtf"));
        WriteBytes(std::string(request.reportPaths.back()), kPartLine + kDim + kMeasFirst + "DF n/a\r\n\r\n");
    }
    // With one warning per report and one for the run, kWarningsKept + 6 arise. If kWarningsKept +
    // 1 of them are listed, 5 are only counted.
    const BatchResult result = ProcessReports(request);
    // One unreadable row per report, and no database folder.
    EXPECT_EQ(result.warnings.size() + result.warningsNotKept, reports + 1);
    EXPECT_LE(result.warnings.size(), kWarningsKept + 1);
    // Without a limit of its own the summary lists each warning kept, so its last line counts only
    // those the run itself did not keep.
    const BatchSummary summary = ComposeSummary(result, kSummaryNoLimit);
    // The leading `; ` pins the number's first digit, so a longer number that merely ends in the
    // same digits does not match.
    EXPECT_NE(summary.outcome->Words().find("; " + std::to_string(reports + 1) + " warnings"), std::string::npos);
    EXPECT_EQ(summary.warnings.back().Words(), "and " + std::to_string(result.warningsNotKept) +
                                                   " more warnings in the reports that are not listed here");
    // The lines and the count add up: each listed warning is one place here.
    EXPECT_EQ(static_cast<std::int64_t>(summary.warnings.size() - 1 + result.warningsNotKept), WarningPlacesOf(result));
}

// The checks keep what they made of the headings seen before: a report's warnings are the
// same after reports with many other headings as in a run of its own, also for a heading that
// an earlier report had past the ones it tells apart.
TEST(ReportWarningsHeadings, AReportWarnsAsAloneAfterManyOtherHeadings)
{
    CScratchFolder folder;
    std::string many = kPartLine;
    // Even numbers give `NOMINAL MEAS C0`, `C2` and so on, odd ones `MEAS DEV N1 NOMINAL`, `N3`
    // and so on: forty different headings, each with a row of four numbers and one of two.
    for (int i = 0; i < 40; ++i)
    {
        // Names that give other column orders, and a heading of their own each.
        const std::string heading = i % 2 == 0 ? "\\cf2 AX NOMINAL MEAS C" + std::to_string(i) + "\\par\r\n"
                                               : "\\cf2 AX MEAS DEV N" + std::to_string(i) + " NOMINAL\r\n";
        many += kDim + heading + "X 1 2 3 4\r\nY 1.5 0.05\r\n\r\n";
    }
    // Four blocks that meet the earlier headings differently. C7 never occurs in many.rtf, where
    // the C names are even, and C38 is the 39th of its forty headings.
    const std::string last = kPartLine + kDim + kNominalFirst + "Y 1.5 0.05\r\n\r\n" + kDim + kMeasFirst +
                             "Z 1 2\r\n\r\n" + kDim + "AX NOMINAL MEAS C7\\par\r\n" + "Q 1\r\n\r\n" + kDim +
                             // seen in the other report only past the headings it tells apart
                             "\\cf2 AX NOMINAL MEAS C38\\par\r\n" + "Q 2\r\n\r\n";
    WriteBytes(folder.File("many.rtf"), many);
    WriteBytes(folder.File("last.rtf"), last);
    // Runs the given reports in order and returns only the lines about last.rtf, so that warnings
    // on many.rtf or on the run as a whole do not blur the comparison.
    const auto warningsOfLast = [&](std::vector<std::string> paths) {
        BatchRequest request;
        request.reportPaths = std::move(paths);
        request.reportFolder = folder.Folder();
        request.databaseFolder = "D:\\DB\\";
        // Needed because many.rtf is given twice in one run and last.rtf is converted again by the
        // second run into the same folder.
        request.allowRepeat = true;
        std::vector<std::string> lines;
        // The loop binds to a member of the temporary result, which keeps the whole result alive
        // until the loop ends. Going through a function that returns a reference would not do so
        // before C++23.
        for (const BatchWarning& warning : ProcessReports(request).warnings)
        {
            if (warning.path != folder.File("last.rtf"))
                continue;
            for (const std::string& line : BatchWarningLines(warning))
                lines.push_back(line);
        }
        return lines;
    };
    const std::vector<std::string> alone = warningsOfLast({folder.File("last.rtf")});
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(alone.empty());
    // Makes sure the late heading C38 does warn when alone, so that the comparison below covers
    // it. NOMINAL is its first column, and a row's first number goes into the record's fourth
    // field.
    EXPECT_NE(std::find_if(alone.begin(), alone.end(),
                           [](const std::string& line) {
                               return line.find("C38") != std::string::npos &&
                                      line.find("field 4 holds NOMINAL") != std::string::npos;
                           }),
              alone.end());
    // Giving many.rtf twice makes its headings return after the checks have already been through
    // all forty, before last.rtf is read by the same run.
    EXPECT_EQ(warningsOfLast({folder.File("many.rtf"), folder.File("many.rtf"), folder.File("last.rtf")}), alone);
}

struct ForeignCase
{
    const char* name;
    // Holds NUL bytes in several cases, so it has to be built with an explicit length; a plain
    // literal would end at the first NUL.
    std::string bytes;
    ForeignFile foreign;
};

void PrintTo(const ForeignCase& c, std::ostream* os)
{
    *os << c.name;
}

class NotAReportTest : public ::testing::TestWithParam<ForeignCase>
{};

// A file that is plainly no report is a problem of its own: it is named, adds nothing, and the
// reports beside it convert.
TEST_P(NotAReportTest, IsAProblemAndAddsNothing)
{
    // The foreign file is listed before the good report, so the record counted at the end also
    // shows that the run goes on after the problem.
    const ForeignCase& c = GetParam();
    CScratchFolder folder;
    WriteBytes(folder.File("good.rtf"), kPartLine + Block(kMeasFirst, "X 1 2 3 4 5\r\n"));
    WriteBytes(folder.File("other"), c.bytes);
    BatchRequest request;
    request.reportPaths = {folder.File("other"), folder.File("good.rtf")};
    request.reportFolder = folder.Folder();
    const BatchResult result = ProcessReports(request);

    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].kind, BatchProblem::Kind::ReportNotAReport);
    EXPECT_EQ(result.problems[0].foreign, c.foreign);
    EXPECT_EQ(result.problems[0].path, folder.File("other"));
    EXPECT_EQ(result.reports[0].dim2Records, 0);
    // The single X row of good.rtf; the foreign file's share is the 0 checked above.
    EXPECT_EQ(result.dim2Records, 1);
    // `rfind` from position 0 can match only at the start, so this tests the beginning of the text
    // and leaves open how the kind of file is worded.
    EXPECT_EQ(
        BatchProblemText(result.problems[0]).rfind("cannot convert report '" + folder.File("other") + "': it is ", 0),
        0u);
}

// Widens each character to two bytes and adds no byte order mark: `P` becomes 50 00, or 00 50 when
// big-endian. That is right for ASCII text, which the callers pass.
std::string Utf16(const std::string& text, bool bigEndian)
{
    std::string bytes;
    // The braces build a string of exactly two characters, so the NUL is kept.
    for (const char c : text)
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
}

// The pdf case carries a DIM block that could pass for a report, so its opening bytes must decide.
// In the ELF case the literal is split after `\x7F` because E is a hexadecimal digit and would be
// drawn into the escape.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAReportTest,
    ::testing::Values(
        ForeignCase{"pdf", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\nDIM D1= A B C F1 x\nAX MEAS\nX 1\n\n", ForeignFile::Pdf},
        ForeignCase{"zip", std::string("PK\x03\x04\x14\0\x06\0", 8) + "word/document.xml", ForeignFile::ZipDocument},
        ForeignCase{"utf16 with a byte order mark", "\xFF\xFE" + Utf16(kPartLine + "DIM D1= A B C F1 x\r\n", false),
                    ForeignFile::Utf16Text},
        ForeignCase{"utf16 little-endian without a mark", Utf16(kPartLine + kDim + kMeasFirst, false),
                    ForeignFile::Utf16Text},
        ForeignCase{"utf16 big-endian without a mark", Utf16(kPartLine + kDim, true), ForeignFile::Utf16Text},
        ForeignCase{"windows program", std::string("MZ\x90\0\x03\0\0\0\x04\0", 10) + "This program",
                    ForeignFile::Executable},
        ForeignCase{"elf program",
                    std::string("\x7F"
                                "ELF\x02\x01\x01\0",
                                8),
                    ForeignFile::Executable}),
    [](const ::testing::TestParamInfo<ForeignCase>& param) { return CaseName(param.param.name); });

// Reports whose first line only looks like one of those kinds are reports.
TEST(NotAReport, TextThatOnlyLooksForeignIsAReport)
{
    // The two opening letters of a program or a zip file are not enough by themselves to make a
    // text foreign.
    EXPECT_EQ(KindOfFirstPiece("MZ-200 INSPECTION REPORT\n"), ForeignFile::None);
    EXPECT_EQ(KindOfFirstPiece("PK 12 PART NAME  : P1\n"), ForeignFile::None);
    EXPECT_EQ(KindOfFirstPiece("{\\rtf1\\ansi\n"), ForeignFile::None);
    // The length of 3 carries the NUL and the line end into the call: a lone NUL does not make a
    // text UTF-16.
    EXPECT_EQ(KindOfFirstPiece(std::string("A\0\n", 3)), ForeignFile::None);
}

// The database folder is checked where this machine can see it.
TEST(DatabaseFolderWarnings, EmptyMissingWithoutDatabaseOrElsewhere)
{
    CScratchFolder folder;
    CScratchFolder empty;
    WriteBytes(folder.File("report.rtf"), kPartLine + Block(kMeasFirst, "X 1 2 3 4 5\r\n"));
    // The report itself is clean, so whatever line comes back is about the database folder. Taking
    // the first line of each warning is enough to tell the cases apart.
    const auto warnings = [&](const std::string& databaseFolder) {
        BatchRequest request;
        request.reportPaths = {folder.File("report.rtf")};
        request.reportFolder = folder.Folder();
        request.databaseFolder = databaseFolder;
        request.allowRepeat = true; // the same report, converted again for each folder
        std::vector<std::string> lines;
        for (const BatchWarning& warning : ProcessReports(request).warnings)
            lines.push_back(BatchWarningLines(warning).front());
        return lines;
    };
    EXPECT_EQ(warnings(""),
              std::vector<std::string>{"no database folder is given, so the records have no DIRECTORY line"});
    EXPECT_EQ(warnings(empty.File("gone")),
              std::vector<std::string>{"database folder '" + empty.File("gone") + "' not found here"});
    // Has to come before db1.dbd is written below, as the same folder is used for both answers.
    EXPECT_EQ(warnings(empty.Path()),
              std::vector<std::string>{"database folder '" + empty.Path() + "' holds no .DBD file"});
    // The lower-case name shows that the extension is matched without regard to case; an empty
    // file is enough.
    WriteBytes(empty.File("db1.dbd"), "");
    EXPECT_EQ(warnings(empty.Path()), std::vector<std::string>{});
#if !defined(_WIN32)
    // A Windows folder is not to be looked at from here.
    EXPECT_EQ(warnings("D:\\QUALITY\\DB1\\"), std::vector<std::string>{});
#endif
}
} // namespace
