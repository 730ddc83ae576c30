#pragma once

#include "convert/ReportNumber.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Locale-free readers for the numbers in report lines. Each skips leading whitespace (the six
// bytes 0x09-0x0D and 0x20), then reads one number starting at `p`; on success it stores the
// value, moves `p` past the number and returns true. On failure `p` and `value` are unchanged.
// Neither reads at or beyond `end`, and neither allocates.

/// One "%lf" number: optional sign, digits with optional "." and fraction (at least one digit
/// in all: ".5" and "5." are numbers, "." is not), optional exponent "e"/"E" with optional sign
/// and at least one digit ("1e+x" reads 1 and stops at the "e"). No inf, nan or hex ("0x10"
/// reads 0 and stops at the "x"). Correctly rounded like strtod in the "C" locale, for digit
/// strings of any length: "-0" gives -0.0, overflow gives +-HUGE_VAL, underflow +-0.0 or the
/// subnormal value.
bool ScanDouble(const char*& p, const char* end, double& value);

/// One number exactly as ScanDouble reads it (the same text, the same place to stop), kept for
/// "%12.6lf" output: as its decimal digits when they fix the printed text (at most six
/// decimals once the exponent is applied and a magnitude below 2^33; an integer of at most
/// 2^53; or more decimals that lie clearly off the halfway point of the sixth), else as the
/// double ScanDouble gives. The text at `p` must end in a NUL byte (as a std::string's does):
/// the reader stops at it without comparing with an end. It reads no byte beyond the NUL, but
/// for those before `readable`: where the text lets it, it takes eight bytes at a time, and
/// `readable` says how far it may (p or less for a byte at a time). On failure `p` and
/// `number` are unchanged.
/// Inline: it runs for every number of every axis row. The mantissa is read here, and the
/// commonest number, up to eight integer digits and at most six decimals without an exponent,
/// is finished here too, kept as the bytes of its digits; every other goes on in
/// ScanReportNumberRest.
inline bool ScanReportNumber(const char*& p, const char* readable, ReportNumber& number);
/// ScanReportNumber, a byte at a time.
inline bool ScanReportNumber(const char*& p, ReportNumber& number);

/// The rest of ScanReportNumber for a mantissa of at least one digit, read from `p`: its
/// magnitude, behind the sign, runs from `magnitudeBegin` to `mantissaEnd`, integer digits,
/// point and fraction digits. Then come the exponent, and the decimal digits or the double.
/// The parts go in registers: the sign is the byte before the magnitude, when that lies
/// behind `p`.
bool ScanReportNumberRest(const char*& p, const char* magnitudeBegin, const char* mantissaEnd,
                          std::ptrdiff_t integerDigits, std::ptrdiff_t fractionDigits, ReportNumber& number);

