/*
 * Runs small made-up reports through the converter and compares the import text byte by byte with
 * records built here by Record and Header. The scan under test waits for a header line, then for a
 * DIM line, then for the "AX " column header, and then takes rows until an empty line sends it
 * back to waiting for a DIM line. The file header block is written only when the first row
 * arrives, which is why reports without rows expect no output. The later tests put failing sources
 * and sinks, or real files, around the same scan to pin down status, error and what is left in the
 * import file.
 */
#include "tests/convert/ConvertTestSupport.h"
#include "tests/support/SystemErrors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace
{

using convert_test::CFailingSink;
using convert_test::CFailingSource;
using convert_test::ConvertInMemory;
using convert_test::DimensionNaming;
using convert_test::FileHeader;
using namespace std::string_literals;

/// A DIM2 record of a row "LABEL n" with one single-digit number n.
std::string Record(std::string_view dim, std::string_view feature, std::string_view label, char digit)
{
    // Layout: names and label separated by 0x03, then four numbers, each a blank and a field of 12
    // bytes. A row with a single number has it in the last field, with zeros in the three before
    // it.
    std::string out = "DIM2: ";
    out.append(dim);
    out += '\x03';
    out.append(feature);
    out += '\x03';
    out.append(label);
    // Labels are padded to two bytes but never cut: "X" gets one blank, an empty label two, and
    // "DIM" stays as it is. The test also keeps the subtraction from wrapping around for longer
    // labels.
    if (label.size() < 2)
        out.append(2 - label.size(), ' ');
    out += "     0.000000     0.000000     0.000000     ";
    out += digit;
    out += ".000000\r\n";
    return out;
}

/// The file header block with no database folder and VARNAME 0.
std::string Header(std::string_view fileLine)
{
    // fileLine is the part name, two blanks, the stats count, a blank, the date, a blank and the
    // time. " P1  1 d 13: 2: 3" has the part name " P1" with its leading blank; with nothing but
    // the default count 1 the line is "  1  ".
    return FileHeader("0", "", fileLine);
}

// One report and the exact import text it must give; name says which rule the case is about and
// appears in the failure message.
struct ScanCase
{
    const char* name;
    std::string report;
    std::string expected;
};

void ExpectScan(const ScanCase& c)
{
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(SameBytes(c.expected, ConvertInMemory(c.report)));
}

// Each case changes one thing around the same small block, so a failure points at a single rule of
// the scan.
TEST(ReportScannerTest, StateMachine)
{
    // D1 is the text before the "=", F1 the fourth word behind it. The empty line at the end
    // closes the block, so text appended to it is scanned outside any block; cases that need the
    // block open cut off that last byte.
    const std::string block = "DIM D1= a b c F1 e\nAX  NOM\nX 1\n\n";
    const std::string rows = Record("D1", "F1", "X", '1');
    // An expected text of "" means that no header line was found, so even complete blocks write
    // nothing. Lines such as "AX" and "AX\tx" are passed over because only "AX" followed by a
    // blank opens the rows.
    const ScanCase cases[] = {
        {"header, two blocks, a stats count between them (too late for the header)",
         "PART NAME  : P1 DATE=d TIME=1:02:03 PM\n" + block +
             "STATS COUNT : 4\nDIM D2= a b c F2 e\nAX\tx\nAX  NOM\nY 2\n\n",
         Header(" P1  1 d 13: 2: 3") + rows + Record("D2", "F2", "Y", '2')},
        {"a header literal may stand anywhere in the line", "X PART NAME  : P1\n" + block, Header(" P1  1  ") + rows},
        {"a DATE= line is a header line too", "junk\nDATE=d TIME=x\n" + block, Header("  1 d x") + rows},
        {"only the first header line is read; a later DATE= line is passed over",
         "PART NAME  : P1\nDATE=d TIME=1:00:00\n" + block, Header(" P1  1  ") + rows},
        {"one blank before the colon is no header", "PART NAME : P1\n" + block, ""},
        {"PART NUMBER= alone is no header", "PART NUMBER=7\n" + block, ""},
        {"no header line at all yields nothing", block + block, ""},
        {"dimension, count and column header lines must begin with their marker",
         "DATE=\nX DIM D9= a b c F9 e\ndim D9= a b c F9 e\n" + block, Header("  1  ") + rows},
        {"the column header is compared exactly", "DATE=\nDIM D1= a b c F1 e\nax \nAX\nAX  NOM\nX 1\n\n",
         Header("  1  ") + rows},
        {"blanks, tabs and leading control words are cleaned away",
         "DATE=\n \t\\par \\CF1 DIM D1= a b c F1 e\n\\cf2AX  NOM\n\\par X 1\n\n", Header("  1  ") + rows},
        {"\\pard loses four bytes and leaves no dimension line", "DATE=\n\\pard DIM D9= a b c F9 e\n" + block,
         Header("  1  ") + rows},
        {"DIM and STATS COUNT lines are passed over while the column header is awaited",
         "DATE=\nDIM D1= a b c F1 e\nSTATS COUNT : 7\nDIM D9= a b c F9 e\nAX  NOM\nX 1\n\n", Header("  1  ") + rows},
        {"in an axis block a DIM line is a row", "DATE=\n" + block.substr(0, block.size() - 1) + "DIM D2= x\n\n",
         Header("  1  ") + rows + "Other line Axis [DIM] [D2= x]\r\n" + Record("D1", "F1", "DIM", '0')},
        {"a line of blanks and control words ends the block",
         "DATE=\nDIM D1= a b c F1 e\nAX  NOM\nX 1\n \t\\par \\cf1 \r\nY 2\n", Header("  1  ") + rows},
        {"a stats count before the first row reaches the header",
         "DATE=\nSTATS COUNT : 3\nSTATS COUNT :x\nSTATS COUNT :-2\n" + block, Header("  -2  ") + rows},
        {"the end of the report in the middle of a block keeps the rows so far",
         "DATE=\nDIM D1= a b c F1 e\nAX  NOM\nX 1", Header("  1  ") + rows},
        {"a lone CR stays in the line; the record writes it as a blank",
         "DATE=\nDIM D\r1= a b c F1 e\r\nAX  NOM\r\nX 1\r\n\r\n", Header("  1  ") + Record("D 1", "F1", "X", '1')},
        {"0x1A ends the report", "DATE=\n" + block.substr(0, block.size() - 1) + "Y 2\x1A\nZ 3\n",
         Header("  1  ") + rows + Record("D1", "F1", "Y", '2')},
        {"a NUL cuts the line; the bytes behind it up to the LF are dropped",
         "DATE=d TIME=10:00:00\0 PM\nDIM D1\0= a b c F1 e\nAX  NOM\nX 1\0 junk\n\n"s,
         Header("  1 d 10: 0: 0") + Record("", "", "X", '1')},
    };
    for (const ScanCase& c : cases)
        ExpectScan(c);
}

// The column header is only waited for: a "DIM " or "STATS COUNT :" within it changes neither
// the block's names nor the count that the file header block shows.
TEST(ReportScannerTest, AxisHeaderChangesNothing)
{
    // The count stays 4 and the names D1 and F1. Had the column header been scanned for markers as
    // well, the header block would show 7 and the record D9.
    EXPECT_TRUE(SameBytes(Header("  4  ") + Record("D1", "F1", "X", '1'),
                          ConvertInMemory("DATE=\nSTATS COUNT : 4\nDIM D1= a b c F1 e\n"
                                          "AX DIM D9= a b c d e STATS COUNT : 7\nX 1\n")));
}

// A line of exactly 4999 bytes arrives with its LF as a second, empty piece, which ends the
// block; one byte shorter, the next line is still a row.
TEST(ReportScannerTest, LongLinesArriveInPieces)
{
    const std::string head = "DATE=\nDIM D1= a b c F1 e\nAX  NOM\n";
    // "X 1 " is 4 bytes, so the filler brings the row to exactly 4999. The line feed then comes
    // alone, reads as an empty line and closes the block, and "Y 2" is no longer a row.
    const std::string row4999 = "X 1 " + std::string(CReportReader::kPieceBytes - 4, 'a');
    const std::string row4998 = "X 1 " + std::string(CReportReader::kPieceBytes - 5, 'a');
    const std::string tail = "\nY 2\n";
    EXPECT_TRUE(SameBytes(Header("  1  ") + Record("D1", "F1", "X", '1'), ConvertInMemory(head + row4999 + tail)));
    // The added CR does not count toward the piece: 4998 bytes and the line feed fill one piece of
    // 4999, so no empty piece follows.
    EXPECT_TRUE(SameBytes(Header("  1  ") + Record("D1", "F1", "X", '1') + Record("D1", "F1", "Y", '2'),
                          ConvertInMemory(head + row4998 + "\r" + tail)));

    // A row of 5000 bytes: its second piece is a row of its own, with an empty label.
    const std::string row5000 = "X 1 " + std::string(CReportReader::kPieceBytes - 4, 'a') + "7";
    // The first piece takes 4999 bytes and leaves "7" with the line feed. That rest is read like
    // any row: no label, the number 7, and the block stays open for Y.
    EXPECT_TRUE(SameBytes(Header("  1  ") + Record("D1", "F1", "X", '1') + Record("D1", "F1", "", '7') +
                              Record("D1", "F1", "Y", '2'),
                          ConvertInMemory(head + row5000 + tail)));

    // A marker that straddles two pieces is found in neither.
    const std::string straddle = std::string(CReportReader::kPieceBytes - 3, 'z') + "DATE=\n";
    // The first piece ends in "DAT" and the next begins with "E=", so the report has no header
    // line and nothing is written.
    EXPECT_EQ(ConvertInMemory(straddle + "DIM D1= a b c F1 e\nAX  NOM\nX 1\n"), "");
}

// The chunk size of the reader never shows in the output.
TEST(ReportScannerTest, OutputDoesNotDependOnChunking)
{
    std::string report = "{\\rtf1\\ansi \\par PART NUMBER=P-9 DATE=1/1/01 TIME=11:59:59 pm\r\n";
    for (int block = 0; block < 300; ++block)
    {
        report += "\\par DIM D" + std::to_string(block) + "= w1 w2 w3 FEAT w5\r\n\\par AX   NOM   ACT\r\n";
        // row * 7 % 13 gives 0, 7, 1, 8, 2, 9, 3, 10, 4, 11: ten different values, so a row lost,
        // doubled or out of order within a block changes the output.
        for (int row = 0; row < 10; ++row)
            report += "\\par X" + std::to_string(row) + " " + std::to_string(row * 7 % 13) + ".25 -1 2 3\r\n";
        // Cleaned of its control word this line is empty, which closes the block; without it the
        // next DIM line would be taken as a row.
        report += "\\par\r\n";
    }
    // One converter does all the runs, so anything left over from an earlier report would also
    // show as a difference from the reference.
    CReportConverter converter(DimensionNaming());
    const auto reference = ConvertInMemory(converter, report);
    EXPECT_EQ(reference.outcome.status, ConvertOutcome::Status::Converted);
    // 300 blocks of 10 rows each.
    EXPECT_EQ(reference.outcome.dim2Records, 3000);
    for (const std::size_t chunk :
         {std::size_t{1}, std::size_t{2}, std::size_t{4999}, std::size_t{5000}, std::size_t{65535}})
    {
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        // The size is used first as the reader's chunk and then, with the normal chunk, as the
        // limit on each read of the source. Sizes 4999 and 5000 lie at the piece length and just
        // past it.
        EXPECT_TRUE(SameBytes(reference.import, ConvertInMemory(converter, report, chunk).import));
        EXPECT_TRUE(
            SameBytes(reference.import, ConvertInMemory(converter, report, CReportReader::kChunkBytes, chunk).import));
    }
}

// A read error stops the report with the system's reason; rows read before it stay.
TEST(ReportScannerTest, ReadFailureKeepsEarlierRecords)
{
    CReportConverter converter(DimensionNaming());
    // The text ends in "Y 2" without a line feed and then the read fails. That piece was never
    // completed, so Y gives no record and the count stays at 1.
    CFailingSource source("DATE=\nDIM D1= a b c F1 e\nAX  NOM\nX 1\nY 2", EIO);
    CReportReader reader(source, 4);
    std::string import;
    CStringSink sink(import);
    CImportWriter writer(sink);
    const ConvertOutcome outcome = converter.ConvertStreams(reader, writer);
    // ConvertStreams leaves the flushing to the caller here; import may lack records still held by
    // the writer until this call.
    writer.Flush();
    EXPECT_EQ(outcome.status, ConvertOutcome::Status::ReportReadFailed);
    EXPECT_EQ(outcome.error, std::errc::io_error);
    EXPECT_EQ(outcome.dim2Records, 1);
    EXPECT_TRUE(SameBytes(Header("  1  ") + Record("D1", "F1", "X", '1'), import));
}

// A failed write stops the conversion: no more is read or written after it.
TEST(ReportScannerTest, WriteFailureStopsTheReport)
{
    std::string report = "DATE=\nDIM D1= a b c F1 e\nAX  NOM\n";
    // A record is 68 bytes, so the rows would give about 340000 bytes. The writer has to pass some
    // of them on long before the last row, and the failure comes in the middle of the report.
    for (int row = 0; row < 5000; ++row)
        report += "X 1\n";
    CReportConverter converter(DimensionNaming());
    CMemorySource source(report);
    CReportReader reader(source);
    CFailingSink sink(0, ENOSPC);
    CImportWriter writer(sink);
    const ConvertOutcome outcome = converter.ConvertStreams(reader, writer);
    EXPECT_EQ(outcome.status, ConvertOutcome::Status::ImportWriteFailed);
    EXPECT_EQ(outcome.error, std::errc::no_space_on_device);
    // Fewer than 5000 records shows that the scan stopped early; how many were counted depends on
    // when the writer first wrote, so no exact number is expected.
    EXPECT_LT(outcome.dim2Records, 5000);
    EXPECT_EQ(sink.m_nWrites, 1);
    // The writer remembers the failure: a later flush reports it again without another try at the
    // sink, so the count of writes stays 1.
    EXPECT_FALSE(writer.Flush());
    EXPECT_EQ(sink.m_nWrites, 1);
}

// --- On disk ---

TEST(ReportScannerTest, GoldenFixture)
{
    // Goes through real files from end to end; the database folder in the options must match the
    // one in the expected file.
    CScratchFolder folder;
    const std::string import = folder.File("QASTOR11.TMP");
    CReportConverter converter(DimensionNaming("D:\\QUALITY\\DB1\\"));
    const ConvertOutcome outcome = converter.ConvertReport(RTF_TEST_DATA_DIR "/convert/bracket7.rtf", import);
    EXPECT_EQ(outcome.status, ConvertOutcome::Status::Converted);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.dim2Records, 6);
    const std::string expected = ReadBytes(RTF_TEST_DATA_DIR "/convert/bracket7.expected");
    // ASSERT rather than EXPECT, so an empty expected file stops the test here instead of showing
    // up as a difference in the output.
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(SameBytes(expected, ReadBytes(import)));
}

