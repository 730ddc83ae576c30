// What the converter tells an observer: the places of lines in the report's own bytes, the
// heading's names, the names the records carry, what the reading of each row found and how
// the reading ended; the same however the bytes are cut into reads.
#include "convert/ReportConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
/// Writes down every call as one line of text.
class CRecordingObserver final : public CReportObserver
{
public:
    explicit CRecordingObserver(bool bEveryRow) : m_bEveryRow(bEveryRow) {}

    // The answer decides which rows reach OnRow: with false, the X and TP rows of kReport leave no
    // call, while Y, DF, Z and W still do; with true, X and TP are told as well.
    bool WantsEveryRow() const override { return m_bEveryRow; }
    void OnPartHeader(const PartHeaderObservation& header) override
    {
        // The fields are copied into a string of the recorder's own, so the record stays valid
        // whatever becomes of the observation after the call. The brackets make blanks visible, as
        // in "[ P1]", and show an empty field as "[]".
        Add(header.place, "part [" + std::string(header.partName) + "] [" + std::string(header.time) + "]");
    }
    void OnDimension(const DimensionObservation& dimension) override
    {
        Add(dimension.place,
            "dim [" + std::string(dimension.dimensionName) + "] [" + std::string(dimension.featureName) + "]");
    }
    void OnHeading(const HeadingObservation& heading) override
    {
        std::string names;
        for (const std::string_view name : heading.names)
            names += "[" + std::string(name) + "]";
        // A heading without names leaves the list empty and is recorded as "heading " with its
        // trailing blank, which the expected lists must repeat.
        Add(heading.place, "heading " + names + (heading.bSameAsBefore ? " again" : ""));
    }
    void OnRow(const RowObservation& row) override
    {
        std::string numbers;
        // The loop is bounded by numbersRead and not by the size of row.numbers, so places past
        // the count never enter the record.
        for (int i = 0; i < row.reading.numbersRead; ++i)
            numbers += "[" + std::string(row.numbers[static_cast<std::size_t>(i)]) + "]";
        // The stop index counts from the text after the label. In "Y 1,5 0,05" one number is read
        // and reading stops at index 1, the comma. A stop byte of NUL is written as 'end': "Z 1 2
        // 3" stops at index 5, the length of "1 2 3".
        Add(row.place, "row [" + std::string(row.label) + "] read " + std::to_string(row.reading.numbersRead) +
                           numbers + " words " + std::to_string(row.reading.wordsAfter) + " stop " +
                           std::to_string(row.reading.stopIndex) + " '" +
                           (row.reading.stopByte == '\0' ? std::string("end") : std::string(1, row.reading.stopByte)) +
                           "'" + (row.reading.bTruePosition ? " TP" : "") + " of " +
                           std::to_string(row.headingColumns) + " in " + std::string(row.dimensionName));
    }
    void OnNulCut(const NulCutObservation& cut) override
    {
        Add(cut.place, "nul cut " + std::to_string(cut.bytesDropped));
    }
    void OnMend(const MendObservation& mend) override
    {
        // The kind of mend is recorded as the enumerator's number, so renumbering the enum changes
        // the expected texts here; the same holds for both enums in OnEnd.
        Add(mend.place, "mend " + std::to_string(static_cast<int>(mend.text)));
    }
    void OnEnd(const ReadingEnd& end) override
    {
        // "ended" or "open" tells whether the last line had its line end, and " more" appears when
        // bytes follow the end, as " tail" does after the 0x1A in kReport.
        Add(end.place, "end " + std::to_string(static_cast<int>(end.how)) + " state " +
                           std::to_string(static_cast<int>(end.state)) + (end.bLastLineEnded ? " ended" : " open") +
                           (end.bBytesAfterEnd ? " more" : "") + " lines " + std::to_string(end.lines));
    }

    // Calls are kept in the order they arrive and are not cleared between conversions, so one
    // observer can collect two reports in a row.
    std::vector<std::string> m_calls;

private:
    void Add(const ReportPlace& place, const std::string& what)
    {
        m_calls.push_back(std::to_string(place.line) + "@" + std::to_string(place.offset) + " " + what);
    }
    bool m_bEveryRow;
};

// Converts the report with a fresh converter and recorder, so nothing kept from one call can
// affect the next. The import text is thrown away; the calls are the result. The default maxRead
// is the largest size_t, which in practice sets no cap on a read.
std::vector<std::string> Observe(const std::string& report, bool bEveryRow, std::size_t chunkBytes,
                                 std::size_t maxRead = static_cast<std::size_t>(-1))
{
    CReportConverter converter(ConvertOptions{"", NamingChoice::FeatureName});
    CRecordingObserver observer(bEveryRow);
    std::string import;
    converter.ConvertBytes(report, import, chunkBytes, maxRead, &observer);
    return observer.m_calls;
}

