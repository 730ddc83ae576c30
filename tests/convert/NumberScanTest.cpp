#include "convert/NumberScan.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace
{

// Outcome of one scan: whether a number was read, how many bytes were taken, and the value.
struct DoubleScan
{
    bool ok;
    std::ptrdiff_t used;
    double value;
};

constexpr double kUntouched = 12345.678;

DoubleScan ScanDoubleText(const std::string& text)
{
    const char* p = text.data();
    double value = kUntouched;
    const bool ok = ScanDouble(p, text.data() + text.size(), value);
    return {ok, p - text.data(), value};
}

// strtod in the "C" locale as the reference; the test texts hold no letters strtod would read
// beyond the decimal grammar (no "x", "inf", "nan").
DoubleScan StrtodReference(const std::string& text)
{
    char* stop = nullptr;
    const double value = std::strtod(text.c_str(), &stop);
    const std::ptrdiff_t used = stop - text.c_str();
    return {used != 0, used, value};
}

// Bitwise, so that -0.0 and 0.0 differ.
void ExpectSameDouble(double expected, double actual)
{
    EXPECT_EQ(std::bit_cast<std::uint64_t>(expected), std::bit_cast<std::uint64_t>(actual))
        << "expected " << expected << ", got " << actual;
}

struct DoubleCase
{
    const char* text;
    bool ok;
    std::ptrdiff_t used;
    double value;
};

} // namespace

TEST(ScanDoubleTest, DecimalGrammar)
{
    const DoubleCase cases[] = {
        {"1.5", true, 3, 1.5},
        {"-19.9875", true, 8, -19.9875},
        {"+2.25", true, 5, 2.25},
        {"0.05", true, 4, 0.05},
        // A fraction without integer digits, or a point without fraction digits, is a number.
        {".5", true, 2, 0.5},
        {"-.75", true, 4, -0.75},
        {"5.", true, 2, 5.0},
        {"5.x", true, 2, 5.0},
        {"007", true, 3, 7.0},
        // No digit at all is no number.
        {".", false, 0, kUntouched},
        {"-", false, 0, kUntouched},
        {"+", false, 0, kUntouched},
        {"+.", false, 0, kUntouched},
        {"-.e5", false, 0, kUntouched},
        {"", false, 0, kUntouched},
        {"   ", false, 0, kUntouched},
        {"n/a", false, 0, kUntouched},
        // Double signs and a blank after the sign stop the reading.
        {"--1", false, 0, kUntouched},
        {"+-1", false, 0, kUntouched},
        {"- 1", false, 0, kUntouched},
        // An exponent needs at least one digit; otherwise the "e" is text after the number.
        {"1e5", true, 3, 1e5},
        {"1E5", true, 3, 1e5},
        {"1e+5", true, 4, 1e5},
        {"2.5e-3", true, 6, 2.5e-3},
        {"1e", true, 1, 1.0},
        {"1e+", true, 1, 1.0},
        {"1e-x", true, 1, 1.0},
        {"1ex", true, 1, 1.0},
        {"1e5x", true, 3, 1e5},
        {".5e1", true, 4, 5.0},
        {"5.e1", true, 4, 50.0},
        {"1e0005", true, 6, 1e5},
        // A second point ends the number.
        {"1.5.5", true, 3, 1.5},
        // No inf, nan or hex: "0x10" is 0 followed by text.
        {"inf", false, 0, kUntouched},
        {"-infinity", false, 0, kUntouched},
        {"nan", false, 0, kUntouched},
        {"0x10", true, 1, 0.0},
        {"e5", false, 0, kUntouched},
        // A decimal comma is not part of the number.
        {"1,5", true, 1, 1.0},
        // Whitespace: the six bytes 0x09-0x0D and blank are skipped, nothing else is.
        {" \t\n\v\f\r3", true, 7, 3.0},
        {"\x1c"
         "3",
         false, 0, kUntouched},
        {"\xa0"
         "3",
         false, 0, kUntouched},
        // Signed zero and out-of-range magnitudes as strtod gives them.
        {"-0", true, 2, -0.0},
        {"-0.0e7", true, 6, -0.0},
        {"1e400", true, 5, HUGE_VAL},
        {"-1e400", true, 6, -HUGE_VAL},
        {"1e99999999999999999999999999", true, 28, HUGE_VAL},
        {"1e-400", true, 6, 0.0},
        {"-1e-400", true, 7, -0.0},
        {"1e-99999999999999999999999999", true, 29, 0.0},
        {"0e99999", true, 7, 0.0},
        {"4.9e-324", true, 8, 4.9e-324},
        {"2e-324", true, 6, 0.0},
        {"1.7976931348623157e308", true, 22, 1.7976931348623157e308},
        {"1.7976931348623159e308", true, 22, HUGE_VAL},
    };
    for (const DoubleCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "text '" << c.text << "'");
        const DoubleScan scan = ScanDoubleText(c.text);
        EXPECT_EQ(c.ok, scan.ok);
        EXPECT_EQ(c.used, scan.used);
        ExpectSameDouble(c.value, scan.value);
    }
}

