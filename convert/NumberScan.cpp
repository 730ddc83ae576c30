#include "NumberScan.h"

#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <system_error>

namespace
{

constexpr bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline const char* SkipBlanks(const char* p, const char* end)
{
    while (p != end && IsBlank(*p))
    {
        ++p;
    }
    return p;
}

// Exponents are summed with this cap so that no exponent text, however long, overflows; any
// number with a decimal exponent beyond it is far outside the double range either way.
constexpr std::int64_t kExponentCap = 1'000'000'000'000;

// Quick path: a mantissa of at most 19 digits (so that gathering them cannot wrap) that is at
// most 2^53, scaled by 10^-22 to 10^22.
// This needs double arithmetic in double precision, without wider intermediates.
static_assert(FLT_EVAL_METHOD == 0, "the quick path relies on double operations rounding to double");
constexpr std::int64_t kMaxExactDigits = 19;
constexpr std::uint64_t kMaxExactMantissa = std::uint64_t{1} << 53;
constexpr std::int64_t kMaxExactPower = 22;
constexpr double kPowersOfTen[kMaxExactPower + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Decimal position of the first non-zero digit of a mantissa text such as "0012.50" (0 for
// the units digit, 1 for tens, -1 for tenths ...); 0 when all digits are zero. Tells overflow
// from underflow once the exponent is added.
std::int64_t LeadingDigitPosition(const char* begin, const char* end)
{
    const char* point = begin;
    while (point != end && *point != '.')
    {
        ++point;
    }
    const char* digit = begin;
    while (digit != end && (*digit == '0' || *digit == '.'))
    {
        ++digit;
    }
    if (digit == end)
    {
        return 0;
    }
    return digit < point ? point - digit - 1 : point - digit;
}

// What one number's text holds, read by ReadNumberText; the two readers below turn it into a
// double or into decimal digits.
struct NumberText
{
    const char* magnitudeBegin; // after the sign
    const char* mantissaEnd;    // after the digits and the point, before any exponent
    const char* end;            // after the whole number
    std::uint64_t mantissa;     // all digits as one integer; wrapped when digitCount > 19
    std::int64_t digitCount;    // integer and fraction digits, leading zeros counted
    std::int64_t exponent;      // the exponent as written, capped at +-kExponentCap
    std::int64_t scale;         // the value is mantissa * 10^scale
    bool negative;
};

// Adds the run of digits at `q` to `mantissa`; gives how many there were. A plain loop: report
// numbers have a few digits on each side of the point, too few for eight-byte steps to pay.
inline std::int64_t GatherDigits(const char*& q, const char* end, std::uint64_t& mantissa)
{
    const char* const begin = q;
    std::uint64_t m = mantissa;
    while (q != end)
    {
        const unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
        if (digit > 9)
            break;
        m = m * 10 + digit;
        ++q;
    }
    mantissa = m;
    return q - begin;
}

// The grammar of "%lf" (see ScanDouble); gives false when no number begins at `p`. Always
// inlined: it runs for every number of every axis row, and a call costs a good part of it.
[[gnu::always_inline]] inline bool ReadNumberText(const char* p, const char* end, NumberText& text)
{
    const char* q = SkipBlanks(p, end);
    text.negative = false;
    if (q != end && (*q == '+' || *q == '-'))
    {
        text.negative = *q == '-';
        ++q;
    }
    text.magnitudeBegin = q;

    // Integer digits, then an optional point and fraction digits; at least one digit in all.
    // All digits are gathered into the mantissa; beyond kMaxExactDigits it wraps (unsigned, so
    // well defined) and is not used, since such a number takes the exact slow path.
    std::uint64_t mantissa = 0;
    std::int64_t digitCount = GatherDigits(q, end, mantissa);
    std::int64_t fractionDigits = 0;
    if (q != end && *q == '.')
    {
        ++q;
        fractionDigits = GatherDigits(q, end, mantissa);
        digitCount += fractionDigits;
    }
    if (digitCount == 0)
        return false;
    text.mantissaEnd = q;

    // Exponent: taken only when at least one digit follows "e"/"E" and its optional sign.
    std::int64_t exponent = 0;
    if (q != end && (*q == 'e' || *q == 'E'))
    {
        const char* r = q + 1;
        bool exponentNegative = false;
        if (r != end && (*r == '+' || *r == '-'))
        {
            exponentNegative = *r == '-';
            ++r;
        }
        if (r != end && IsDigit(*r))
        {
            while (r != end && IsDigit(*r))
            {
                if (exponent < kExponentCap)
                    exponent = exponent * 10 + (*r - '0');
                ++r;
            }
            if (exponentNegative)
                exponent = -exponent;
            q = r;
        }
    }
    text.end = q;
    text.mantissa = mantissa;
    text.digitCount = digitCount;
    text.exponent = exponent;
    text.scale = exponent - fractionDigits;
    return true;
}

// The magnitude strtod gives for the text, correctly rounded; false only if the library
// reader disagrees with the grammar, which it accepts a superset of.
inline bool ToMagnitude(const NumberText& text, double& magnitude)
{
    const std::int64_t scale = text.scale;
    if (text.digitCount <= kMaxExactDigits && text.mantissa <= kMaxExactMantissa
        && scale >= -kMaxExactPower && scale <= kMaxExactPower)
    {
        // Both the mantissa and the power of ten are exact doubles, so one multiplication or
        // division rounds correctly, as strtod does.
        const double mantissaValue = static_cast<double>(text.mantissa);
        magnitude = scale < 0 ? mantissaValue / kPowersOfTen[-scale] : mantissaValue * kPowersOfTen[scale];
        return true;
    }
    // The grammar is a subset of what from_chars accepts, so it reads exactly
    // [magnitudeBegin, end).
    const auto [ptr, ec] = std::from_chars(text.magnitudeBegin, text.end, magnitude, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
    {
        // from_chars leaves the value alone here; strtod gives HUGE_VAL on overflow and 0
        // when the value rounds to zero (subnormal results are not out of range).
        magnitude = LeadingDigitPosition(text.magnitudeBegin, text.mantissaEnd) + text.exponent > 0 ? HUGE_VAL : 0.0;
        return true;
    }
    return ec == std::errc{} && ptr == text.end;
}

// The decimal shortcut. The text stands for the exact decimal v = mantissa * 10^scale, and
// strtod gives the double d nearest to v; "%12.6lf" prints d rounded to six decimals. When v
// is a whole number of millionths M / 10^6 and |v| < 2^33, the doubles near v lie at most
// 2^-20 apart, so |d - v| <= 2^-21 < 0.5 * 10^-6: d rounds back to M exactly, never to a
// tie, and the printed digits are those of M. When v is an integer of at most 2^53, d is v
// itself. The sign is printed for every negative text, also for "-0", since d keeps it.
// Anything else (more than six decimals, larger numbers, more than 19 digits) goes through
// the double.
constexpr std::uint64_t kMillion = 1'000'000;
constexpr std::uint64_t kMillionthsLimit = (std::uint64_t{1} << 33) * kMillion; // 2^33 in millionths
constexpr std::uint64_t kIntegerLimit = std::uint64_t{1} << 53;
constexpr std::int64_t kMaxScaleToMillionths = 9; // 10^(6 + 9) times a digit is past the limit
constexpr std::uint64_t kPowersOfTenInt[16] = {1,
                                               10,
                                               100,
                                               1'000,
                                               10'000,
                                               100'000,
                                               1'000'000,
                                               10'000'000,
                                               100'000'000,
                                               1'000'000'000,
                                               10'000'000'000,
                                               100'000'000'000,
                                               1'000'000'000'000,
                                               10'000'000'000'000,
                                               100'000'000'000'000,
                                               1'000'000'000'000'000};

// The text as an integer v = mantissa * 10^scale of at most 2^53, which is exact as a double.
inline bool IntegerDigits(const NumberText& text, ReportNumber& number)
{
    if (text.scale < 0 || text.scale > 15)
        return false;
    const std::uint64_t factor = kPowersOfTenInt[text.scale];
    if (text.mantissa > kIntegerLimit / factor)
        return false;
    number.integerPart = text.mantissa * factor;
    number.fraction = 0;
    number.bNegative = text.negative;
    number.bDigitsExact = true;
    return true;
}

inline bool ToDecimalDigits(const NumberText& text, ReportNumber& number)
{
    if (text.digitCount > kMaxExactDigits)
        return false;
    const std::uint64_t mantissa = text.mantissa;
    const std::int64_t scale = text.scale;
    if (mantissa == 0)
    {
        // Zero with any exponent.
        number.integerPart = 0;
        number.fraction = 0;
    }
    else if (scale >= -6 && scale <= kMaxScaleToMillionths)
    {
        const std::uint64_t factor = kPowersOfTenInt[6 + scale];
        if (mantissa >= kMillionthsLimit / factor)
            return IntegerDigits(text, number);
        const std::uint64_t millionths = mantissa * factor;
        number.integerPart = millionths / kMillion;
        number.fraction = static_cast<std::uint32_t>(millionths % kMillion);
    }
    else
        return IntegerDigits(text, number);
    number.bNegative = text.negative;
    number.bDigitsExact = true;
    return true;
}

} // namespace

bool ScanDouble(const char*& p, const char* end, double& value)
{
    NumberText text;
    if (!ReadNumberText(p, end, text))
        return false;
    double magnitude = 0.0;
    if (!ToMagnitude(text, magnitude))
        return false;
    value = text.negative ? -magnitude : magnitude;
    p = text.end;
    return true;
}

bool ScanReportNumber(const char*& p, const char* end, ReportNumber& number)
{
    NumberText text;
    if (!ReadNumberText(p, end, text))
        return false;
    if (!ToDecimalDigits(text, number))
    {
        double magnitude = 0.0;
        if (!ToMagnitude(text, magnitude))
            return false;
        number.bDigitsExact = false;
        number.value = text.negative ? -magnitude : magnitude;
    }
    p = text.end;
    return true;
}

bool ScanInt32(const char*& p, const char* end, std::int32_t& value)
{
    const char* q = SkipBlanks(p, end);
    bool negative = false;
    if (q != end && (*q == '+' || *q == '-'))
    {
        negative = *q == '-';
        ++q;
    }
    if (q == end || !IsDigit(*q))
    {
        return false;
    }
    // Accumulate the magnitude; once it passes 2^31 the number is out of range, but its
    // remaining digits are still walked so that nothing overflows.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    while (q != end && IsDigit(*q))
    {
        if (magnitude <= kLimit)
        {
            magnitude = magnitude * 10 + (*q - '0');
        }
        ++q;
    }
    if (magnitude > (negative ? kLimit : kLimit - 1))
    {
        return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    p = q;
    return true;
}
