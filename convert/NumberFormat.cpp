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