// Two reports into one import file: the second starts afresh and its records follow.
TEST(ReportScannerTest, TwoReportsAppendToOneImportFile)
{
    CScratchFolder folder;
    const std::string first = folder.File("first.rtf");
    const std::string second = folder.File("second.rtf");
    const std::string import = folder.File("QASTOR11.TMP");
    // Leaves the converter in an awkward place: a count of 5, and a DIM line for D2 whose column
    // header never comes. D2 therefore gives no record.
    WriteBytes(first, "PART NAME  : A DATE=d1 TIME=x\r\nSTATS COUNT : 5\r\nDIM D1= a b c F1 e\r\nAX  NOM\r\nX "
                      "1\r\n\r\nDIM D2= a b c F2 e\r\n");
    // The early "AX  NOM" line is the probe. If the converter were still waiting for the column
    // header of D2, this line would open its block and the DIM line of D3 would become a row.
    WriteBytes(second, "DATE=d2 TIME=y\r\nAX  NOM\r\nDIM D3= a b c F3 e\r\nAX  NOM\r\nY 2\r\n");
    // Text already in the import file has to survive both conversions.
    WriteBytes(import, "kept\r\n");

    CReportConverter converter(ConvertOptions{"", NamingChoice::FeatureName});
    EXPECT_EQ(converter.ConvertReport(first, import).dim2Records, 1);
    EXPECT_EQ(converter.ConvertReport(second, import).dim2Records, 1);

    // Each report writes a file header block of its own. The second shows the count 1 again, not
    // the 5 of the first. VARNAME is 1 because the converter names by feature.
    const std::string expected = "kept\r\n" + FileHeader("1", "", " A  5 d1 x") + Record("D1", "F1", "X", '1') +
                                 FileHeader("1", "", "  1 d2 y") + Record("D3", "F3", "Y", '2');
    EXPECT_TRUE(SameBytes(expected, ReadBytes(import)));
}

