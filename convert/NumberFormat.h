#pragma once

#include "convert/FixedDigits.h"
#include "convert/ReportNumber.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Locale-free writers that give exactly what C's printf gives in the "C" locale. Each appends to
// `out` and allocates nothing beyond what the append itself needs.

/// Appends `value` as "%12.6lf" writes it: the exact binary value rounded to six decimals, an
/// exact tie to the even digit (0.0078125 gives "0.007812"); "-" for every value with the sign
/// bit, so -0.0 and -1e-9 give "-0.000000"; blanks in front up to twelve characters, wider
/// when needed (1e300 prints all its 301 integer digits); "inf", "-inf", "nan", "-nan".
void AppendFixed12_6(std::string& out, double value);

/// The most bytes "%12.6lf" writes: sign, the 309 integer digits of the largest double, point
/// and six decimals.
inline constexpr std::size_t kFixed12_6MaxBytes = 328;

/// Writes `value` as AppendFixed12_6 does at `out`, which has room for kFixed12_6MaxBytes;
/// gives the end of what was written.
char* WriteFixed12_6(char* out, double value);

/// Writes the number as WriteFixed12_6 writes the double strtod gives for its text. Inline:
/// it runs for every number of every record, and most are written from their digits.
[[gnu::always_inline]] inline char* WriteFixed12_6(char* out, const ReportNumber& number)
{
    if (number.integerDigits != 0)
        return FixedDigits::WriteFixedWords(out, number.bNegative, number.integerText, number.integerDigits,
                                            number.fractionText);
    if (number.bDigitsExact)
        return FixedDigits::WriteFixedParts(out, number.bNegative, number.integerPart, number.fraction);
    return WriteFixed12_6(out, number.value);
}

/// Appends `value` as "%d" writes it.
void AppendInt(std::string& out, std::int64_t value);

/// Appends `value` as "%2d" writes it: right-aligned in at least two characters, blanks in front.
void AppendInt2(std::string& out, std::int32_t value);