// Offsets count the report's bytes, CRs of CR LF line ends included.
const std::string kReport = "{\\rtf1\r\n"                                         // line 1 @0
                            "\\par PART NAME  : P1  TIME=1:02:03 PM\r\n"          // line 2 @8
                            "\\par DIM D1= A B C F1 x\r\n"                        // line 3 @47
                            "\\par AX NOMINAL +TOL -TOL MEAS\\par\r\n"            // line 4 @72
                            "X 1.5 0.05 -0.05 1.5125\r\n"                         // line 5 @107
                            "TP 1 2\r\n"                                          // line 6 @132
                            "Y 1,5 0,05\r\n"                                      // line 7 @140
                            "DF n/a\r\n"                                          // line 8 @152
                            "\r\n"                                                // line 9 @160
                            "DIM D2= A B C F2 y\r\nAX NOMINAL +TOL -TOL MEAS\r\n" // lines 10, 11 @162, @182
                            "Z 1 2 3\r\n"                                         // line 12 @209
                            "W 4\x1A tail";                                       // line 13 @218

TEST(ReportObserver, TellsPlacesNamesReadingsAndTheEnd)
{
    // The order matters as well as the content, since whole lists are compared. The time comes out
    // on the 24-hour clock, padded with blanks: 1:02:03 PM gives "13: 2: 3". The last place is 222
    // because the W line starts at 219 and "W 4" takes three bytes before the 0x1A.
    const std::vector<std::string> expected = {
        "2@8 part [ P1] [13: 2: 3]",
        "3@47 dim [D1] [F1]",
        "4@72 heading [NOMINAL][+TOL][-TOL][MEAS]",
        "7@141 row [Y] read 1[1] words 0 stop 1 ',' of 4 in D1",
        "8@153 row [DF] read 0 words 0 stop 0 'n' of 4 in D1",
        "10@163 dim [D2] [F2]",
        // The first heading ended in a control word, so this one is another text.
        "11@183 heading [NOMINAL][+TOL][-TOL][MEAS]",
        "12@210 row [Z] read 3[1][2][3] words 0 stop 5 'end' of 4 in D2",
        "13@219 row [W] read 1[4] words 0 stop 1 'end' of 4 in D2",
        "13@222 end 1 state 3 open more lines 13",
    };
    EXPECT_EQ(Observe(kReport, false, CReportReader::kChunkBytes), expected);
    // However the bytes come in, the observations are the same.
    EXPECT_EQ(Observe(kReport, false, 7, 3), expected);
}

TEST(ReportObserver, EveryRowWhenAsked)
{
    const std::vector<std::string> calls = Observe(kReport, true, CReportReader::kChunkBytes);
    // Matches a whole recorded call, so a wrong place or count fails just as a missing row does.
    // The full list is printed on failure.
    const auto has = [&](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    };
    // After the label, 1.5, 0.05 and -0.05 take the text up to index 14, the blank before 1.5125.
    // That last number is not among those read but counted as the one word after them.
    EXPECT_TRUE(has("5@108 row [X] read 3[1.5][0.05][-0.05] words 1 stop 14 ' ' of 4 in D1"))
        << ::testing::PrintToString(calls);
    EXPECT_TRUE(has("6@133 row [TP] read 0 words 0 stop 0 'end' TP of 4 in D1")) << ::testing::PrintToString(calls);
    EXPECT_TRUE(has("13@219 row [W] read 1[4] words 0 stop 1 'end' of 4 in D2")) << ::testing::PrintToString(calls);
}

TEST(ReportObserver, CutLinesMendsAndAnOpenEnd)
{
    // The digit 1 is written as \x31 because a plain 1 after \x03 would be taken into the hex
    // escape. The NUL is added as a char, since a literal converted to std::string would end
    // there.
    const std::string report = std::string("DATE=1\nDIM D\x03\x31= A B C F1 x\nAX MEAS\nX 1 2") + '\0' + " 3\nY 2";
    const std::vector<std::string> expected = {
        "1@0 part [] []",      "2@7 mend 1",     "2@7 dim [D 1] [F1]",
        "3@27 heading [MEAS]", "4@35 nul cut 3", "5@47 end 0 state 3 open lines 5",
    };
    EXPECT_EQ(Observe(report, false, CReportReader::kChunkBytes), expected);
}

