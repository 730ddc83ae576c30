#include "NumberFormat.h"

#include "PowersOfTen.h"

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstring>

namespace
{

// Pads `text` on the left with blanks to `width` characters and appends it.
void AppendRightAligned(std::string& out, const char* text, std::size_t length, std::size_t width)
{
    if (length < width)
    {
        out.append(width - length, ' ');
    }
    out.append(text, length);
}

// Exact for every double, finite or not, but several times slower than the quick path below.
char* WriteFixedGeneral(char* out, double value)
{
    // to_chars in fixed form with a precision rounds the exact binary value, ties to even, as
    // glibc's printf does; inf and nan come out as "inf", "-inf", "nan", "-nan" as there.
    char buffer[kFixed12_6MaxBytes];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    const auto length = static_cast<std::size_t>(result.ptr - buffer);
    if (length < 12)
    {
        std::memset(out, ' ', 12 - length);
        out += 12 - length;
    }
    std::memcpy(out, buffer, length);
    return out + length;
}

constexpr char kDigitPairs[] = "00010203040506070809"
                               "10111213141516171819"
                               "20212223242526272829"
                               "30313233343536373839"
                               "40414243444546474849"
                               "50515253545556575859"
                               "60616263646566676869"
                               "70717273747576777879"
                               "80818283848586878889"
                               "90919293949596979899";

constexpr std::uint64_t kMillion = 1'000'000;

// Writes the two digits of `pair` (0-99) at `p`.
inline void WritePair(char* p, std::uint64_t pair)
{
    std::memcpy(p, kDigitPairs + 2 * pair, 2);
}

// The number of decimal digits of `value`: 1 to 20.
inline std::size_t DecimalDigits(std::uint64_t value)
{
    // bit_width * 1233 / 4096 is within one below the digit count, and one comparison with a
    // power of ten settles it. The lowest bit does not change the count, and makes 0 count 1.
    const std::uint64_t odd = value | 1;
    const auto guess = static_cast<std::size_t>((std::bit_width(odd) * 1233) >> 12);
    return guess + (odd >= kIntegerPowersOfTen[guess] ? 1 : 0);
}

// Writes "%12.6f" of the value (-)integerPart.fraction, fraction in millionths: blanks in front
// up to twelve characters, the sign, the integer digits, the point and six decimals. The
// length is known before anything is written, so the field goes straight into `out`, which
// has room for kFixed12_6MaxBytes. Always inlined into its two callers: it is most of each.
[[gnu::always_inline]] inline char* WriteFixedParts(char* out, bool negative, std::uint64_t integerPart,
                                                  std::uint32_t fraction)
{
    const std::size_t integerDigits = DecimalDigits(integerPart);
    const std::size_t length = (negative ? 1 : 0) + integerDigits + 7;
    // Twelve blanks always fit; the text overwrites those it does not need.
    std::memset(out, ' ', 12);
    char* p = out + (length < 12 ? 12 - length : 0);
    if (negative)
        *p++ = '-';
    char* digit = p + integerDigits;
    while (integerPart >= 100)
    {
        digit -= 2;
        WritePair(digit, integerPart % 100);
        integerPart /= 100;
    }
    if (integerPart >= 10)
        WritePair(digit - 2, integerPart);
    else
        digit[-1] = static_cast<char>('0' + integerPart);
    p += integerDigits;
    *p++ = '.';
    WritePair(p, fraction / 10000);
    WritePair(p + 2, fraction / 100 % 100);
    WritePair(p + 4, fraction % 100);
    return p + 6;
}

#if defined(__SIZEOF_INT128__)

__extension__ typedef unsigned __int128 Uint128;

// The quick path takes finite values below 2^40 in magnitude: their value times 10^6 is below
// 2^73 and fits, as an exact binary fraction, in 128 bits.
constexpr int kExponentBias = 1023;
constexpr int kQuickExponentLimit = kExponentBias + 40;
constexpr int kMantissaBits = 52;
constexpr std::uint64_t kMantissaMask = (std::uint64_t{1} << kMantissaBits) - 1;
// Writes "%12.6f" of a finite `value` with |value| < 2^40. The value is m * 2^-s exactly; its
// rounded millionths are (m * 10^6) >> s, rounded half to even by the bits shifted out, which
// is what printf does with the exact binary value in the default rounding mode.
char* WriteFixedQuick(char* out, std::uint64_t bits)
{
    const bool negative = (bits >> 63) != 0;
    const int biasedExponent = static_cast<int>((bits >> kMantissaBits) & 0x7ff);
    std::uint64_t mantissa = bits & kMantissaMask;
    int shift = kExponentBias + kMantissaBits - 1; // subnormal: m * 2^-1074
    if (biasedExponent != 0)
    {
        mantissa |= std::uint64_t{1} << kMantissaBits;
        shift = kExponentBias + kMantissaBits - biasedExponent;
    }
    // shift >= 13 here. Beyond 73 the product m * 10^6 < 2^73 gives less than one half: 0.
    std::uint64_t millionths = 0;
    if (shift <= 73)
    {
        const Uint128 scaled = static_cast<Uint128>(mantissa) * kMillion;
        millionths = static_cast<std::uint64_t>(scaled >> shift);
        const Uint128 rest = scaled & ((Uint128{1} << shift) - 1);
        const Uint128 half = Uint128{1} << (shift - 1);
        if (rest > half || (rest == half && (millionths & 1) != 0))
        {
            ++millionths;
        }
    }

    return WriteFixedParts(out, negative, millionths / kMillion,
                           static_cast<std::uint32_t>(millionths % kMillion));
}

#endif

} // namespace

char* WriteFixed12_6(char* out, double value)
{
#if defined(__SIZEOF_INT128__)
    const auto bits = std::bit_cast<std::uint64_t>(value);
    if (static_cast<int>((bits >> kMantissaBits) & 0x7ff) < kQuickExponentLimit)
        return WriteFixedQuick(out, bits);
#endif
    return WriteFixedGeneral(out, value);
}

char* WriteFixed12_6(char* out, const ReportNumber& number)
{
    if (number.bDigitsExact)
        return WriteFixedParts(out, number.bNegative, number.integerPart, number.fraction);
    return WriteFixed12_6(out, number.value);
}

void AppendFixed12_6(std::string& out, double value)
{
    char buffer[kFixed12_6MaxBytes];
    out.append(buffer, WriteFixed12_6(buffer, value));
}

void AppendInt(std::string& out, std::int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendInt2(std::string& out, std::int32_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    AppendRightAligned(out, buffer, static_cast<std::size_t>(result.ptr - buffer), 2);
}
