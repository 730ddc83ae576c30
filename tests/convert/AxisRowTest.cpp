#include "convert/AxisRow.h"
#include "tests/convert/ConvertTestSupport.h"
#include "tools/NumberTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using convert_test::FileHeader;
using namespace std::string_literals;

/// The fields of a report at its first row, the block names set, written to a string with
/// dimension names and no database folder.
class AxisRowTest : public ::testing::Test
{
protected:
    AxisRowTest() : m_sink(m_strImport), m_writer(m_sink)
    {
        m_fields.m_strDimName = "D1";
        m_fields.m_strFeatureName = "F1";
    }

    /// One row through the record writer, as the converter hands it over.
    bool Write(std::string_view row)
    {
        return WriteAxisRow(row, m_fields, m_options, m_writer).Has(WrittenRow::kWritten);
    }

    /// Everything written so far.
    const std::string& Written()
    {
        m_writer.Flush();
        return m_strImport;
    }

    /// Writes one row with the file header block already written and gives its output.
    std::string RowOnly(const std::string& line)
    {
        m_fields.m_bHeaderPending = 0;
        m_strImport.clear();
        EXPECT_TRUE(Write(line));
        return Written();
    }

    std::string m_strImport;
    CStringSink m_sink;
    CImportWriter m_writer;
    ReportFields m_fields;
    ConvertOptions m_options = convert_test::DimensionNaming();
};

// The example output of one report, byte for byte. The number fields hold the row's second
// number, its third twice, then its first.
TEST_F(AxisRowTest, ExampleReportOutput)
{
    m_fields.m_strPartName = "BRACKET-7";
    m_fields.m_nStatsCount = 5;
    m_fields.m_strDate = "06/15/09";
    m_fields.m_strTime = "14:35:12";
    m_fields.m_strDimName = "D10";
    m_fields.m_strFeatureName = "BORE_2";
    m_options.databaseFolder = "D:\\QUALITY\\DB1\\";

    EXPECT_TRUE(Write("X 1.5 2.25 -3.125 4.0625"));
    EXPECT_TRUE(Write("Y -20 0.05 -0.05 -19.9875"));
    EXPECT_TRUE(Write("TP 0.125 0.25 0.5 1"));
    EXPECT_TRUE(Write("DF n/a"));
    EXPECT_FALSE(Write(""));

    const std::string expected =
        "READLOCK:10\x03 WRITELOCK:20\x03 MEMPAGES:64\x03 VARNAME:0\x03 CONTROLCALC:0\x03 USERID:0\x03\r\n"
        " DIRECTORY: D:\\QUALITY\\DB1\\\r\n"
        "FILE: BRACKET-7  5 06/15/09 14:35:12\r\n"
        "DIM2: D10\x03"
        "BORE_2\x03X      2.250000    -3.125000    -3.125000     1.500000\r\n"
        "DIM2: D10\x03"
        "BORE_2\x03Y      0.050000    -0.050000    -0.050000   -20.000000\r\n"
        "DIM2: D10\x03"
        "BORE_2\x03TP     0.000000     0.000000     0.000000     0.000000\r\n"
        "Other line Axis [DF] [n/a]\r\n"
        "DIM2: D10\x03"
        "BORE_2\x03"
        "DF     0.000000     0.000000     0.000000     0.000000\r\n";
    EXPECT_TRUE(SameBytes(expected, Written()));
    EXPECT_EQ(m_fields.m_bHeaderPending, 0);
    EXPECT_EQ(m_writer.Dim2Records(), 4);
}

// An empty line ends the block: nothing is written and the header stays pending.
TEST_F(AxisRowTest, EmptyLineWritesNothing)
{
    EXPECT_FALSE(Write(""));
    EXPECT_EQ(Written(), "");
    EXPECT_EQ(m_fields.m_bHeaderPending, 1);
    EXPECT_EQ(m_writer.Dim2Records(), 0);
}

