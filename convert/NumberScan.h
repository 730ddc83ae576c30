#pragma once

#include "convert/ReportNumber.h"

#include <cstddef>
#include <cstdint>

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
/// double ScanDouble gives. The text at `p` must end in a NUL byte (as a
/// std::string's does): the reader stops at it without comparing with an end, and never reads
/// beyond it. On failure `p` and `number` are unchanged.
/// Inline: it runs for every number of every axis row. The mantissa is read here, and the
/// commonest number, one to nine integer digits and at most six decimals without an exponent,
/// is finished here too, kept as its digits in the text (which must stay until the number is
/// written); every other goes on in ScanReportNumberRest.
inline bool ScanReportNumber(const char*& p, ReportNumber& number);

/// The mantissa of a number as ScanReportNumber reads it: sign, integer digits, point and
/// fraction digits.
struct ReportMantissa
{
    const char* magnitudeBegin; ///< after the sign
    const char* end;            ///< after the digits and the point
    std::ptrdiff_t integerDigits;
    std::ptrdiff_t fractionDigits;
    bool negative;
};

/// The rest of ScanReportNumber for a mantissa of at least one digit: the exponent, then the
/// decimal digits or the double.
bool ScanReportNumberRest(const char*& p, const ReportMantissa& mantissa, ReportNumber& number);

namespace NumberScanDetail
{
// Moves `q` past the run of decimal digits there; the text ends in a NUL, which is no digit.
// Only counted here: the commonest numbers are written from their digits, and the others
// take their values in ScanReportNumberRest.
[[gnu::always_inline]] inline void SkipTerminatedDigits(const char*& q)
{
    while (static_cast<unsigned>(static_cast<unsigned char>(*q) - unsigned{'0'}) <= 9)
        ++q;
}
} // namespace NumberScanDetail

inline bool ScanReportNumber(const char*& p, ReportNumber& number)
{
    using NumberScanDetail::SkipTerminatedDigits;
    // The parts stay in plain locals, so that they live in registers; only the rarer numbers
    // that go on in ScanReportNumberRest are gathered into its argument.
    const char* q = p;
    while (*q == ' ' || (*q >= '\t' && *q <= '\r'))
        ++q;
    // Without a branch: signs come and go from one number to the next.
    const bool negative = *q == '-';
    q += ((*q == '-') | (*q == '+')) ? 1 : 0;
    const char* const magnitudeBegin = q;
    SkipTerminatedDigits(q);
    const std::ptrdiff_t integerDigits = q - magnitudeBegin;
    std::ptrdiff_t fractionDigits = 0;
    if (*q == '.')
    {
        const char* const fractionBegin = ++q;
        SkipTerminatedDigits(q);
        fractionDigits = q - fractionBegin;
    }
    if (integerDigits + fractionDigits == 0)
        return false;

    // One to nine integer digits without a leading zero (a lone "0" is fine) and at most six
    // decimals, without an exponent: the printed field is these very digits, the decimals
    // filled up with zeros, as long as the value is written from them.
    // The tests are combined without branches: the digit counts vary from number to number.
    const bool bPlain = (static_cast<std::size_t>(integerDigits - 1) < 9) & (fractionDigits <= 6) &
                        ((*q | 0x20) != 'e') & ((integerDigits == 1) | (*magnitudeBegin != '0'));
    if (!bPlain) [[unlikely]]
        return ScanReportNumberRest(p, ReportMantissa{magnitudeBegin, q, integerDigits, fractionDigits, negative},
                                    number);
    number.digits = magnitudeBegin;
    number.integerDigits = static_cast<std::uint8_t>(integerDigits);
    number.fractionDigits = static_cast<std::uint8_t>(fractionDigits);
    number.bNegative = negative;
    number.bDigitsExact = true;
    p = q;
    return true;
}

/// One "%d" number: optional sign, then at least one decimal digit, leading zeros allowed. A
/// value outside the signed 32-bit range counts as no number.
bool ScanInt32(const char*& p, const char* end, std::int32_t& value);
