#include "convert/NumberFormat.h"
#include "convert/NumberScan.h"
#include "tests/convert/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace
{

std::string Fixed(double value)
{
    std::string out;
    AppendFixed12_6(out, value);
    return out;
}

// printf in the "C" locale, the reference for every formatting test.
std::string PrintfFixed(double value)
{
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%12.6f", value);
    return std::string(buffer, static_cast<std::size_t>(length));
}

// Some C runtimes (the Windows one) print a NaN without its sign; there the sign that
// AppendFixed12_6 writes is checked against the table alone.
bool PrintfShowsNanSign()
{
    return PrintfFixed(-std::numeric_limits<double>::quiet_NaN()).find('-') != std::string::npos;
}

struct FixedCase
{
    double value;
    const char* text;
};

} // namespace

TEST(AppendFixed12_6Test, Table)
{
    const FixedCase cases[] = {
        {0.0, "    0.000000"},
        {1.5, "    1.500000"},
        {-20.0, "  -20.000000"},
        {0.05, "    0.050000"},
        {-0.05, "   -0.050000"},
        {-19.9875, "  -19.987500"},
        {4.0625, "    4.062500"},
        {1234.5678, " 1234.567800"},
        // Negative zero and negative values that round to zero keep their sign.
        {-0.0, "   -0.000000"},
        {-1e-9, "   -0.000000"},
        {-4.9e-324, "   -0.000000"},
        {4.9e-324, "    0.000000"},
        // Exact ties (odd multiples of 1/128) round to the even last digit.
        {0.0078125, "    0.007812"},
        {0.0234375, "    0.023438"},
        {-0.0078125, "   -0.007812"},
        {1.0 + 1.0 / 128, "    1.007812"},
        {3.0 / 128, "    0.023438"},
        // The binary value decides, not the shortest decimal text: 2.5e-7 lies below the tie.
        {2.5e-7, "    0.000000"},
        {5e-7, "    0.000000"},
        {1.0000005, "    1.000001"},
        {0.9999995, "    1.000000"},
        {0.99999951, "    1.000000"},
        {9.9999996, "   10.000000"},
        // Twelve characters is a minimum: longer numbers widen their field.
        {99999.999999, "99999.999999"},
        {100000.0, "100000.000000"},
        {-10000.0, "-10000.000000"},
        {-9999.9999994, "-9999.999999"},
        {-9999.9999996, "-10000.000000"},
        {1e22, "10000000000000000000000.000000"},
        {1e23, "99999999999999991611392.000000"},
        {9007199254740993.0, "9007199254740992.000000"},
        {std::numeric_limits<double>::infinity(), "         inf"},
        {-std::numeric_limits<double>::infinity(), "        -inf"},
        {std::numeric_limits<double>::quiet_NaN(), "         nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "        -nan"},
    };
    for (const FixedCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "value " << std::hexfloat << c.value);
        EXPECT_EQ(c.text, Fixed(c.value));
        if (!std::isnan(c.value) || PrintfShowsNanSign())
        {
            EXPECT_EQ(PrintfFixed(c.value), Fixed(c.value));
        }
    }
}

// The widest values print every integer digit, exactly as printf does.
TEST(AppendFixed12_6Test, HugeValuesPrintAllDigits)
{
    const double values[] = {1e300, -1e300, DBL_MAX, -DBL_MAX, 0x1p1023, 123456789012345678901234567890.0};
    for (const double value : values)
    {
        SCOPED_TRACE(testing::Message() << "value " << value);
        EXPECT_EQ(PrintfFixed(value), Fixed(value));
    }
    EXPECT_EQ(317u, Fixed(-DBL_MAX).size());
}

// Appends to what the string already holds and never touches it.
TEST(AppendFixed12_6Test, Appends)
{
    std::string out = "DIM2: X ";
    AppendFixed12_6(out, 1.5);
    out += ' ';
    AppendFixed12_6(out, -0.05);
    EXPECT_EQ("DIM2: X     1.500000    -0.050000", out);
}

namespace
{

void ExpectSameAsPrintf(double value)
{
    if (std::isnan(value) && !PrintfShowsNanSign())
    {
        ASSERT_EQ(std::signbit(value) ? "        -nan" : "         nan", Fixed(value))
            << "value " << std::hexfloat << value;
        return;
    }
    const std::string expected = PrintfFixed(value);
    const std::string actual = Fixed(value);
    ASSERT_EQ(expected, actual) << "value " << std::hexfloat << value;
}

} // namespace

// Millions of values against printf, in groups by the kind of fault they catch.

// Any bit pattern: tiny, huge, subnormal, negative; a wrong method choice or digit count shows.
TEST(AppendFixed12_6Test, MatchesPrintfOnAnyBitPattern)
{
    std::mt19937_64 random(123456789);
    for (int i = 0; i < 200000 && !HasFatalFailure(); ++i)
    {
        ExpectSameAsPrintf(std::bit_cast<double>(random()));
    }
}