// A report that cannot be opened leaves the import file uncreated.
TEST(ReportScannerTest, MissingReportLeavesImportUncreated)
{
    CScratchFolder folder;
    const std::string import = folder.File("QASTOR11.TMP");
    CReportConverter converter(ConvertOptions{});
    // An empty path has to give the same status and reason as a file that does not exist.
    for (const std::string& path : {folder.File("missing.rtf"), std::string()})
    {
        SCOPED_TRACE("report path '" + path + "'");
        const ConvertOutcome outcome = converter.ConvertReport(path, import);
        EXPECT_EQ(outcome.status, ConvertOutcome::Status::ReportOpenFailed);
        EXPECT_EQ(outcome.error, std::errc::no_such_file_or_directory);
        // The folder exists and could take the file, so its absence shows that the import is not
        // created before the report has been opened.
        EXPECT_FALSE(std::filesystem::exists(import));
    }
}

// Unlike a missing report, an empty one counts as converted: the import file is opened and created
// even though no record follows.
TEST(ReportScannerTest, EmptyReportCreatesEmptyImportFile)
{
    CScratchFolder folder;
    const std::string report = folder.File("empty.rtf");
    const std::string import = folder.File("QASTOR11.TMP");
    WriteBytes(report, "");
    CReportConverter converter(ConvertOptions{});
    const ConvertOutcome outcome = converter.ConvertReport(report, import);
    EXPECT_EQ(outcome.status, ConvertOutcome::Status::Converted);
    EXPECT_EQ(outcome.dim2Records, 0);
    ASSERT_TRUE(std::filesystem::exists(import));
    EXPECT_EQ(std::filesystem::file_size(import), 0u);
}

