#include "convert/DimensionHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace
{

TEST(DimensionHeaderTest, ParseStatsCount)
{
    struct Case
    {
        const char* line;
        std::int32_t expected;
    };
    // After the marker, blanks and tabs are skipped, then an optional sign and digits are read up
    // to the first other character, so "4.5" gives 4. The sign must touch its digits, hence 0 for
    // "- 4".
    const Case cases[] = {
        // the worked examples
        {"STATS COUNT : 5", 5},
        {"STATS COUNT :12 PARTS", 12},
        {"STATS COUNT :  07", 7},
        {"STATS COUNT :-3", -3},
        {"STATS COUNT :", 0},
        {"STATS COUNT : none", 0},
        // further cuts
        {"STATS COUNT :\t+8", 8},
        {"STATS COUNT :2147483647", 2147483647},
        {"STATS COUNT :-2147483648", INT32_MIN},
        {"STATS COUNT :2147483648", 0}, // outside the 32-bit range counts as no number
        {"STATS COUNT :99999999999999999999", 0},
        {"STATS COUNT : - 4", 0},
        {"STATS COUNT :4.5", 4},
        {"X STATS COUNT : 9", 9}, // the operation itself finds the marker anywhere
        {"STATS COUNT: 5", 0},    // no marker
        {"", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("'") + c.line + "'");
        EXPECT_EQ(ParseStatsCount(c.line), c.expected);
    }
}

TEST(DimensionHeaderTest, ParseDimension)
{
    struct Case
    {
        const char* line;
        const char* dimName;
        const char* featureName;
    };
    const Case cases[] = {
        // the worked examples
        {"DIM D7= W1 W2 W3 W4 W5", "D7", "W4"},
        {"DIM D7=W1 W2 W3 W4 W5", "D7", "W4"},
        {"DIM  D7 = W1   W2  W3 W4 W5", "D7 ", "W4"},
        {"DIM D7= W1 W2 W3 W4", "D7", ""},
        {"DIM D7= W1 W2", "D7", ""},
        {"DIM =W1 W2 W3 W4 W5", "", "W4"},
        {"DIM D7 W1 W2 W3", "", "W2"},
        {"DIM D7=", "D7", ""},
        // a tab alone does not end a word
        {"DIM D7= W1\tW2 W3 W4 W5 W6", "D7", "W5"},
        // words after a second "=" count like any other
        {"DIM D7= A=B C D E F", "D7", "E"},
        {"DIM D7=X=Y W2 W3 W4 W5", "D7", "W4"},
        {"DIM %s%n= %d %x %p %s %n", "%s%n", "%s"},
        // whitespace of any kind after a blank is skipped; an "=" at the very end leaves no words
        {"DIM D7= W1 \t W2 \v\fW3  W4 W5", "D7", "W4"},
        {"DIM =", "", ""},
        {"DIM \tD7\t=\tW1 W2 W3 W4 W5", "D7\t", "W4"},
        // lines of 63, 64 and 65 bytes and longer ones, read by another path than short ones
        {"DIM D7= LOCATION OF CIRCLE BORE_12 UNITS=MM TOLERANCE=ISO-2768-", "D7", "BORE_12"},
        {"DIM D7= A B C                                                DD", "D7", ""},
        {"DIM D7= LOCATION OF CIRCLE BORE_12 UNITS=MM TOLERANCE=ISO-2768-M", "D7", "BORE_12"},
        {"DIM D7= LOCATION OF CIRCLE BORE_12 UNITS=MM TOLERANCE=ISO-2768-MK", "D7", "BORE_12"},
        {"DIM D7= LOCATION OF CIRCLE                                                     BORE_12 X", "D7", "BORE_12"},
        {"DIM                                                                       D7=A B C D E", "D7", "D"},
        {"DIM D7= A B C                                                                   DDDD", "D7", ""},
        {"DIM D7 A B C                                                                    DDDD E", "", "B"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("'") + c.line + "'");
        ReportFields fields;
        fields.m_strDimName = "old";
        fields.m_strFeatureName = "old";
        fields.m_strPartName = "kept";
        ParseDimension(c.line, fields);
        EXPECT_EQ(fields.m_strDimName, c.dimName);
        EXPECT_EQ(fields.m_strFeatureName, c.featureName);
        EXPECT_EQ(fields.m_strPartName, "kept");
        // Read where it lies, with bytes behind it that would change the words if they counted,
        // and with names longer and shorter than those before.
        char buffer[128];
        std::memset(buffer, '=', sizeof buffer);
        std::memcpy(buffer, c.line, std::strlen(c.line));
        for (const char* before : {"", "a much longer name than any of the cases"})
        {
            fields.m_strDimName = before;
            fields.m_strFeatureName = before;
            ParseDimension(std::string_view(buffer, std::strlen(c.line)), fields, sizeof buffer);
            EXPECT_EQ(fields.m_strDimName, c.dimName);
            EXPECT_EQ(fields.m_strFeatureName, c.featureName);
        }
    }
}

} // namespace
