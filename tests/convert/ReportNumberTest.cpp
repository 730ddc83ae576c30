// The axis-row number path: ScanReportNumber followed by WriteFixed12_6 must give exactly what
// strtod followed by snprintf("%12.6lf") give in the "C" locale, and stop where strtod stops,
// whether the number takes the decimal shortcut or the double.
#include "convert/NumberFormat.h"
#include "convert/NumberScan.h"
#include "tools/NumberTexts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace
{

// Compares one text with the reference; gives the reading for further checks.
EngineReading ExpectSameAsPrintf(const std::string& text)
{
    const PrintfReading expected = ReadWithPrintf(text.c_str());
    const EngineReading actual = ReadWithEngine(text.c_str());
    EXPECT_EQ(expected.used, actual.used) << "text '" << text << "'";
    EXPECT_EQ(expected.field, actual.field) << "text '" << text << "'";
    return actual;
}

class ReportNumberTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The reference must read and print with a decimal point.
        ASSERT_NE(nullptr, std::setlocale(LC_ALL, "C"));
    }
};

struct BoundaryCase
{
    const char* text;
    bool bDigitsExact; // which path the number is meant to take
};

} // namespace

// Texts on both sides of every limit of the shortcut; the path each one takes is checked too,
// so that a limit moved by mistake (in either direction) shows.
TEST_F(ReportNumberTest, MatchesPrintfAtEveryBoundary)
{
    const BoundaryCase cases[] = {
        // Magnitude limit 2^33 = 8589934592 for numbers with decimals.
        {"8589934591.999999", true},
        {"-8589934591.999999", true},
        {"8589934592.000000", false},
        {"8589934592.000001", false},
        {"8589934591.9999995", false},
        {"8589934.5919999995e3", false},
        {"858993459199999.9e-5", true},
        // Whole numbers are exact doubles up to 2^53, whatever their decimals say.
        {"8589934592", true},
        {"9007199254740992", true},
        {"-9007199254740992", true},
        {"9007199254740993", false},
        {"9007199254740991.5", false},
        {"9.007199254740992e15", true},
        {"9.007199254740993e15", false},
        {"9e15", true},
        {"1e16", false},
        {"9.41214378E+09", true},
        {"-6.7e+11", true},
        {"1.e2", true},
        {"1e9", true},
        {"8e9", true},
        {"9e9", true},
        // More decimals are rounded from the digits only where they lie off the halfway point
        // of the sixth by more than the double's error, mantissa * 2^-53 units of the last
        // digit: 0 units for 16 digits below 2^53, 5 for 17 digits near 0.5.
        {"0.5000005000000001", true},
        {"0.50000050000000001", false},
        {"0.50000050000000005", false},
        {"0.50000050000000006", true},
        {"0.50000049999999995", false},
        {"0.50000049999999994", true},
        {"-0.50000049999999994", true},
        {"0.9999994999999999", false},
        {"0.999999499999999", true},
        {"9.9999995000000001", false},
        {"9.99999950000001", true},
        {"999999.99999949999", false},
        {"99999.999999949999", true},
        {"123456789012.3456789", false},
        // More than 19 digits: the first 19 decide, but near the halfway point.
        {"93853.619205798609605", true},
        {"-0.12345619999999999999999", true},
        {"1.00000050000000000001", false},
        {"0.50000049999999999999", false},
        {"1.5e-24", true},
        // Below 10^-7 whatever its digits: a zero with the text's sign.
        {"1.5e-25", true},
        {"9999999999999999999e-26", true},
        {"-9999999999999999999e-26", true},
        {"99999999999999999999e-27", false},
        // Six decimals take the shortcut; exact halfway digits are left to the double.
        {"0.123456", true},
        {"0.1234565", false},
        {"0.0000005", false},
        {"0.0000015", false},
        {"0.0000025", false},
        {"2.5000005", false},
        {"1.0000005", false},
        {"0.9999995", false},
        {"99999.9999995", false},
        {"-0.0000005", false},
        {"0.000001", true},
        {"123456e-6", true},
        {"1234567e-7", true},
        {"1e-6", true},
        {"1e-7", true},
        {"0.12345600", true},
        // Written from the digits as they stand: one to nine integer digits without a leading
        // zero, at most six decimals; beyond either limit the value is gathered first.
        {"123456789.123456", true},
        {"-987654321.000001", true},
        {"1234567890.1", true},
        {"123456789.1234567", true},
        {"-0.0082", true},
        {"9.", true},
        {"007.25", true},
        {"-00.5", true},
        {"0.999999", true},
        // Zero in every dress: the sign stays, the exponent does not matter.
        {"0", true},
        {"-0", true},
        {"+0", true},
        {"-0.0000001", true},
        {"-0.000000", true},
        {"0e999", true},
        {"-0e-999", true},
        {"0.000000e5", true},
        {"-.0e-0", true},
        // Leading zeros count toward the 19 digits that are gathered exactly.
        {"000123.450", true},
        {"000000000000000001.5", true},
        {"-0000000000000000001.5", false},
        {"00000000000000000000000000001", false},
        // 17 to 20 digits.
        {"1.2345678901234567", true},
        {"123456789.1234567", true},
        {"1234567890123456.7", false},
        {"0.12345678901234567e5", true},
        {"1234567890123456789", false},
        {"9999999999999999999", false},
        {"18446744073709551615", false},
        {"18446744073709551616", false},
        {"1234567890.123456", true},
        {"1234567890123.456", false},
        {"8589934591999999e-6", true},
        // Out of range either way.
        {"1e308", false},
        {"1e309", false},
        {"-1e309", false},
        {"1e-400", true},
        {"-1e-400", true},
        {"4.9e-324", true},
        // Where the reading stops.
        {".5", true},
        {"5.", true},
        {"1e", true},
        {"1e+", true},
        {"1e+x", true},
        {"1.5E-", true},
        // Exponents of one, two, three and more digits, each followed by a stop.
        {"1.5e7x", true},
        {"1.5E-07.", true},
        {"1.5e+012e", true},
        {"1.5e-0003", true},
        {"2.5e-0000000000000000000000000000007", true},
        {"1.5E+00000000000000000000000000000000000000000000000000000000000000000000000000000009", true},
        {"1.5e1234", false},
        {"  \t12.5", true},
        {"1.5x", true},
        {"1..2", true},
        {"1,5", true},
    };
    for (const BoundaryCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        const EngineReading reading = ExpectSameAsPrintf(c.text);
        EXPECT_EQ(c.bDigitsExact, reading.bDigitsExact) << "path taken for '" << c.text << "'";
    }
}