TEST(ReportScannerTest, ImportThatCannotBeOpened)
{
    CScratchFolder folder;
    const std::string report = folder.File("r.rtf");
    // The report itself is good, so both failures below can only come from the import path.
    WriteBytes(report, "DATE=\nDIM D1= a b c F1 e\nAX  NOM\nX 1\n");
    CReportConverter converter(ConvertOptions{});
    // A folder cannot be opened for appending.
    const ConvertOutcome outcome = converter.ConvertReport(report, folder.File(""));
    EXPECT_EQ(outcome.status, ConvertOutcome::Status::ImportOpenFailed);
    // The reason for opening a folder as a file differs between systems, so the value comes from
    // the shared test constant.
    EXPECT_EQ(outcome.error, std::error_code(kFolderAsFileError, std::generic_category()));
    // Folders missing from the import path are not created; the attempt fails with the system's
    // reason.
    EXPECT_EQ(converter.ConvertReport(report, folder.File("no/such/folder/QASTOR11.TMP")).error,
              std::errc::no_such_file_or_directory);
}

// A report that opens but cannot be read at all (a folder, on systems that let one be opened)
// counts as not opened: the system's reason is given and the import file is not created.
TEST(ReportScannerTest, UnreadableReportIsNotOpened)
{
    // The status must be ReportOpenFailed and not ReportReadFailed, whether the system refuses the
    // open or only the first read. The import file may therefore be created only after that first
    // read has succeeded.
    CScratchFolder folder;
    const std::string import = folder.File("QASTOR11.TMP");
    CReportConverter converter(ConvertOptions{});
    const ConvertOutcome outcome = converter.ConvertReport(folder.File(""), import);
    EXPECT_EQ(outcome.status, ConvertOutcome::Status::ReportOpenFailed);
    EXPECT_EQ(outcome.error, std::error_code(kFolderAsFileError, std::generic_category()));
    EXPECT_FALSE(std::filesystem::exists(import));
}

// A full device: the failed write (or close) is reported with the system's reason.
TEST(ReportScannerTest, FullDeviceIsReported)
{
    // The device opens normally and refuses every write for lack of space. Systems without it skip
    // the test.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this system";
    CScratchFolder folder;
    const std::string report = folder.File("r.rtf");
    WriteBytes(report, "DATE=\nDIM D1= a b c F1 e\nAX  NOM\nX 1\n");
    CReportConverter converter(ConvertOptions{});
    const ConvertOutcome outcome = converter.ConvertReport(report, "/dev/full");
    // The output is a single short record, so the failure may come only when the last bytes are
    // written out at the end; it must still reach the outcome.
    EXPECT_EQ(outcome.status, ConvertOutcome::Status::ImportWriteFailed);
    EXPECT_EQ(outcome.error, std::errc::no_space_on_device);
}

} // namespace
