#include "tests/convert/ConvertTestSupport.h"
#include "tests/convert/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace
{

/// Sets the whole process locale for the length of one test and puts "C" back afterwards.
class LocaleTest : public ::testing::Test
{
protected:
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

// A decimal-comma locale must not change a single byte: numbers are read and written with ".".
TEST_F(LocaleTest, DecimalCommaLocaleGivesTheSameBytes)
{
    const std::string report = ReadBytes(RTF_TEST_DATA_DIR "/convert/bracket7.rtf");
    ASSERT_FALSE(report.empty());

    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    CReportConverter converter(convert_test::DimensionNaming("D:\\QUALITY\\DB1\\"));
    const std::string underC = convert_test::ConvertInMemory(converter, report).import;

    const char* german = SetDecimalCommaLocale();
    ASSERT_NE(german, nullptr) << "no German locale is available; scripts/setup-debian.sh generates de_DE.UTF-8";
    const std::lconv* conventions = std::localeconv();
    ASSERT_STREQ(conventions->decimal_point, ",") << german << " should use a decimal comma";

    EXPECT_TRUE(SameBytes(underC, convert_test::ConvertInMemory(converter, report).import));
    EXPECT_TRUE(SameBytes(ReadBytes(RTF_TEST_DATA_DIR "/convert/bracket7.expected"),
                          convert_test::ConvertInMemory(converter, report).import));
    // A row written with decimal commas is not read as numbers under this locale either.
    EXPECT_TRUE(
        SameBytes(convert_test::ConvertInMemory("DATE=\nDIM D= a b c F e\nAX  N\nX 1,5\n"),
                  "READLOCK:10\x03 WRITELOCK:20\x03 MEMPAGES:64\x03 VARNAME:0\x03 CONTROLCALC:0\x03 USERID:0\x03\r\n"
                  "FILE:   1  \r\n"
                  "DIM2: D\x03"
                  "F\x03X      0.000000     0.000000     0.000000     1.000000\r\n"));
}

} // namespace
