// The preview of records: its columns, rows and flags for the examples and crafted reports,
// the tolerance rule at its edges, the CSV bytes, and --preview and --csv of the program.
#include "batch/ToleranceCheck.h"
#include "preview/PreviewRun.h"

#include "tests/support/CliRunner.h"
#include "tests/support/FileBytes.h"
#include "tests/support/SameBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
const std::string kExamples = RTF_EXAMPLES_DIR;
const std::string kData = std::string(RTF_TEST_DATA_DIR) + "/batch/";

std::vector<std::string> ColumnNames(const CPreviewTable& table)
{
    std::vector<std::string> names;
    for (std::size_t column = 0; column < table.ColumnCount(); ++column)
        names.push_back(table.ColumnName(column));
    return names;
}

PreviewResult PreviewOf(std::vector<std::string> paths)
{
    BatchRequest request;
    request.reportPaths = std::move(paths);
    return PreviewReports(request);
}
} // namespace

TEST(ToleranceTest, OutsideTheBandOnlyBeyondItsLimits)
{
    struct Case
    {
        const char* nominal;
        const char* plus;
        const char* minus;
        const char* measured;
        std::optional<bool> outside;
    };
    const Case cases[] = {
        {"1.5000", "0.0500", "-0.0500", "1.5500", false}, // on the upper limit: inside
        {"1.5000", "0.0500", "-0.0500", "1.4500", false}, // on the lower limit: inside
        {"1.5000", "0.0500", "-0.0500", "1.55001", true},
        {"1.5000", "0.0500", "-0.0500", "1.44999", true},
        {"1.5", "0.05", "0.05", "1.45", false}, // -TOL printed without its sign
        {"-20.0000", "0.0500", "-0.0500", "-19.9500", false},
        {"-20.0000", "0.0500", "-0.0500", "-20.0501", true},
        {"12.0000", "0.0180", "0.0000", "11.9999", true}, // a one-sided band
        {"0", "0", "0", "-0", false},
        {"1e1", "5e-1", "-5e-1", "10.5", false}, // exponents: compared as doubles
        {"1e1", "5e-1", "-5e-1", "10.6", true},
        {"1.5000", "0.0500", "-0.0500", "n/a", std::nullopt},
        {"1,5000", "0.0500", "-0.0500", "1.5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOutOfTolerance(c.nominal, c.plus, c.minus, c.measured), c.outside)
            << c.nominal << " " << c.plus << " " << c.minus << " " << c.measured;
}

TEST(PreviewTest, TheExamplesRowsWithTheirRecordFieldsAndFlags)
{
    const PreviewResult preview =
        PreviewOf({kExamples + "/BRACKET-7.rtf", kExamples + "/HSG-220.rtf", kExamples + "/FIXTURE-PLATE.rtf"});
    const CPreviewTable& table = preview.table;
    EXPECT_EQ(ColumnNames(table), (std::vector<std::string>{"report", "line", "part", "dimension", "feature", "axis",
                                                            "NOMINAL", "+TOL", "-TOL", "MEAS", "DEV", "row as printed",
                                                            "field 1", "field 2", "field 3", "field 4", "flag"}));
    ASSERT_EQ(table.RowCount(), 12u);
    EXPECT_EQ(table.TotalRows(), 12);
    EXPECT_TRUE(table.LimitNote().empty());
    const std::vector<std::string> first = table.Rows(0, 1)[1];
    EXPECT_EQ(first, (std::vector<std::string>{"BRACKET-7.rtf", "12", "BRACKET-7", "D10", "BORE_2", "X", "1.5000",
                                               "0.0500", "-0.0500", "1.5125", "0.0125", "", "    0.050000",
                                               "   -0.050000", "   -0.050000", "    1.500000", ""}));
    // The unreadable rows of both reports are flagged, and only they.
    for (std::size_t row = 0; row < table.RowCount(); ++row)
    {
        const bool unreadable = table.Cell(row, 5) == "DF" || table.Cell(row, 5) == "CHK";
        EXPECT_EQ(table.Flags(row), unreadable ? kFlagUnreadable : 0) << table.Cell(row, 1);
        EXPECT_EQ(MarkOf(table.Flags(row)), unreadable ? PreviewMark::Warning : PreviewMark::None);
    }
    EXPECT_EQ(table.FillLines(),
              (std::vector<std::string>{"Under the heading NOMINAL +TOL -TOL MEAS DEV, by position: field 1 holds "
                                        "+TOL, fields 2 and 3 hold -TOL, field 4 holds NOMINAL (a heading with MEAS "
                                        "first puts the measured value there); MEAS and DEV are in no field (TP "
                                        "rows: four zeros)"}));
    // What a run would say: the note on FIXTURE-PLATE, the warnings of both reports, no problem.
    EXPECT_TRUE(preview.checks.Succeeded());
    EXPECT_EQ(preview.checks.reportsConverted, 3u);
    EXPECT_EQ(preview.checks.warnings.size(), 5u);
}

TEST(PreviewTest, CsvOfACraftedReportInItsCodePage)
{
    // \'c4 and \'e4 escapes and a raw cp1252 byte become umlauts; a label that a spreadsheet
    // would take for a formula is guarded, the header row's +TOL and -TOL are not, and the
    // numbers stand without their padding.
    const PreviewResult preview = PreviewOf({kData + "preview-umlauts.rtf"});
    EXPECT_TRUE(SameBytes(ReadBytes(kData + "preview-umlauts.csv"), preview.table.CsvBytes()));
    // Where the decimal mark is a comma: ";" between the fields, "," in the numbers.
    const std::string german = preview.table.CsvBytes({';', ','});
    EXPECT_EQ(german.substr(0, german.find("\r\n")),
              "\xEF\xBB\xBFreport;line;part;dimension;feature;axis;MEAS;NOMINAL;+TOL;-TOL;DEV;column 1;column 2;"
              "field 1;field 2;field 3;field 4;flag");
    EXPECT_NE(german.find("\r\npreview-umlauts.rtf;6;GEH\xC3\x84USE-220;D1;B\xC3\xA4R_\xC3\x96L;X;1,5501;1,5000;"
                          "0,0500;-0,0500;0,0501;;;1,500000;0,050000;0,050000;1,550100;"),
              std::string::npos)
        << german;
    const CPreviewTable& table = preview.table;
    ASSERT_EQ(table.RowCount(), 4u);
    EXPECT_EQ(table.Flags(0), kFlagEscapeInName | kFlagOutOfTolerance); // MEAS above its band
    EXPECT_EQ(table.Flags(1), kFlagEscapeInName);                       // on its lower limit
    EXPECT_EQ(table.Flags(2), kFlagEscapeInName | kFlagDecimalComma);
    EXPECT_EQ(table.Flags(3), kFlagEscapeInName | kFlagEmptyName);
}

TEST(PreviewTest, BlocksThatNameTheirColumnsDifferently)
{
    const CScratchFolder scratch;
    const std::string report = scratch.File("mixed.rtf");
    WriteBytes(report, "PART NAME  : P-1   DATE=01/02/03  TIME=10:00:00\n"
                       "DIM A= X OF Y F1\n"
                       "AX MEAS NOMINAL DEV DEV\n"
                       "X 1 2 3 4 5\n"
                       "\n"
                       "DIM B= X OF Y F2\n"
                       "AX NOMINAL MEAS\n"
                       "Y 7 8\n"
                       "\n");
    const CPreviewTable table = PreviewOf({report}).table;
    EXPECT_EQ(ColumnNames(table),
              (std::vector<std::string>{"report", "line", "part", "dimension", "feature", "axis", "MEAS", "NOMINAL",
                                        "DEV", "DEV", "column 5", "field 1", "field 2", "field 3", "field 4", "flag"}));
    ASSERT_EQ(table.RowCount(), 2u);
    const auto cells = [&](std::size_t row) {
        std::vector<std::string> values;
        for (std::size_t column = 6; column < 11; ++column)
            values.push_back(table.Cell(row, column));
        return values;
    };
    EXPECT_EQ(cells(0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(cells(1), (std::vector<std::string>{"8", "7", "", "", ""})); // each under its own name
    EXPECT_EQ(table.FillLines().size(), 2u);
}

// A number beyond the double range is flagged on its row, its fields as the import file gets
// them; a number that rounds to zero is not.
TEST(PreviewTest, NumbersOutOfRangeAreFlagged)
{
    const CScratchFolder scratch;
    const std::string report = scratch.File("range.rtf");
    WriteBytes(report, "PART NAME  : P-1\nDIM D1= A B C F1 x\nAX MEAS NOMINAL +TOL\n"
                       "X 1e999 1.5 -1e400\nY 1e-999 1.5 0.05\nZ 1e999\n\n");
    const CPreviewTable table = PreviewOf({report}).table;
    ASSERT_EQ(table.RowCount(), 3u);
    EXPECT_EQ(table.Flags(0), kFlagOutOfRange);
    EXPECT_EQ(table.Flags(1), 0);
    EXPECT_EQ(table.Flags(2), kFlagShortRow | kFlagOutOfRange);
    EXPECT_EQ(MarkOf(table.Flags(0)), PreviewMark::Warning);
    const std::size_t field1 = table.ColumnCount() - 5;
    EXPECT_EQ(table.Cell(0, field1 + 1), "        -inf");
    EXPECT_EQ(table.Cell(0, field1 + 3), "         inf");
    EXPECT_EQ(table.Cell(0, table.ColumnCount() - 1), "number out of range; written as inf");
}

TEST(PreviewTest, KeepsTheFirstRowsOfALargeReportAndCountsTheRest)
{
    const CScratchFolder scratch;
    const std::string report = scratch.File("large.rtf");
    std::string text = "PART NAME  : BIG\nDIM D= X OF Y F\nAX MEAS NOMINAL +TOL -TOL\n";
    const std::size_t rows = CPreviewTable::kRowLimit + 25;
    for (std::size_t i = 0; i < rows; ++i)
        text += "X 1.0 1.0 0.1 -0.1\n";
    WriteBytes(report, text);
    const CPreviewTable table = PreviewOf({report}).table;
    EXPECT_EQ(table.RowCount(), CPreviewTable::kRowLimit);
    EXPECT_EQ(table.TotalRows(), static_cast<std::int64_t>(rows));
    EXPECT_EQ(table.LimitNote(), "Rows 1 to 100,000 of 100,025 are shown.");
}

TEST(PreviewTest, TheProgramPrintsTheTableWritesTheCsvAndNoImportFile)
{
    const CScratchFolder scratch;
    const std::string report = scratch.File("preview-umlauts.rtf");
    WriteBytes(report, ReadBytes(kData + "preview-umlauts.rtf"));
    const std::string csv = scratch.File("table.csv");

    const CliRunResult run =
        RunCli(RTF_BATCH_EXE, {"--preview", "--csv", csv, "--name-by", "feature", scratch.Path()}, scratch.Path());
    ASSERT_TRUE(run.bStarted) << run.startProblem;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Piped: tab-separated, the heading first.
    EXPECT_EQ(run.out.rfind("report\tline\tpart\tdimension\tfeature\taxis\tMEAS\t", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("; out of tolerance"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("warning: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("previewed 1 report (4 records); 4 warnings; no import file was written"), std::string::npos)
        << run.err;
    EXPECT_TRUE(SameBytes(ReadBytes(kData + "preview-umlauts.csv"), ReadBytes(csv)));
    // Nothing but the report, the CSV file and the runner's own output files.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"cli.err", "cli.out", "preview-umlauts.rtf", "table.csv"}));

    const CliRunResult strict = RunCli(RTF_BATCH_EXE, {"--csv", csv, "--strict", report}, scratch.Path());
    EXPECT_EQ(strict.exitCode, 1) << strict.err;
    EXPECT_TRUE(strict.out.empty()) << strict.out;
    const CliRunResult unwritable =
        RunCli(RTF_BATCH_EXE, {"--csv", scratch.File("missing/table.csv"), report}, scratch.Path());
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("cannot write the CSV file"), std::string::npos) << unwritable.err;
}

TEST(PreviewTest, ControlBytesOfAReportShowAsBlanks)
{
    // An escape sequence in a row would act on the terminal that shows the table; a field
    // separator in a label is written as a blank into the record and flagged.
    const CScratchFolder scratch;
    const std::string report = scratch.File("control.rtf");
    WriteBytes(report, "PART NAME  : P\x1b[2J\nDIM A= X OF Y F\nAX MEAS NOMINAL\nX\x03Y 1\x1b]0;t\x07 2\n\n");
    const CPreviewTable table = PreviewOf({report}).table;
    ASSERT_EQ(table.RowCount(), 1u);
    EXPECT_EQ(table.Cell(0, 2), "P [2J");
    EXPECT_EQ(table.Cell(0, 5), "X Y");
    EXPECT_EQ(table.Cell(0, 6), "1");
    EXPECT_EQ(table.Cell(0, 7), "]0;t");
    for (std::size_t column = 0; column < table.ColumnCount(); ++column)
    {
        const std::string cell = table.Cell(0, column);
        EXPECT_TRUE(std::none_of(cell.begin(), cell.end(), [](char c) { return c >= 0 && c < 0x20; })) << column;
    }
    EXPECT_TRUE((table.Flags(0) & kFlagMended) != 0);
}

// Fixed-width rows with blank cells stand under the names they are printed under, in either
// filling; by name their fields take those numbers, blanks as 0. A row that could not be read
// shows its text in one column, and the note says which filling the heading got.
TEST(PreviewTest, CellsUnderTheColumnsTheyArePrintedIn)
{
    const CScratchFolder scratch;
    const std::string report = scratch.File("blanks.rtf");
    WriteBytes(report, "PART NAME  : P-1   DATE=01/02/03  TIME=10:00:00\n"
                       "DIM A= X OF Y F1 x\n"
                       "AX       MEAS   NOMINAL      +TOL      -TOL       DEV\n"
                       "X     -28.623   -28.600                         0.023\\par\n"
                       "CHK ---- PROBE RETRY ----\n"
                       "\n");
    for (const FillChoice fill : {FillChoice::ByPosition, FillChoice::ByName})
    {
        BatchRequest request;
        request.reportPaths = {report};
        request.reading.fill = fill;
        const PreviewResult preview = PreviewReports(request);
        const CPreviewTable& table = preview.table;
        ASSERT_EQ(table.RowCount(), 2u);
        std::vector<std::string> cells;
        for (std::size_t column = 5; column < table.ColumnCount(); ++column)
            cells.push_back(table.Cell(0, column));
        const bool bByName = fill == FillChoice::ByName;
        EXPECT_EQ(cells, (std::vector<std::string>{
                             "X", "-28.623", "-28.600", "", "", "0.023", "", bByName ? "  -28.600000" : "  -28.600000",
                             bByName ? "    0.000000" : "    0.023000", bByName ? "    0.000000" : "    0.023000",
                             "  -28.623000", "fewer numbers than the heading names"}));
        EXPECT_EQ(table.ColumnName(11), "row as printed");
        EXPECT_EQ(table.Cell(1, 11), "---- PROBE RETRY ----");
        EXPECT_EQ(table.Cell(1, 6), "");
        EXPECT_EQ(table.FillLines(),
                  (std::vector<std::string>{std::string("Under the heading MEAS NOMINAL +TOL -TOL DEV, ") +
                                            (bByName ? "by name" : "by position") +
                                            ": field 1 holds NOMINAL, fields 2 and 3 hold +TOL, field 4 holds MEAS; "
                                            "-TOL and DEV are in no field (TP rows: four zeros)"}));
        // The warning says which number went into which field.
        const auto shortRow =
            std::find_if(preview.checks.warnings.begin(), preview.checks.warnings.end(),
                         [](const BatchWarning& w) { return w.kind == BatchWarning::Kind::ShortRow; });
        ASSERT_NE(shortRow, preview.checks.warnings.end());
        EXPECT_EQ(BatchWarningText(*shortRow, 0, "blanks.rtf"),
                  std::string("'blanks.rtf' line 4 (A): row 'X -28.623   -28.600                         0.023' "
                              "gives 3 numbers where its heading names 5 columns; ") +
                      (bByName ? "by name, each number under the name it is printed under: field 1 holds -28.600 "
                                 "(NOMINAL), fields 2 and 3 hold 0 (+TOL is blank), field 4 holds -28.623 (MEAS)"
                               : "by position: field 1 holds -28.600 (NOMINAL), fields 2 and 3 hold 0.023 (DEV), "
                                 "field 4 holds -28.623 (MEAS)"));
    }
}
