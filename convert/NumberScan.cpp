#include "convert/NumberScan.h"

#include "convert/PowersOfTen.h"

#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// What one number's text holds, read by ReadNumberText; the readers below turn it into a
// double or into decimal digits.
struct NumberText
{
    const char* magnitudeBegin;  // after the sign
    const char* mantissaEnd;     // after the digits and the point, before any exponent
    const char* end;             // after the whole number
    std::uint64_t integerValue;  // the digits before the point; wrapped when digitCount > 19
    std::uint64_t fractionValue; // the digits after it, as an integer; wrapped likewise
    std::int64_t fractionDigits;
    std::int64_t digitCount; // integer and fraction digits, leading zeros counted
    std::int64_t exponent;   // the exponent as written, capped at +-kExponentCap
    bool negative;
};

// All digits of the text as one integer: the value is Mantissa(text) * 10^Scale(text). Exact
// while digitCount <= kMaxExactDigits, meaningless beyond.
inline std::uint64_t Mantissa(const NumberText& text)
{
    return text.integerValue * kIntegerPowersOfTen[text.fractionDigits <= 19 ? text.fractionDigits : 0] +
           text.fractionValue;
}

inline std::int64_t Scale(const NumberText& text)
{
    return text.exponent - text.fractionDigits;
}

// Where a text ends: at `end`, or (Terminated) at a NUL byte behind it. A NUL matches no part
// of a number, so with a terminated text every comparison with the end can be left out.
struct Bounded
{
    const char* end;
    bool At(const char* q) const { return q == end; }
};
struct Terminated
{
    static bool At(const char*) { return false; }
};

// Reads the run of digits at `q` as one integer into `value` and gives how many there were.
template <typename Limit>
[[gnu::always_inline]] inline std::int64_t GatherDigits(const char*& q, Limit limit, std::uint64_t& value)
{
    const char* const begin = q;
    std::uint64_t v = 0;
    while (!limit.At(q))
    {
        const unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
        if (digit > 9)
            break;
        v = v * 10 + digit;
        ++q;
    }
    value = v;
    return q - begin;
}