// The reader must stop at `end` even when the bytes behind it would continue the number.
TEST(ScanDoubleTest, StopsAtEnd)
{
    const std::string text = "12.5e3";
    for (std::size_t length = 0; length <= text.size(); ++length)
    {
        SCOPED_TRACE(testing::Message() << "length " << length);
        const char* p = text.data();
        double value = kUntouched;
        const bool ok = ScanDouble(p, text.data() + length, value);
        const DoubleScan expected = StrtodReference(text.substr(0, length));
        EXPECT_EQ(expected.ok, ok);
        EXPECT_EQ(expected.used, p - text.data());
        if (expected.ok)
        {
            ExpectSameDouble(expected.value, value);
        }
    }
}

// Thousands of digits: correct rounding must not depend on the first few digits only, and the
// exponent bookkeeping must not overflow.
TEST(ScanDoubleTest, LongDigitStrings)
{
    const std::string zeros(5000, '0');
    const std::string nines(5000, '9');
    const std::string texts[] = {
        "0." + zeros + "1e5000",
        "1" + zeros,
        "1" + zeros + "e-5000",
        zeros + "1.5",
        "0." + zeros + "1",
        "-0." + zeros,
        nines + "e-5000",
        "0." + nines,
        // Just above the halfway point between 1 and its successor, decided only by the last digit.
        "1.00000000000000011102230246251565404236316680908203125" + zeros + "1",
        "1.00000000000000011102230246251565404236316680908203125" + zeros,
        // The smallest subnormal's halfway point, a hair above and exactly on it.
        "2.4703282292062327208828439643411068618252990130716238221279284125033775364e-324",
        "2.4703282292062327208828439643411068618252990130716238221279284125033775363" + zeros + "1e-324",
    };
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(testing::Message() << "text of " << text.size() << " bytes: " << text.substr(0, 60));
        const DoubleScan expected = StrtodReference(text);
        const DoubleScan scan = ScanDoubleText(text);
        EXPECT_TRUE(scan.ok);
        EXPECT_EQ(expected.used, scan.used);
        ExpectSameDouble(expected.value, scan.value);
    }
}

// Random texts over the alphabet of the grammar, compared with strtod: catches any difference in
// where a number ends and any rounding difference.
TEST(ScanDoubleTest, MatchesStrtodOnRandomTexts)
{
    std::mt19937_64 random(20240611);
    const char alphabet[] = "0123456789012345678901234567890123456789..eE+- \t";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
    std::uniform_int_distribution<int> length(0, 30);
    for (int i = 0; i < 300000; ++i)
    {
        std::string text;
        const int n = length(random);
        for (int k = 0; k < n; ++k)
        {
            text += alphabet[pick(random)];
        }
        const DoubleScan expected = StrtodReference(text);
        const DoubleScan scan = ScanDoubleText(text);
        ASSERT_EQ(expected.ok, scan.ok) << "text '" << text << "'";
        ASSERT_EQ(expected.used, scan.used) << "text '" << text << "'";
        if (expected.ok)
        {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(expected.value), std::bit_cast<std::uint64_t>(scan.value))
                << "text '" << text << "'";
        }
        else
        {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(kUntouched), std::bit_cast<std::uint64_t>(scan.value));
        }
    }
}

