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

const char* SkipBlanks(const char* p, const char* end)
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

} // namespace

bool ScanDouble(const char*& p, const char* end, double& value)
{
    const char* q = SkipBlanks(p, end);
    bool negative = false;
    if (q != end && (*q == '+' || *q == '-'))
    {
        negative = *q == '-';
        ++q;
    }
    const char* const magnitudeBegin = q;

    // Integer digits, then an optional point and fraction digits; at least one digit in all.
    // All digits are gathered into `mantissa`; beyond kMaxExactDigits it wraps (unsigned, so
    // well defined) and is not used, since such a number takes the exact slow path below.
    std::uint64_t mantissa = 0;
    const char* const integerBegin = q;
    while (q != end && IsDigit(*q))
    {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*q - '0');
        ++q;
    }
    std::int64_t digitCount = q - integerBegin;
    std::int64_t fractionDigits = 0;
    if (q != end && *q == '.')
    {
        ++q;
        const char* const fractionBegin = q;
        while (q != end && IsDigit(*q))
        {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*q - '0');
            ++q;
        }
        fractionDigits = q - fractionBegin;
        digitCount += fractionDigits;
    }
    if (digitCount == 0)
    {
        return false;
    }
    const char* const mantissaEnd = q;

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
                {
                    exponent = exponent * 10 + (*r - '0');
                }
                ++r;
            }
            if (exponentNegative)
            {
                exponent = -exponent;
            }
            q = r;
        }
    }

    double magnitude = 0.0;
    const std::int64_t scale = exponent - fractionDigits;
    if (digitCount <= kMaxExactDigits && mantissa <= kMaxExactMantissa && scale >= -kMaxExactPower
        && scale <= kMaxExactPower)
    {
        // Both the mantissa and the power of ten are exact doubles, so one multiplication or
        // division rounds correctly, as strtod does.
        const double mantissaValue = static_cast<double>(mantissa);
        magnitude = scale < 0 ? mantissaValue / kPowersOfTen[-scale] : mantissaValue * kPowersOfTen[scale];
    }
    else
    {
        // The grammar above is a subset of what from_chars accepts, so it reads exactly
        // [magnitudeBegin, q).
        const auto [ptr, ec] = std::from_chars(magnitudeBegin, q, magnitude, std::chars_format::general);
        if (ec == std::errc::result_out_of_range)
        {
            // from_chars leaves the value alone here; strtod gives HUGE_VAL on overflow and 0
            // when the value rounds to zero (subnormal results are not out of range).
            magnitude = LeadingDigitPosition(magnitudeBegin, mantissaEnd) + exponent > 0 ? HUGE_VAL : 0.0;
        }
        else if (ec != std::errc{} || ptr != q)
        {
            return false;
        }
    }
    value = negative ? -magnitude : magnitude;
    p = q;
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