// Report-sized values over many scales, both signs.
TEST(AppendFixed12_6Test, MatchesPrintfOnValuesAtManyScales)
{
    std::mt19937_64 random(987654321);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 1000000 && !HasFatalFailure(); ++i)
    {
        const int scale = static_cast<int>(random() % 24) - 9;
        ExpectSameAsPrintf(unit(random) * std::pow(10.0, scale));
    }
}

// Dyadic values k/2^n: n = 7 gives the exact ties (half to even), other n values near them.
TEST(AppendFixed12_6Test, MatchesPrintfOnDyadicValues)
{
    std::mt19937_64 random(42);
    for (int i = 0; i < 1000000 && !HasFatalFailure(); ++i)
    {
        const int n = static_cast<int>(random() % 64);
        const int bits = 1 + static_cast<int>(random() % 53);
        const std::uint64_t k = random() >> (64 - bits);
        const double value = std::ldexp(static_cast<double>(k), -n);
        ExpectSameAsPrintf((i & 1) != 0 ? -value : value);
    }
}

// Values from 2^40 up to 2^64, with every count of bits below the point (none from 2^52 on),
// both signs: the integer part and the rounded millionths each take a word there.
TEST(AppendFixed12_6Test, MatchesPrintfOnLargeValues)
{
    std::mt19937_64 random(1618033988);
    for (int i = 0; i < 300000 && !HasFatalFailure(); ++i)
    {
        const int exponent = 40 + static_cast<int>(random() % 25);
        const std::uint64_t mantissa = (random() >> 11) | (std::uint64_t{1} << 52);
        const double value = std::ldexp(static_cast<double>(mantissa), exponent - 52);
        ExpectSameAsPrintf((i & 1) != 0 ? -value : value);
    }
}

// One and two ulps around the halfway points between two six-decimal results, where an
// inexact rounding step goes wrong, and around the points where a carry runs through all
// digits (0.9999995, 99999.9999995 ...).
TEST(AppendFixed12_6Test, MatchesPrintfAroundRoundingBoundaries)
{
    std::mt19937_64 random(2718281828);
    for (int i = 0; i < 500000 && !HasFatalFailure(); ++i)
    {
        const int digits = 1 + static_cast<int>(random() % 16);
        const std::uint64_t j = random() % static_cast<std::uint64_t>(std::pow(10.0, digits));
        const double halfway = (static_cast<double>(j) + 0.5) / 1e6;
        double below = halfway;
        double above = halfway;
        ExpectSameAsPrintf(halfway);
        for (int step = 0; step < 2; ++step)
        {
            below = std::nextafter(below, -HUGE_VAL);
            above = std::nextafter(above, HUGE_VAL);
            ExpectSameAsPrintf(below);
            ExpectSameAsPrintf(-above);
        }
    }
    for (int power = -12; power <= 22; ++power)
    {
        const double carry = std::pow(10.0, power) - 5e-7;
        const double stop = std::nextafter(std::nextafter(carry, HUGE_VAL), HUGE_VAL);
        for (double value = std::nextafter(carry, -HUGE_VAL); value <= stop; value = std::nextafter(value, HUGE_VAL))
        {
            ExpectSameAsPrintf(value);
            ExpectSameAsPrintf(-value);
        }
    }
}

// Powers of ten and of two with their neighbours, and the stretches where the writer changes
// its method: around 2^40, 2^52 (from values with bits below the point to integers), 2^64
// and the smallest normal.
TEST(AppendFixed12_6Test, MatchesPrintfOnPowersAndLimits)
{
    for (const double edge : {0x1p40, 0x1p52, 0x1p53, 0x1p64, 0x1p-1022})
    {
        double value = edge;
        for (int step = 0; step < 1000; ++step)
        {
            value = std::nextafter(value, 0.0);
        }
        for (int step = 0; step < 2000; ++step)
        {
            ExpectSameAsPrintf(value);
            ExpectSameAsPrintf(-value);
            value = std::nextafter(value, HUGE_VAL);
        }
    }
    for (int power = -330; power <= 308; ++power)
    {
        const double value = std::pow(10.0, power);
        ExpectSameAsPrintf(value);
        ExpectSameAsPrintf(-value);
        ExpectSameAsPrintf(std::nextafter(value, 0.0));
        ExpectSameAsPrintf(std::nextafter(value, HUGE_VAL));
    }
    for (int power = -1074; power <= 1023; ++power)
    {
        ExpectSameAsPrintf(std::ldexp(1.0, power));
        ExpectSameAsPrintf(-std::ldexp(1.0, power));
    }
}