TEST_F(AxisRowTest, RowSplittingAndReading)
{
    struct Case
    {
        const char* line;
        std::string expected;
    };
    const std::string zeros = "     0.000000     0.000000     0.000000     0.000000\r\n";
    const Case cases[] = {
        // one number only: it is the first, the others stay 0.0, and no note is written
        {"X 1.5", "DIM2: D1\x03"
                  "F1\x03X      0.000000     0.000000     0.000000     1.500000\r\n"},
        // two and three numbers
        {"X 1 2", "DIM2: D1\x03"
                  "F1\x03X      2.000000     0.000000     0.000000     1.000000\r\n"},
        {"X 1 2 3", "DIM2: D1\x03"
                    "F1\x03X      2.000000     3.000000     3.000000     1.000000\r\n"},
        // reading stops at text; the numbers before it count
        {"X 1 abc 3 4", "DIM2: D1\x03"
                        "F1\x03X      0.000000     0.000000     0.000000     1.000000\r\n"},
        {"X 1,5 2", "DIM2: D1\x03"
                    "F1\x03X      0.000000     0.000000     0.000000     1.000000\r\n"},
        // "TP" in any case reads nothing and writes no note
        {"tp 1 2 3 4", "DIM2: D1\x03"
                       "F1\x03tp" +
                           zeros},
        {"Tp n/a", "DIM2: D1\x03"
                   "F1\x03Tp" +
                       zeros},
        {"TPX 1 2 3 4", "DIM2: D1\x03"
                        "F1\x03TPX     2.000000     3.000000     3.000000     1.000000\r\n"},
        // a label that the record shows as TP, its 0x03 or CR bytes written as blanks, is TP:
        // no record may read as a TP row with numbers
        {"TP\r 23  1", "DIM2: D1\x03"
                       "F1\x03TP " +
                           zeros},
        {"tp\x03\r 1 2", "DIM2: D1\x03"
                         "F1\x03tp  " +
                             zeros},
        // so are such bytes before the two letters: the record's label holds no blank of its own
        {"\x03TP 1 2 3", "DIM2: D1\x03"
                         "F1\x03 TP" +
                             zeros},
        {"\x03\rTp\r\x03 1 2", "DIM2: D1\x03"
                               "F1\x03  Tp  " +
                                   zeros},
        // one that the record shows as something else is no TP row
        {"T\rP 1 2", "DIM2: D1\x03"
                     "F1\x03T P     2.000000     0.000000     0.000000     1.000000\r\n"},
        // text where the first number should be: the note, then zeros
        {"X n/a", "Other line Axis [X] [n/a]\r\nDIM2: D1\x03"
                  "F1\x03X " +
                      zeros},
        // no blank: empty label, the whole line is the rest
        {"12.5", "DIM2: D1\x03"
                 "F1\x03       0.000000     0.000000     0.000000    12.500000\r\n"},
        {"text", "Other line Axis [] [text]\r\nDIM2: D1\x03"
                 "F1\x03  " +
                     zeros},
        // a tab does not split label and numbers
        {"X\t1\t2", "Other line Axis [] [X\t1\t2]\r\nDIM2: D1\x03"
                    "F1\x03  " +
                        zeros},
        // the tab-separated numbers are read when the line starts with one
        {"1\t2\t3\t4", "DIM2: D1\x03"
                       "F1\x03       2.000000     3.000000     3.000000     1.000000\r\n"},
        // blanks after the label are skipped for the rest
        {"Y    7   8", "DIM2: D1\x03"
                       "F1\x03Y      8.000000     0.000000     0.000000     7.000000\r\n"},
        // a long label is written whole
        {"LONGLABEL 1", "DIM2: D1\x03"
                        "F1\x03LONGLABEL     0.000000     0.000000     0.000000     1.000000\r\n"},
        // wide numbers widen their field; short negatives keep the "-" inside the twelve
        {"X 1 100000 -10000 -0.05", "DIM2: D1\x03"
                                    "F1\x03X  100000.000000 -10000.000000 -10000.000000     1.000000\r\n"},
        {"X 0 -0.05", "DIM2: D1\x03"
                      "F1\x03X     -0.050000     0.000000     0.000000     0.000000\r\n"},
        // a percent sign is data
        {"%s %d %n", "Other line Axis [%s] [%d %n]\r\nDIM2: D1\x03"
                     "F1\x03%s" +
                         zeros},
        {"%n%n%n%n 1", "DIM2: D1\x03"
                       "F1\x03%n%n%n%n     0.000000     0.000000     0.000000     1.000000\r\n"},
        // high bytes and the number grammar's edges: ".5", "5.", "1e" (1 then text), "."
        {"\xB0\xFF .5 5. -.75", "DIM2: D1\x03"
                                "F1\x03\xB0\xFF     5.000000    -0.750000    -0.750000     0.500000\r\n"},
        {"X 1e 2", "DIM2: D1\x03"
                   "F1\x03X      0.000000     0.000000     0.000000     1.000000\r\n"},
        {"X . 2", "Other line Axis [X] [. 2]\r\nDIM2: D1\x03"
                  "F1\x03X " +
                      zeros},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("'") + c.line + "'");
        EXPECT_TRUE(SameBytes(c.expected, RowOnly(c.line)));
    }
}

