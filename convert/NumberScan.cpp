#include "NumberScan.h"

#include <charconv>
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
    // `leadPosition` is the decimal position of the first non-zero digit (0 for the units
    // digit, -1 for tenths ...), needed to tell overflow from underflow.
    std::int64_t digitCount = 0;
    std::int64_t leadPosition = 0;
    bool seenNonZero = false;
    std::int64_t integerDigits = 0;
    while (q != end && IsDigit(*q))
    {
        if (!seenNonZero && *q != '0')
        {
            seenNonZero = true;
            leadPosition = -1;
        }
        if (seenNonZero)
        {
            ++leadPosition;
        }
        ++integerDigits;
        ++q;
    }
    digitCount = integerDigits;
    if (q != end && *q == '.')
    {
        ++q;
        std::int64_t fractionPosition = 0;
        while (q != end && IsDigit(*q))
        {
            --fractionPosition;
            if (!seenNonZero && *q != '0')
            {
                seenNonZero = true;
                leadPosition = fractionPosition;
            }
            ++digitCount;
            ++q;
        }
    }
    if (digitCount == 0)
    {
        return false;
    }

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

    // The grammar above is a subset of what from_chars accepts, so it reads exactly [begin, q).
    double magnitude = 0.0;
    const auto [ptr, ec] = std::from_chars(magnitudeBegin, q, magnitude, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
    {
        // from_chars leaves the value alone here; strtod gives HUGE_VAL on overflow and 0 when
        // the value rounds to zero (subnormal results are not out of range).
        magnitude = leadPosition + exponent > 0 ? HUGE_VAL : 0.0;
    }
    else if (ec != std::errc{} || ptr != q)
    {
        return false;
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