// Decimal texts with up to nine decimals, read as a report row would be read, then written.
TEST(AppendFixed12_6Test, MatchesPrintfOnScannedDecimalTexts)
{
    std::mt19937_64 random(314159);
    char text[64];
    for (int i = 0; i < 1000000 && !HasFatalFailure(); ++i)
    {
        const int decimals = static_cast<int>(random() % 10);
        const long long whole = static_cast<long long>(random() % 2000000) - 1000000;
        const long long fraction = static_cast<long long>(random() % 1000000000);
        std::snprintf(text, sizeof text, "%lld.%0*lld", whole, decimals,
                      fraction % static_cast<long long>(std::pow(10.0, decimals)));
        const std::string line = text;
        const char* p = line.data();
        double value = 0.0;
        ASSERT_TRUE(ScanDouble(p, line.data() + line.size(), value)) << text;
        ExpectSameAsPrintf(value);
    }
}

struct IntCase
{
    std::int64_t value;
    const char* text;
};

TEST(AppendIntTest, Table)
{
    const IntCase cases[] = {
        {0, "0"},
        {1, "1"},
        {-5, "-5"},
        {1234567, "1234567"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
    };
    for (const IntCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        std::string out = "FILE: ";
        AppendInt(out, c.value);
        EXPECT_EQ(std::string("FILE: ") + c.text, out);
    }
}

TEST(AppendInt2Test, Table)
{
    const IntCase cases[] = {
        {0, " 0"},
        {5, " 5"},
        {9, " 9"},
        {10, "10"},
        {24, "24"},
        // A minus sign fills the second place; longer numbers take the room they need.
        {-5, "-5"},
        {-10, "-10"},
        {123, "123"},
        {std::numeric_limits<std::int32_t>::max(), "2147483647"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    for (const IntCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        const auto value = static_cast<std::int32_t>(c.value);
        std::string out;
        AppendInt2(out, value);
        EXPECT_EQ(c.text, out);
        char reference[16];
        std::snprintf(reference, sizeof reference, "%2d", value);
        EXPECT_EQ(reference, out);
    }
}

namespace
{

// Sets the decimal-comma locale for one test and restores the previous one afterwards.
class ScopedDecimalCommaLocale
{
public:
    ScopedDecimalCommaLocale() : m_strPrevious(std::setlocale(LC_ALL, nullptr))
    {
        m_bSet = SetDecimalCommaLocale() != nullptr;
    }
    ~ScopedDecimalCommaLocale() { std::setlocale(LC_ALL, m_strPrevious.c_str()); }
    ScopedDecimalCommaLocale(const ScopedDecimalCommaLocale&) = delete;
    ScopedDecimalCommaLocale& operator=(const ScopedDecimalCommaLocale&) = delete;

    bool IsSet() const { return m_bSet; }

private:
    std::string m_strPrevious;
    bool m_bSet = false;
};

// Formats and scans a fixed set of texts and values; the results must not depend on the locale.
std::string FormatAndScanAll()
{
    const char* const texts[] = {"1.5", "-19.9875", "0.05", "1234.5678", "2.5e-3", ".5", "1,5", "-0", "1e400"};
    std::string out;
    for (const char* text : texts)
    {
        const std::string line = text;
        const char* p = line.data();
        double value = 0.0;
        const bool ok = ScanDouble(p, line.data() + line.size(), value);
        out += ok ? "ok " : "no ";
        AppendInt(out, p - line.data());
        out += ' ';
        AppendFixed12_6(out, value);
        out += '|';
    }
    const char* const times[] = {"14", "-3", " 7"};
    for (const char* text : times)
    {
        const std::string line = text;
        const char* p = line.data();
        std::int32_t value = 0;
        ScanInt32(p, line.data() + line.size(), value);
        AppendInt2(out, value);
        out += '|';
    }
    return out;
}

} // namespace

// A decimal-comma locale, as the dialog program gets from the environment, must change nothing.
TEST(NumberLocaleTest, DecimalCommaLocaleChangesNothing)
{
    const std::string inC = FormatAndScanAll();
    EXPECT_EQ("ok 3     1.500000|ok 8   -19.987500|ok 4     0.050000|ok 9  1234.567800|ok 6     0.002500|"
              "ok 2     0.500000|ok 1     1.000000|ok 2    -0.000000|ok 5          inf|14|-3| 7|",
              inC);

    ScopedDecimalCommaLocale german;
    if (!german.IsSet())
    {
        GTEST_SKIP() << "no German locale is installed (scripts/setup-debian.sh generates de_DE.UTF-8)";
    }
    // The locale really uses a decimal comma, so this test can see a locale-dependent call.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ("1,5", probe);

    EXPECT_EQ(inC, FormatAndScanAll());
}