namespace NumberScanDetail
{
// Moves `q` past the run of decimal digits there; the text ends in a NUL, which is no digit.
[[gnu::always_inline]] inline void SkipTerminatedDigits(const char*& q)
{
    while (static_cast<unsigned>(static_cast<unsigned char>(*q) - unsigned{'0'}) <= 9)
        ++q;
}

// The top bit (0x80) of the lowest byte of `word` (the first in the text) that is no decimal
// digit is set, and no bit below it. Byte by byte, b - '0' has the top bit set for b below '0'
// and for b from 0xB0 on, b + 0x46 for b from '9' + 1 up to 0xB9; for a digit neither has,
// and neither borrows from or carries into the byte above. So the bytes below the first
// non-digit, all digits, leave it alone; what happens above it does not matter.
[[gnu::always_inline]] inline std::uint64_t FirstNonDigitBit(std::uint64_t word)
{
    const std::uint64_t below = word - 0x3030303030303030;
    const std::uint64_t above = word + 0x4646464646464646;
    return (below | above) & 0x8080808080808080;
}

// Gives the end of the run of decimal digits at `q`, eight bytes at a time while the bytes
// before `readable` allow it, then one at a time up to the NUL at the latest.
[[gnu::always_inline]] inline const char* SkipDigits(const char* q, const char* readable)
{
    if constexpr (std::endian::native == std::endian::little)
    {
        while (readable - q >= 8)
        {
            std::uint64_t word;
            std::memcpy(&word, q, sizeof word);
            if (const std::uint64_t bits = FirstNonDigitBit(word); bits != 0)
                return q + (std::countr_zero(bits) >> 3);
            q += 8;
        }
    }
    SkipTerminatedDigits(q);
    return q;
}

// Reads the digits and the point of a mantissa from the sixteen bytes at `q` at once: gives
// false when it does not end within them, else the counts of integer and fraction digits and
// the mantissa's size. Only where the machine compares sixteen bytes at once.
[[gnu::always_inline]] inline bool ReadShortMantissa(const char* q, std::ptrdiff_t& integerDigits,
                                                     std::ptrdiff_t& fractionDigits, std::ptrdiff_t& size)
{
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    const __m128i offsets = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(offsets, _mm_set1_epi8(9)), offsets);
    // A bit for each byte that is no digit, and for every place from the sixteenth on.
    const std::uint64_t stops = ~static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(digits)));
    const auto points = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.'))));
    // Neither count of trailing zeros is taken of a zero: stops has its top 48 bits set.
    const auto integers = static_cast<unsigned>(__builtin_ctzll(stops)); // 0 to 16
    // Without a branch: numbers with and without a point come and go.
    const unsigned point = (points >> integers) & 1;
    const unsigned fractions = static_cast<unsigned>(__builtin_ctzll(stops >> (integers + 1))) & (0 - point);
    const unsigned total = integers + point + fractions;
    integerDigits = integers;
    fractionDigits = fractions;
    size = total;
    return total < 16;
#else
    static_cast<void>(q);
    static_cast<void>(integerDigits);
    static_cast<void>(fractionDigits);
    static_cast<void>(size);
    return false;
#endif
}

// A "0" as the first byte of a word.
inline constexpr std::uint64_t kZeroText = std::bit_cast<std::uint64_t>(std::array<char, 8>{'0'});

// The mask of the first `count` bytes (0 to 7) of a word loaded from text.
constexpr std::uint64_t LeadingBytesMask(std::ptrdiff_t count)
{
    const auto bits = static_cast<unsigned>(count) * 8;
    if constexpr (std::endian::native == std::endian::little)
        return (std::uint64_t{1} << bits) - 1;
    else
        return ~(~std::uint64_t{0} >> bits);
}

// For 0 to 6 decimals: the mask of their bytes in a word, and the '0' bytes that fill them up.
template <bool bFill>
constexpr std::array<std::uint64_t, 7> DecimalsMasks()
{
    std::array<std::uint64_t, 7> masks{};
    for (std::size_t count = 0; count < masks.size(); ++count)
    {
        const std::uint64_t kept = LeadingBytesMask(static_cast<std::ptrdiff_t>(count));
        masks[count] = bFill ? 0x3030303030303030 & ~kept : kept;
    }
    return masks;
}
inline constexpr std::array<std::uint64_t, 7> kDecimalsKept = DecimalsMasks<false>();
inline constexpr std::array<std::uint64_t, 7> kDecimalsFilled = DecimalsMasks<true>();

