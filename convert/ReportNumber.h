#pragma once

#include <cstdint>

/// A number read from an axis row, held in the form from which its "%12.6lf" text is written
/// fastest. When the digits of the report fix that text on their own (`bDigitsExact`), no
/// binary floating point is involved: either the number is written from its digits as they
/// stand in the report, kept as bytes (`integerDigits` not 0), or it is its sign and the exact
/// decimal value integerPart + fraction / 10^6. Otherwise `value` is the double that strtod
/// gives for the text. The default is the positive zero an unread number stands for.
struct ReportNumber
{
    std::uint64_t integerPart = 0; ///< the digits before the point, when bDigitsExact
    double value = 0.0;            ///< the number, when not bDigitsExact
    /// With integerDigits: the report's integer digits as bytes, in the order in which they
    /// stand, as a memcpy of the text gives them; the bytes behind the digits are of no account.
    std::uint64_t integerText = 0;
    /// With integerDigits: the six decimals as they are printed, the report's own (at most six)
    /// filled up with '0' bytes, in the same byte order; the two bytes behind are of no account.
    std::uint64_t fractionText = 0;
    std::uint32_t fraction = 0; ///< the six decimals as millionths, when bDigitsExact
    bool bNegative = false;     ///< the text began with "-", when bDigitsExact
    bool bDigitsExact = true;
    /// 1 to 8 when the number is kept as its text: that many integer digits, none a leading
    /// zero but a lone "0", in integerText; 0 otherwise.
    std::uint8_t integerDigits = 0;
};