// The third number's field is written once and copied: the copy must be whole at every width
// the copy handles in its own way (under 4, 8 and 16 bytes, up to 256, beyond), whichever way
// the number was read.
TEST_F(AxisRowTest, ThirdFieldIsCopiedWhole)
{
    for (const std::string third : {"1", "-12345.5", "1234567890.123456", "-9007199254740992", "123456789012.3456789",
                                    "1e60", "-1e200", "1.7976931348623157e308"})
    {
        SCOPED_TRACE(third);
        const std::string copy = " " + ReadWithPrintf(third.c_str()).field;
        EXPECT_TRUE(SameBytes("DIM2: D1\x03"
                              "F1\x03X      2.000000" +
                                  copy + copy + "     1.000000\r\n",
                              RowOnly("X 1 2 " + third)));
    }
}

// A number beyond the range of a double is written as "%12.6lf" writes an infinite value, and
// both row writers and the reading that the checks get say so, of the fields it stands in
// alone (field 1, fields 2 and 3, field 4: bits 1, 2 and 4); the largest double, a number that
// rounds to zero and a fourth number are in range.
TEST_F(AxisRowTest, NumbersBeyondTheDoubleRange)
{
    struct Case
    {
        std::string line;
        std::string fields; ///< the four number fields
        unsigned outOfRange;
    };
    const std::string largest = ReadWithPrintf("1.7976931348623157e308").field;
    const Case cases[] = {
        {"X 1e999 1.5 0.05", "     1.500000     0.050000     0.050000          inf", 4},
        {"X 1 -1e400", "         -inf     0.000000     0.000000     1.000000", 1},
        {"X 1 2 +9" + std::string(400, '9'), "     2.000000          inf          inf     1.000000", 2},
        {"X 1e309 -1e309 1e99999999999999999999", "         -inf          inf          inf          inf", 7},
        {"X 1.7976931348623157e308", "     0.000000     0.000000     0.000000 " + largest, 0},
        {"X 1.7976931348623159e308", "     0.000000     0.000000     0.000000          inf", 4},
        {"X 1e-999 -1e-400 4.9e-324", "    -0.000000     0.000000     0.000000     0.000000", 0},
        {"X 1 2 3 1e999", "     2.000000     3.000000     3.000000     1.000000", 0},
        {"TP 1e999", "     0.000000     0.000000     0.000000     0.000000", 0},
    };
    ColumnFilling threeNames;
    threeNames.nameEnds = {8, 16, 24};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        const std::string label = c.line.substr(0, c.line.find(' ')) + (c.line[1] == ' ' ? " " : "");
        for (const bool bAsChosen : {false, true})
        {
            m_fields.m_bHeaderPending = 0;
            m_strImport.clear();
            const WrittenRow written = bAsChosen
                                           ? WriteAxisRowAsChosen(c.line, m_fields, m_options, threeNames, m_writer)
                                           : WriteAxisRow(c.line, m_fields, m_options, m_writer);
            EXPECT_TRUE(SameBytes("DIM2: D1\x03"
                                  "F1\x03" +
                                      label + c.fields + "\r\n",
                                  Written()));
            EXPECT_EQ(written.Has(WrittenRow::kOutOfRange), c.outOfRange != 0);
            if (c.outOfRange != 0)
            {
                EXPECT_TRUE(MayBeInDoubt(written, c.line.data() + c.line.size(), 3));
            }
        }
        const AxisRowReading read = ReadAxisRow(c.line, threeNames, m_options);
        EXPECT_EQ(read.reading.outOfRange, c.outOfRange);
        EXPECT_EQ(RowInDoubt(read.reading, 3), c.outOfRange != 0 || (read.reading.numbersRead < 3 && c.line[0] != 'T'));
    }
}