// A line longer than a piece is read in several pieces, and a last line may end without a line
// feed: neither counts as a line of its own.
TEST(ReportObserver, LongLinesCountOnce)
{
    const std::string first = "DATE=1\n";
    const std::string longLine = std::string(2 * CReportReader::kPieceBytes + 100, 'x') + "\n";
    const std::string dim = "DIM D1= A B C F1 x\n";
    const std::string heading = "AX MEAS\n";
    const std::string row = "DF n/a\n";
    const std::string report = first + longLine + dim + heading + row + "Z n/a";
    const auto at = [&](const std::string& line, std::size_t offset) {
        return line + "@" + std::to_string(offset) + " ";
    };
    // The places are summed from the text sizes, so they follow a change of kPieceBytes. With
    // pieces of 4999 bytes the long line has 10099 bytes, and the dimension starts at 7 + 10099 =
    // 10106.
    const std::size_t dimAt = first.size() + longLine.size();
    const std::size_t headingAt = dimAt + dim.size();
    const std::size_t rowAt = headingAt + heading.size();
    const std::vector<std::string> expected = {
        "1@0 part [] []",
        at("3", dimAt) + "dim [D1] [F1]",
        at("4", headingAt) + "heading [MEAS]",
        at("5", rowAt) + "row [DF] read 0 words 0 stop 0 'n' of 1 in D1",
        at("6", rowAt + row.size()) + "row [Z] read 0 words 0 stop 0 'n' of 1 in D1",
        at("6", report.size()) + "end 0 state 3 open lines 6",
    };
    EXPECT_EQ(Observe(report, false, CReportReader::kChunkBytes), expected);
    EXPECT_EQ(Observe(report, false, 7, 3), expected);
    // A chunk one byte longer than a piece makes chunk and piece boundaries drift apart inside the
    // long line.
    EXPECT_EQ(Observe(report, false, CReportReader::kPieceBytes + 1), expected);
}

// A file that is plainly no report is told as such, and nothing else is.
TEST(ReportObserver, NotAReportEndsAtOnce)
{
    // The end is placed at offset 9, just past "%PDF-1.4" and its line feed, with no lines
    // counted. The lines after it would give part, dimension and heading calls in a report, so the
    // single call shows that they were not observed.
    EXPECT_EQ(Observe("%PDF-1.4\nDATE=1\nDIM D1= A B C F x\nAX MEAS\nX 1\n\n", false, CReportReader::kChunkBytes),
              std::vector<std::string>{"1@9 end 3 state 0 ended lines 0"});
}
} // namespace

namespace
{
// A heading is "again" only when the block before in the same report had the same text; the
// kept layouts of headings seen before must not change that.
TEST(ReportObserver, HeadingsAgainOnlyAfterTheSameInTheSameReport)
{
    // The blank line closes the block, and the row gives the heading something to apply to.
    const auto block = [](const std::string& dim, const std::string& heading) {
        return "DIM " + dim + "= A B C F x\n" + heading + "\nX 1 2 3\n\n";
    };
    // D4 repeats the names of D2, but D3 came between, so it is not "again". D5 differs from D4 by
    // an extra blank and still is. D6 and D7 have the same text without a name, and neither is
    // "again".
    const std::string first = "DATE=1\n" + block("D1", "AX NOMINAL MEAS") + block("D2", "AX NOMINAL MEAS") +
                              block("D3", "AX DEV") + block("D4", "AX NOMINAL MEAS") + block("D5", "AX  NOMINAL MEAS") +
                              block("D6", "AX \\par") + block("D7", "AX \\par");
    // The second report opens with the heading the first one closed with, and its D2 uses names
    // already seen there; neither may count as a repeat.
    const std::string second =
        "DATE=1\n" + block("D1", "AX \\par") + block("D2", "AX NOMINAL MEAS") + block("D3", "AX NOMINAL MEAS");
    // Both reports must go through this one converter, or there would be no kept layouts from the
    // first for the second to meet.
    CReportConverter converter(ConvertOptions{"", NamingChoice::FeatureName});
    CRecordingObserver observer(false);
    std::string import;
    converter.ConvertBytes(first, import, CReportReader::kChunkBytes, static_cast<std::size_t>(-1), &observer);
    converter.ConvertBytes(second, import, CReportReader::kChunkBytes, static_cast<std::size_t>(-1), &observer);
    std::vector<std::string> headings;
    for (const std::string& call : observer.m_calls)
    {
        // The search includes the blank after the place, and at + 1 skips it, so line and offset
        // drop out and the headings of both reports can be compared by text alone.
        if (const std::size_t at = call.find(" heading"); at != std::string::npos)
            headings.push_back(call.substr(at + 1));
    }
    // The first seven entries belong to the first report and the last three to the second.
    const std::vector<std::string> expected = {
        "heading [NOMINAL][MEAS]",
        "heading [NOMINAL][MEAS] again",
        "heading [DEV]",
        "heading [NOMINAL][MEAS]",
        "heading [NOMINAL][MEAS] again",
        "heading ",
        "heading ",
        "heading ",
        "heading [NOMINAL][MEAS]",
        "heading [NOMINAL][MEAS] again",
    };
    EXPECT_EQ(headings, expected);
}
} // namespace