// Random numbers in the shape of report values and in the shape of round-trip texts of any
// double, compared with strtod.
TEST(ScanDoubleTest, MatchesStrtodOnRandomNumbers)
{
    std::mt19937_64 random(7);
    char text[64];
    for (int i = 0; i < 300000; ++i)
    {
        const std::uint64_t bits = random();
        const double any = std::bit_cast<double>(bits);
        if (!std::isfinite(any))
        {
            continue;
        }
        const int digits = static_cast<int>(bits % 20);
        std::snprintf(text, sizeof text, "%.*e", digits, any);
        const DoubleScan expected = StrtodReference(text);
        const DoubleScan scan = ScanDoubleText(text);
        ASSERT_TRUE(scan.ok) << text;
        ASSERT_EQ(expected.used, scan.used) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(expected.value), std::bit_cast<std::uint64_t>(scan.value)) << text;

        const long long fixed = static_cast<long long>(random() % 200000000000) - 100000000000;
        std::snprintf(text, sizeof text, "%lld.%0*lld", fixed / 10000, 4, std::llabs(fixed % 10000));
        const DoubleScan expectedFixed = StrtodReference(text);
        const DoubleScan scanFixed = ScanDoubleText(text);
        ASSERT_TRUE(scanFixed.ok) << text;
        ASSERT_EQ(expectedFixed.used, scanFixed.used) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(expectedFixed.value), std::bit_cast<std::uint64_t>(scanFixed.value))
            << text;
    }
}

namespace
{

struct IntCase
{
    const char* text;
    bool ok;
    std::ptrdiff_t used;
    std::int32_t value;
};

constexpr std::int32_t kUntouchedInt = -777;

} // namespace

TEST(ScanInt32Test, Grammar)
{
    const IntCase cases[] = {
        {"5", true, 1, 5},
        {"07", true, 2, 7},
        {"-0", true, 2, 0},
        {"+12", true, 3, 12},
        {"-12:30", true, 3, -12},
        {" \t\r\n\v\f42 ", true, 8, 42},
        {"12.5", true, 2, 12},
        {"1e5", true, 1, 1},
        {"", false, 0, kUntouchedInt},
        {"-", false, 0, kUntouchedInt},
        {"--1", false, 0, kUntouchedInt},
        {"- 1", false, 0, kUntouchedInt},
        {"x1", false, 0, kUntouchedInt},
        {"\xa0"
         "1",
         false, 0, kUntouchedInt},
        // The signed 32-bit limits are numbers; one beyond them is no number at all.
        {"2147483647", true, 10, 2147483647},
        {"-2147483648", true, 11, -2147483647 - 1},
        {"2147483648", false, 0, kUntouchedInt},
        {"-2147483649", false, 0, kUntouchedInt},
        {"0000000000002147483647", true, 22, 2147483647},
        {"99999999999999999999999999999", false, 0, kUntouchedInt},
        {"4294967296", false, 0, kUntouchedInt},
    };
    for (const IntCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "text '" << c.text << "'");
        const std::string text = c.text;
        const char* p = text.data();
        std::int32_t value = kUntouchedInt;
        EXPECT_EQ(c.ok, ScanInt32(p, text.data() + text.size(), value));
        EXPECT_EQ(c.used, p - text.data());
        EXPECT_EQ(c.value, value);
    }
}

// Consecutive reads, as the time and the axis rows use them: each read starts where the last one
// stopped.
TEST(ScanDoubleTest, ReadsOneAfterAnother)
{
    const std::string row = " -20 0.05\t-0.05 -19.9875x";
    const char* p = row.data();
    const char* const end = row.data() + row.size();
    double values[5] = {0, 0, 0, 0, 0};
    int read = 0;
    while (read < 5 && ScanDouble(p, end, values[read]))
    {
        ++read;
    }
    ASSERT_EQ(4, read);
    EXPECT_EQ(-20.0, values[0]);
    EXPECT_EQ(0.05, values[1]);
    EXPECT_EQ(-0.05, values[2]);
    EXPECT_EQ(-19.9875, values[3]);
    EXPECT_EQ('x', *p);
}
