#include "convert/NumberFormat.h"

#include "convert/FixedDigits.h"
#include "convert/PowersOfTen.h"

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

constexpr std::uint64_t kMillion = 1'000'000;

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

    return FixedDigits::WriteFixedParts(out, negative, millionths / kMillion,
                                        static_cast<std::uint32_t>(millionths % kMillion));
}

#endif

// The large path takes finite values from 2^40 up to below 2^64 in magnitude: the integer part
// fits a word, and the at most twelve bits below the point times 10^6 fit one too.
constexpr int kLargeExponentBias = 1023;
constexpr int kLargeMantissaBits = 52;
constexpr int kLargeExponentBegin = kLargeExponentBias + 40;
constexpr int kLargeExponentLimit = kLargeExponentBias + 64;
// Writes "%12.6f" of `value` with 2^40 <= |value| < 2^64. The value is m * 2^(e - 52): from
// 2^52 on an integer, whose field is its digits and six zeros; below, its integer part is
// m >> (52 - e), and the bits shifted out give the millionths, rounded half to even as printf
// rounds the exact binary value (the integer part times 10^6 is even, so the millionths'
// parity is the fraction's).
char* WriteFixedLarge(char* out, std::uint64_t bits, int biasedExponent)
{
    const bool negative = (bits >> 63) != 0;
    const std::uint64_t mantissa =
        (bits & ((std::uint64_t{1} << kLargeMantissaBits) - 1)) | (std::uint64_t{1} << kLargeMantissaBits);
    const int exponent = biasedExponent - kLargeExponentBias; // 40 to 63
    if (exponent >= kLargeMantissaBits)
        return FixedDigits::WriteFixedParts(out, negative, mantissa << (exponent - kLargeMantissaBits), 0);
    const int shift = kLargeMantissaBits - exponent; // 1 to 12
    const std::uint64_t belowPoint = (std::uint64_t{1} << shift) - 1;
    std::uint64_t integerPart = mantissa >> shift;
    const std::uint64_t scaled = (mantissa & belowPoint) * kMillion; // below 2^32
    std::uint64_t fraction = scaled >> shift;
    const std::uint64_t rest = scaled & belowPoint;
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (fraction & 1) != 0))
        ++fraction;
    if (fraction == kMillion)
    {
        ++integerPart;
        fraction = 0;
    }
    return FixedDigits::WriteFixedParts(out, negative, integerPart, static_cast<std::uint32_t>(fraction));
}

} // namespace

char* WriteFixed12_6(char* out, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biasedExponent = static_cast<int>((bits >> 52) & 0x7ff);
#if defined(__SIZEOF_INT128__)
    if (biasedExponent < kQuickExponentLimit)
        return WriteFixedQuick(out, bits);
#endif
    if (biasedExponent >= kLargeExponentBegin && biasedExponent < kLargeExponentLimit)
        return WriteFixedLarge(out, bits, biasedExponent);
    return WriteFixedGeneral(out, value);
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