// Texts where no number begins leave the number and the position alone.
TEST_F(ReportNumberTest, NoNumberChangesNothing)
{
    for (const std::string text : {"", " ", ".", "-", "+", "e5", ".e1", "--1", "-x", "\t"})
    {
        SCOPED_TRACE(text);
        const char* p = text.data();
        ReportNumber number;
        number.integerPart = 77;
        EXPECT_FALSE(ScanReportNumber(p, number));
        EXPECT_EQ(text.data(), p);
        EXPECT_EQ(77u, number.integerPart);
        EXPECT_EQ(0u, ReadWithPrintf(text.c_str()).used);
    }
}

// The default number is the positive zero that stands for a number not read.
TEST_F(ReportNumberTest, DefaultIsPositiveZero)
{
    char buffer[kFixed12_6MaxBytes];
    EXPECT_EQ("    0.000000", std::string(buffer, WriteFixed12_6(buffer, ReportNumber{})));
}

// Half a million random texts of every form; the benchmark build's number_check runs hundreds
// of millions of the same kind.
TEST_F(ReportNumberTest, MatchesPrintfOnRandomTexts)
{
    std::uint64_t state = 20261222;
    std::string text;
    for (int i = 0; i < 500000 && !HasFailure(); ++i)
    {
        RandomNumberText(state, text);
        ExpectSameAsPrintf(text);
    }
}
