#include "convert/PartHeader.h"
#include "convert/TimeOfDay.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct HeaderCase
{
    const char* line;
    const char* partName;
    const char* date;
    const char* time;
};

void ExpectHeader(const HeaderCase& c)
{
    SCOPED_TRACE(std::string("'") + c.line + "'");
    ReportFields fields;
    fields.m_strDimName = "kept";
    ParsePartHeader(c.line, fields);
    EXPECT_EQ(fields.m_strPartName, c.partName);
    EXPECT_EQ(fields.m_strDate, c.date);
    EXPECT_EQ(fields.m_strTime, c.time);
    EXPECT_EQ(fields.m_strDimName, "kept");
}

// The worked examples. Three rows carry the mended 12-hour reading: 12:30 PM is half past noon
// (it used to become '24:30: 0'), 12:30 AM half past midnight (it used to stay '12:30: 0'), and
// a lower-case 'pm' counts like 'PM' (it used to leave ' 9: 5: 7').
TEST(PartHeaderTest, WorkedExamples)
{
    const HeaderCase cases[] = {
        {"PART NUMBER=P-100  DATE=1/2/2003  TIME=1:05:09 PM", "P-100", "1/2/2003", "13: 5: 9"},
        {"PART NAME  : P-100  DATE=1/2/2003  TIME=10:30:15 AM", " P-100", "1/2/2003", "10:30:15"},
        {"PART NAME  :P-100\\cf2  DATE=1/2/2003 TIME=12:30:00 PM", "P-100", "1/2/2003", "12:30: 0"},
        {"DATE=1/2/2003 TIME=12:30:00 AM", "", "1/2/2003", " 0:30: 0"},
        {"DATE=1/2/2003 TIME=14:30:00", "", "1/2/2003", "14:30: 0"},
        {"DATE=1/2/2003 TIME=9:05:07 pm", "", "1/2/2003", "21: 5: 7"},
        {"DATE=1/2/2003 TIME=10:30:15PM", "", "1/2/2003", "22:30:15"},
        {"DATE=1/2/2003 TIME= noon", "", "1/2/2003", " noon"},
        {"PART NUMBER=P-100 DATE=1/2/2003", "P-100", "", ""},
        {"PART NUMBER=7 PART NAME  : P-100 DATE=1/2/2003 TIME=8:00:00 AM", "7 PART NAME  : P-100", "1/2/2003",
         " 8: 0: 0"},
        {"PART NUMBER=7 PART NAME  : P-100 TIME=8:00:00 AM", "", "", " 8: 0: 0"},
    };
    for (const HeaderCase& c : cases)
        ExpectHeader(c);
}

TEST(PartHeaderTest, FieldCuts)
{
    const HeaderCase cases[] = {
        // control words stay in a part number, and the "=" inside the number text is kept
        {"PART NUMBER=A\\cf2=B DATE=d TIME=1:2:3", "A\\cf2=B", "d", " 1: 2: 3"},
        // a closing marker before its opening one empties the field
        {"DATE=d PART NUMBER=P TIME=1:2:3", "", "d PART NUMBER=P", " 1: 2: 3"},
        {"TIME=1:2:3 DATE=d", "", "", " 1: 2: 3"},
        {"DATE=d PART NAME  : N TIME=1:2:3", "", "d PART NAME  : N", " 1: 2: 3"},
        // "TIME=" at the very end leaves the time empty
        {"DATE=d TIME=", "", "d", ""},
        // leading blanks of a field stay, trailing whitespace goes
        {"PART NUMBER=  P \t DATE=  d \t TIME=1:2:3", "  P", "  d", " 1: 2: 3"},
        // markers are found inside other words
        {"XPART NUMBER=P UPDATE=d TIME=1:2:3", "P UP", "d", " 1: 2: 3"},
        // the raw time keeps trailing blanks; it is not trimmed
        {"DATE=d TIME=later  ", "", "d", "later  "},
    };
    for (const HeaderCase& c : cases)
        ExpectHeader(c);
}

// A "PART NAME  :" line without "DATE=": the name runs to a "TIME=" behind it, else to the end.
TEST(PartHeaderTest, PartNameWithoutDate)
{
    const HeaderCase cases[] = {
        {"PART NAME  : P-100 \\par TIME=8:00:00 PM", " P-100", "", "20: 0: 0"},
        {"PART NAME  :\\cf1P-100\\par  ", "P-100", "", ""},
        {"TIME=8:00:00 PART NAME  : P-100", " P-100", "", "20: 0: 0"}, // the word after the seconds is "PART"
        {"PART NAME  :", "", "", ""},
    };
    for (const HeaderCase& c : cases)
        ExpectHeader(c);
}

TEST(PartHeaderTest, LeavesUnsetFieldsAlone)
{
    ReportFields fields;
    fields.m_strPartName = "kept";
    fields.m_strTime = "kept";
    ParsePartHeader("DATE=1/2/2003", fields);
    EXPECT_EQ(fields.m_strPartName, "kept"); // no part marker
    EXPECT_EQ(fields.m_strDate, "");         // closing "TIME=" missing
    EXPECT_EQ(fields.m_strTime, "kept");     // no "TIME="
}

struct TimeCase
{
    const char* text;
    const char* expected; // nullptr: not read, the raw text stays
};

TEST(PartHeaderTest, TimeReading)
{
    const TimeCase cases[] = {
        {"12:00:00 PM", "12: 0: 0"}, // noon
        {"12:59:59 am", " 0:59:59"}, // midnight hour, lower case counts
        {"0:15:00 AM", " 0:15: 0"},
        {"11:00:00 p", "23: 0: 0"},
        {"1:00:00 Post", "13: 0: 0"}, // any word beginning with P
        {"14:30:00 PM", "14:30: 0"},  // a 24-hour time stays
        {"13:00:00 PM", "13: 0: 0"},
        {"0:00:00 PM", " 0: 0: 0"},
        {"24:00:00 AM", "24: 0: 0"},
        {"12:00:00 X", "12: 0: 0"},
        {"12:00:00", "12: 0: 0"},
        {"  7: 8: 9  AM", " 7: 8: 9"}, // whitespace before each number and before the word
        {"7:08:09\tpm", "19: 8: 9"},
        {"-1:-2:+3 PM", "-1:-2: 3"}, // signs are read; -1 is no afternoon hour
        {"123:4567:89", "123:4567:89"},
        {"2147483647:0:0", "2147483647: 0: 0"},
        {"10:30 AM", nullptr},     // not all three numbers
        {"10 :30:00 AM", nullptr}, // whitespace before a colon ends the reading
        {"10:30 :00 AM", nullptr},
        {"10:30:", nullptr},
        {"10", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {"noon", nullptr},
        {"2147483648:0:0", nullptr}, // outside the signed 32-bit range
        {"1:0:-2147483649", nullptr},
        {"1.5:0:0", nullptr},
    };
    for (const TimeCase& c : cases)
    {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        std::string result = "untouched";
        const bool read = FormatTime24(c.text, result);
        EXPECT_EQ(read, c.expected != nullptr);
        EXPECT_EQ(result, c.expected ? c.expected : "untouched");

        ReportFields fields;
        ParsePartHeader(std::string("DATE=d TIME=") + c.text, fields);
        EXPECT_EQ(fields.m_strTime, c.expected ? c.expected : c.text);
    }
}

} // namespace