// Reads an exponent at `q`, which is taken only when at least one digit follows "e"/"E" and
// its optional sign; moves `q` past it and gives its value, or gives 0 and leaves `q`.
template <typename Limit>
[[gnu::always_inline]] inline std::int64_t ReadExponent(const char*& q, Limit limit)
{
    std::int64_t exponent = 0;
    if (!limit.At(q) && (*q == 'e' || *q == 'E'))
    {
        const char* r = q + 1;
        bool exponentNegative = false;
        if (!limit.At(r) && (*r == '+' || *r == '-'))
        {
            exponentNegative = *r == '-';
            ++r;
        }
        if (!limit.At(r) && IsDigit(*r))
        {
            while (!limit.At(r) && IsDigit(*r))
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
    return exponent;
}

// The value of the `count` decimal digits at `digits`, wrapping past 19 digits as digit by
// digit gathering does (so that such a value, which is not used, is still well defined).
// Eight digits go at a time: all of them are known to be digits, so no byte beyond the run
// is read, and v * 10^8 + (the eight as one number) is v followed by them, modulo 2^64 too.
[[gnu::always_inline]] inline std::uint64_t DigitsValue(const char* digits, std::ptrdiff_t count)
{
    std::uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little)
    {
        for (; count >= 8; count -= 8, digits += 8)
        {
            std::uint64_t eight;
            std::memcpy(&eight, digits, sizeof eight);
            eight -= 0x3030303030303030;       // each byte its digit, the first lowest
            eight = eight * 10 + (eight >> 8); // bytes 0, 2, 4, 6: two-digit numbers
            constexpr std::uint64_t kPairs = 0x000000FF000000FF;
            eight = ((eight & kPairs) * (100 + (std::uint64_t{1'000'000} << 32)) +
                     ((eight >> 16) & kPairs) * (1 + (std::uint64_t{10'000} << 32))) >>
                    32; // the four pairs as one number
            v = v * 100'000'000 + eight;
        }
    }
    for (; count > 0; --count, ++digits)
        v = v * 10 + static_cast<unsigned>(*digits - '0');
    return v;
}

// ReadExponent of a terminated text, one to three digits looked at without a loop; longer
// exponents go on in it.
[[gnu::always_inline]] inline std::int64_t ReadTerminatedExponent(const char*& q)
{
    if ((*q | 0x20) != 'e')
        return 0;
    const char* r = q + 1;
    const bool exponentNegative = *r == '-';
    r += (*r == '-' || *r == '+') ? 1 : 0;
    const unsigned first = static_cast<unsigned char>(r[0]) - unsigned{'0'};
    if (first > 9)
        return 0;
    std::int64_t exponent = first;
    const unsigned second = static_cast<unsigned char>(r[1]) - unsigned{'0'};
    if (second > 9)
        r += 1;
    else
    {
        exponent = exponent * 10 + second;
        const unsigned third = static_cast<unsigned char>(r[2]) - unsigned{'0'};
        if (third > 9)
            r += 2;
        else
        {
            exponent = exponent * 10 + third;
            r += 3;
            while (IsDigit(*r))
            {
                if (exponent < kExponentCap)
                    exponent = exponent * 10 + (*r - '0');
                ++r;
            }
        }
    }
    q = r;
    return exponentNegative ? -exponent : exponent;
}

// The grammar of "%lf" (see ScanDouble); gives false when no number begins at `p`. The
// axis-row reader reads the mantissa inline itself and takes only ReadExponent from here.
template <typename Limit>
[[gnu::always_inline]] inline bool ReadNumberText(const char* p, Limit limit, NumberText& text)
{
    const char* q = p;
    while (!limit.At(q) && IsBlank(*q))
        ++q;
    text.negative = false;
    if (!limit.At(q) && (*q == '+' || *q == '-'))
    {
        text.negative = *q == '-';
        ++q;
    }
    text.magnitudeBegin = q;

    // Integer digits, then an optional point and fraction digits; at least one digit in all.
    // Beyond kMaxExactDigits digits the values wrap (unsigned, so well defined) and are not
    // used, since such a number takes the exact slow path.
    const std::int64_t integerDigits = GatherDigits(q, limit, text.integerValue);
    text.fractionValue = 0;
    text.fractionDigits = 0;
    if (!limit.At(q) && *q == '.')
    {
        ++q;
        text.fractionDigits = GatherDigits(q, limit, text.fractionValue);
    }
    text.digitCount = integerDigits + text.fractionDigits;
    if (text.digitCount == 0)
        return false;
    text.mantissaEnd = q;

    text.exponent = ReadExponent(q, limit);
    text.end = q;
    return true;
}

// The magnitude strtod gives for the text, correctly rounded; false only if the library
// reader disagrees with the grammar, which it accepts a superset of.
inline bool ToMagnitude(const NumberText& text, double& magnitude)
{
    const std::int64_t scale = Scale(text);
    const std::uint64_t mantissa = Mantissa(text);
    if (text.digitCount <= kMaxExactDigits && mantissa <= kMaxExactMantissa && scale >= -kMaxExactPower &&
        scale <= kMaxExactPower)
    {
        // Both the mantissa and the power of ten are exact doubles, so one multiplication or
        // division rounds correctly, as strtod does.
        const double mantissaValue = static_cast<double>(mantissa);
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
// itself. With more decimals, RoundedDigits rounds the digits where they lie clearly off the
// halfway point. The sign is printed for every negative text, also for "-0", since d keeps
// it. Anything else (near a halfway point, larger numbers, more than 19 digits) goes through
// the double.
constexpr std::uint64_t kMillion = 1'000'000;
constexpr std::uint64_t kMillionthsLimit = (std::uint64_t{1} << 33) * kMillion; // 2^33 in millionths
constexpr std::uint64_t kIntegerLimit = std::uint64_t{1} << 53;
constexpr std::uint64_t kIntegerPartLimit = std::uint64_t{1} << 33;
constexpr std::int64_t kMaxScaleToMillionths = 9; // 10^(6 + 9) times a digit is past the limit

// The limits above divided by the powers of ten, worked out once: a division is the slowest
// instruction there is. kIntegerLimits[k] is the largest mantissa that times 10^k stays at most
// 2^53; a mantissa below kMillionthsLimits[k] times 10^k stays below 2^33 in millionths.
template <std::uint64_t kLimit>
constexpr std::array<std::uint64_t, 16> LimitsOverPowersOfTen()
{
    std::array<std::uint64_t, 16> limits{};
    for (std::size_t k = 0; k < limits.size(); ++k)
        limits[k] = kLimit / kIntegerPowersOfTen[k];
    return limits;
}
constexpr std::array<std::uint64_t, 16> kIntegerLimits = LimitsOverPowersOfTen<kIntegerLimit>();
constexpr std::array<std::uint64_t, 16> kMillionthsLimits = LimitsOverPowersOfTen<kMillionthsLimit>();

// The text as an integer v = mantissa * 10^scale of at most 2^53, which is exact as a double.
inline bool IntegerDigits(const NumberText& text, std::uint64_t mantissa, std::int64_t scale, ReportNumber& number)
{
    if (scale < 0 || scale > 15)
        return false;
    if (mantissa > kIntegerLimits[static_cast<std::size_t>(scale)])
        return false;
    const std::uint64_t factor = kIntegerPowersOfTen[scale];
    number.integerPart = mantissa * factor;
    number.fraction = 0;
    number.bNegative = text.negative;
    number.bDigitsExact = true;
    return true;
}

// More than six decimals: v = mantissa * 10^scale with scale < -6 lies between two whole
// millionths, M = mantissa / 10^cut and M + 1 (cut = -scale - 6 digits fall away), with the
// remainder `tail` in units of 10^scale. "%12.6lf" prints d = RN(v) rounded to the nearest
// millionth, and the only boundary that can matter is the halfway point M + 1/2, at `half`
// units (the others lie at least `half` units away, farther than that one). With
// 2^e <= v < 2^(e+1), |d - v| <= 2^(e-53) <= v * 2^-53 = mantissa * 2^-53 units. So when the
// tail lies farther than mantissa * 2^-53 units from the halfway point, which
// |tail - half| > mantissa >> 53 ensures, d lies on the same side of it as v, and the printed
// millionths are M, or M + 1 for a tail above the half. Nearer to it, and at a tie, the double
// decides. `slack` units more may lie between v and the digits (LongDigits' cut-off digits add
// one).
[[gnu::always_inline]] inline bool MillionthsOffHalf(std::uint64_t mantissa, std::int64_t scale, std::uint64_t slack,
                                                     bool negative, ReportNumber& number)
{
    const auto cut = static_cast<std::size_t>(-scale - 6); // 1 to 19
    const std::uint64_t unit = kIntegerPowersOfTen[cut];
    const std::uint64_t whole = mantissa / unit;
    const std::uint64_t tail = mantissa - whole * unit;
    const std::uint64_t half = unit / 2;
    const std::uint64_t distance = tail > half ? tail - half : half - tail;
    if (distance <= (mantissa >> 53) + slack)
        return false;
    const std::uint64_t millionths = whole + (tail > half ? 1 : 0);
    number.integerPart = millionths / kMillion;
    number.fraction = static_cast<std::uint32_t>(millionths % kMillion);
    number.bNegative = negative;
    number.bDigitsExact = true;
    return true;
}

inline bool RoundedDigits(const NumberText& text, std::uint64_t mantissa, std::int64_t scale, ReportNumber& number)
{
    return MillionthsOffHalf(mantissa, scale, 0, text.negative, number);
}

// More than 19 digits: the first 19 as an integer M stand for v = (M + r) * 10^scale, where
// 0 <= r < 1 is what the digits behind add. With more than six decimals in place of M's last
// digit, RoundedDigits' reasoning holds with two changes: the tail lies in [tail, tail + 1)
// units, and |d - v| <= v * 2^-53 < (M + 1) * 2^-53 <= (M >> 53) + 1 units. A tail above the
// halfway point by more than that, or below it by more than that plus the one unit r may
// add, leaves d on v's side, and the printed millionths are M's, or one more above the half.
// Else (near the halfway point, fewer decimals, an exponent far out) the double decides.
// Apart from the common path, and given the parts rather than the text, which then need not be
// kept in memory there.
[[gnu::noinline]] bool LongDigits(const char* magnitudeBegin, std::int64_t integerDigits, std::int64_t exponent,
                                  bool negative, ReportNumber& number)
{
    std::uint64_t mantissa = 0;
    std::int64_t scale = 0;
    if (integerDigits >= kMaxExactDigits)
    {
        mantissa = DigitsValue(magnitudeBegin, kMaxExactDigits);
        scale = exponent + (integerDigits - kMaxExactDigits);
    }
    else
    {
        const std::int64_t fromFraction = kMaxExactDigits - integerDigits;
        mantissa = DigitsValue(magnitudeBegin, integerDigits) * kIntegerPowersOfTen[fromFraction] +
                   DigitsValue(magnitudeBegin + integerDigits + 1, fromFraction);
        scale = exponent - fromFraction;
    }
    if (scale >= -6 || scale < -25)
        return false;
    return MillionthsOffHalf(mantissa, scale, 1, negative, number);
}

inline bool ToDecimalDigits(const NumberText& text, ReportNumber& number)
{
    if (text.digitCount > kMaxExactDigits)
        return false;
    // The common form first: no exponent, at most six decimals. The integer and the fraction
    // digits are the two parts as they stand, the fraction filled up with zeros.
    if (text.exponent == 0 && text.fractionDigits <= 6 && text.integerValue < kIntegerPartLimit)
    {
        number.integerPart = text.integerValue;
        number.fraction = static_cast<std::uint32_t>(text.fractionValue * kIntegerPowersOfTen[6 - text.fractionDigits]);
        number.bNegative = text.negative;
        number.bDigitsExact = true;
        return true;
    }
    const std::uint64_t mantissa = Mantissa(text);
    const std::int64_t scale = Scale(text);
    if (mantissa == 0 || scale < -25)
    {
        // Zero with any exponent; or below 10^19 * 10^-26 = 10^-7, and so is the double nearest
        // to it: far from the half millionth, the field is a zero, with the text's sign.
        number.integerPart = 0;
        number.fraction = 0;
    }
    else if (scale >= -6 && scale <= kMaxScaleToMillionths)
    {
        const std::uint64_t factor = kIntegerPowersOfTen[6 + scale];
        if (mantissa >= kMillionthsLimits[static_cast<std::size_t>(6 + scale)])
            return IntegerDigits(text, mantissa, scale, number);
        const std::uint64_t millionths = mantissa * factor;
        number.integerPart = millionths / kMillion;
        number.fraction = static_cast<std::uint32_t>(millionths % kMillion);
    }
    else if (scale < -6)
        return RoundedDigits(text, mantissa, scale, number);
    else
        return IntegerDigits(text, mantissa, scale, number);
    number.bNegative = text.negative;
    number.bDigitsExact = true;
    return true;
}

} // namespace

bool ScanDouble(const char*& p, const char* end, double& value)
{
    NumberText text;
    if (!ReadNumberText(p, Bounded{end}, text))
        return false;
    double magnitude = 0.0;
    if (!ToMagnitude(text, magnitude))
        return false;
    value = text.negative ? -magnitude : magnitude;
    p = text.end;
    return true;
}

bool ScanReportNumberRest(const char*& p, const char* magnitudeBegin, const char* mantissaEnd,
                          std::ptrdiff_t integerDigits, std::ptrdiff_t fractionDigits, ReportNumber& number)
{
    NumberText text;
    text.magnitudeBegin = magnitudeBegin;
    text.mantissaEnd = mantissaEnd;
    text.integerValue = DigitsValue(magnitudeBegin, integerDigits);
    text.fractionValue = DigitsValue(magnitudeBegin + integerDigits + 1, fractionDigits);
    text.fractionDigits = fractionDigits;
    text.digitCount = integerDigits + fractionDigits;
    // Whitespace is no "-": one before the magnitude, behind `p`, is its sign.
    text.negative = magnitudeBegin != p && magnitudeBegin[-1] == '-';
    const char* q = mantissaEnd;
    text.exponent = ReadTerminatedExponent(q);
    text.end = q;
    if (!ToDecimalDigits(text, number) &&
        !(text.digitCount > kMaxExactDigits &&
          LongDigits(magnitudeBegin, integerDigits, text.exponent, text.negative, number)))
    {
        double magnitude = 0.0;
        if (!ToMagnitude(text, magnitude))
            return false;
        number.bDigitsExact = false;
        number.value = text.negative ? -magnitude : magnitude;
    }
    number.integerDigits = 0;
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