// The first eight bytes at `text` as a word, those behind the first `count` of no account.
// Only bytes before the NUL behind the text are read.
inline std::uint64_t WordOfBytes(const char* text, std::ptrdiff_t count)
{
    char bytes[8] = {};
    for (std::ptrdiff_t i = 0; i < count; ++i)
        bytes[i] = text[i];
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}
// Keeps a number of `integerDigits` digits at `magnitudeBegin` (0 to 8), then a point and
// `fractionDigits` decimals (0 to 6), as the bytes of its digits. These and the point lie
// within seventeen bytes; past `readable` they are gathered a byte at a time.
[[gnu::always_inline]] inline void KeepDigitText(ReportNumber& number, bool negative, const char* magnitudeBegin,
                                                 std::ptrdiff_t integerDigits, std::ptrdiff_t fractionDigits,
                                                 const char* readable)
{
    const char* const fractionBegin = magnitudeBegin + integerDigits + 1;
    std::uint64_t integerText;
    std::uint64_t fractionText;
    if (readable - magnitudeBegin >= 17) [[likely]]
    {
        std::memcpy(&integerText, magnitudeBegin, sizeof integerText);
        std::memcpy(&fractionText, fractionBegin, sizeof fractionText);
    }
    else
    {
        integerText = WordOfBytes(magnitudeBegin, integerDigits);
        fractionText = WordOfBytes(fractionBegin, fractionDigits);
    }
    number.integerText = integerText;
    const auto decimals = static_cast<std::size_t>(fractionDigits);
    number.fractionText = (fractionText & kDecimalsKept[decimals]) | kDecimalsFilled[decimals];
    number.integerDigits = static_cast<std::uint8_t>(integerDigits);
    number.bNegative = negative;
    number.bDigitsExact = true;
}
} // namespace NumberScanDetail

[[gnu::always_inline]] inline bool ScanReportNumber(const char*& p, const char* readable, ReportNumber& number)
{
    using NumberScanDetail::SkipDigits;
    // The parts stay in plain locals, so that they live in registers; only the rarer numbers
    // that go on in ScanReportNumberRest are gathered into its argument.
    const char* q = p;
    while (*q == ' ' || (*q >= '\t' && *q <= '\r'))
        ++q;
    // Without a branch: signs come and go from one number to the next.
    const bool negative = *q == '-';
    q += ((*q == '-') | (*q == '+')) ? 1 : 0;
    const char* const magnitudeBegin = q;
    std::ptrdiff_t integerDigits = 0;
    std::ptrdiff_t fractionDigits = 0;
    std::ptrdiff_t size = 0;
    // Mostly the mantissa is read in one go, well before the row's end (which leaves room to
    // read the digits as words below); else a word or a byte at a time.
    if (readable - q >= 24 && NumberScanDetail::ReadShortMantissa(q, integerDigits, fractionDigits, size)) [[likely]]
        q += size;
    else
    {
        q = SkipDigits(q, readable);
        integerDigits = q - magnitudeBegin;
        if (*q == '.')
        {
            const char* const fractionBegin = ++q;
            q = SkipDigits(q, readable);
            fractionDigits = q - fractionBegin;
        }
    }
    if (integerDigits + fractionDigits == 0)
        return false;

    // One to eight integer digits without a leading zero (a lone "0" is fine) and at most six
    // decimals, without an exponent: the printed field is these very digits, the decimals
    // filled up with zeros, as long as the value is written from them.
    // The tests are combined without branches: the digit counts vary from number to number.
    const bool bPlain = (static_cast<std::size_t>(integerDigits - 1) < 8) & (fractionDigits <= 6) &
                        ((*q | 0x20) != 'e') & ((integerDigits == 1) | (*magnitudeBegin != '0'));
    if (!bPlain) [[unlikely]]
    {
        // No integer digit at all (".5"): the same, with a "0" in front.
        if (integerDigits != 0 || fractionDigits > 6 || (*q | 0x20) == 'e')
            return ScanReportNumberRest(p, magnitudeBegin, q, integerDigits, fractionDigits, number);
        NumberScanDetail::KeepDigitText(number, negative, magnitudeBegin, 0, fractionDigits, readable);
        number.integerText = NumberScanDetail::kZeroText;
        number.integerDigits = 1;
        p = q;
        return true;
    }
    NumberScanDetail::KeepDigitText(number, negative, magnitudeBegin, integerDigits, fractionDigits, readable);
    p = q;
    return true;
}

inline bool ScanReportNumber(const char*& p, ReportNumber& number)
{
    return ScanReportNumber(p, p, number);
}

/// One "%d" number: optional sign, then at least one decimal digit, leading zeros allowed. A
/// value outside the signed 32-bit range counts as no number.
bool ScanInt32(const char*& p, const char* end, std::int32_t& value);