// A dimension or feature name with "%" and a folder with blanks are written as they stand.
TEST_F(AxisRowTest, NamesAndFolderAreData)
{
    m_fields.m_strDimName = "D%s%n";
    m_fields.m_strFeatureName = "100%";
    m_fields.m_strPartName = "P%d";
    m_fields.m_strDate = "%x";
    m_fields.m_strTime = "%%";
    m_options.databaseFolder = " /db %s/ ";
    m_options.naming = NamingChoice::FeatureName;
    EXPECT_TRUE(Write("X 1"));
    const std::string expected = FileHeader("1", " /db %s/ ", "P%d  1 %x %%") +
                                 "DIM2: D%s%n\x03"
                                 "100%\x03X      0.000000     0.000000     0.000000     1.000000\r\n";
    EXPECT_TRUE(SameBytes(expected, Written()));
}

// An empty database folder leaves out the DIRECTORY line; empty fields keep their blanks.
TEST_F(AxisRowTest, EmptyFolderAndFields)
{
    m_fields.m_strDimName.clear();
    m_fields.m_strFeatureName.clear();
    EXPECT_TRUE(Write("X 1"));
    const std::string expected =
        "READLOCK:10\x03 WRITELOCK:20\x03 MEMPAGES:64\x03 VARNAME:0\x03 CONTROLCALC:0\x03 USERID:0\x03\r\n"
        "FILE:   1  \r\n"
        "DIM2: \x03\x03X      0.000000     0.000000     0.000000     1.000000\r\n";
    EXPECT_TRUE(SameBytes(expected, Written()));
}

// The note of a report's first row comes before the file header block, which is written once.
TEST_F(AxisRowTest, NoteBeforeHeaderAndHeaderOnce)
{
    EXPECT_TRUE(Write("X n/a"));
    m_fields.m_nStatsCount = 9; // later changes do not reach the header
    EXPECT_TRUE(Write("Y 2"));
    const std::string expected = "Other line Axis [X] [n/a]\r\n" + FileHeader("0", "", "  1  ") +
                                 "DIM2: D1\x03"
                                 "F1\x03X      0.000000     0.000000     0.000000     0.000000\r\n"
                                 "DIM2: D1\x03"
                                 "F1\x03Y      0.000000     0.000000     0.000000     2.000000\r\n";
    EXPECT_TRUE(SameBytes(expected, Written()));
}

} // namespace

// With decimal commas chosen, a comma between digits of a number without a point is its point;
// everything else reads as it does without the choice.
TEST_F(AxisRowTest, DecimalCommasReadAsPoints)
{
    struct Case
    {
        const char* row;
        const char* withoutChoice; ///< the record's four fields
        const char* withChoice;
    };
    const Case cases[] = {
        {"X 1,5125 0,0500 -0,0500", "     0.000000     0.000000     0.000000     1.000000",
         "     0.050000    -0.050000    -0.050000     1.512500"},
        {"X -0,0500 12,25 3", "     0.000000     0.000000     0.000000    -0.000000",
         "    12.250000     3.000000     3.000000    -0.050000"},
        {"X 1.5 2,25 3", "     2.000000     0.000000     0.000000     1.500000",
         "     2.250000     3.000000     3.000000     1.500000"},
        {"X 1,5e2 1234567890,1234567 7", "     0.000000     0.000000     0.000000     1.000000",
         "1234567890.123457     7.000000     7.000000   150.000000"},
        // No digit on one side, a point already, or an exponent before the comma: not a decimal comma.
        {"X 1, 2", "     0.000000     0.000000     0.000000     1.000000",
         "     0.000000     0.000000     0.000000     1.000000"},
        {"X 1.5,25 2", "     0.000000     0.000000     0.000000     1.500000",
         "     0.000000     0.000000     0.000000     1.500000"},
        {"X 1e2,5 2", "     0.000000     0.000000     0.000000   100.000000",
         "     0.000000     0.000000     0.000000   100.000000"},
        {"X ,5 2", "     0.000000     0.000000     0.000000     0.000000",
         "     0.000000     0.000000     0.000000     0.000000"},
    };
    ColumnFilling byPosition;
    for (const Case& c : cases)
    {
        for (const bool bChoice : {false, true})
        {
            m_options.reading.bDecimalComma = bChoice;
            m_fields.m_bHeaderPending = 0;
            m_strImport.clear();
            WriteAxisRowAsChosen(c.row, m_fields, m_options, byPosition, m_writer);
            const std::string& written = Written();
            const std::string expected = std::string(bChoice ? c.withChoice : c.withoutChoice) + "\r\n";
            EXPECT_TRUE(written.ends_with(expected)) << c.row << (bChoice ? " with" : " without") << ": " << written;
        }
    }
}
