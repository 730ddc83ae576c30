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
    /// The tag of a number that a reader fills in before anything reads it: nothing is set,
    /// which spares the row reader three sets of stores per row.
    struct Unset
    {};

    constexpr ReportNumber() noexcept
        : integerPart(0), value(0.0), integerText(0), fractionText(0), fraction(0), bNegative(false),
          bDigitsExact(true), integerDigits(0)
    {}
    constexpr explicit ReportNumber(Unset) noexcept {}

    std::uint64_t integerPart; ///< the digits before the point, when bDigitsExact
    double value;              ///< the number, when not bDigitsExact
    /// With integerDigits: the report's integer digits as bytes, in the order in which they
    /// stand, as a memcpy of the text gives them; the bytes behind the digits are of no account.
    std::uint64_t integerText;
    /// With integerDigits: the six decimals as they are printed, the report's own (at most six)
    /// filled up with '0' bytes, in the same byte order; the two bytes behind are of no account.
    std::uint64_t fractionText;
    std::uint32_t fraction; ///< the six decimals as millionths, when bDigitsExact
    bool bNegative;         ///< the text began with "-", when bDigitsExact
    bool bDigitsExact;
    /// 1 to 8 when the number is kept as its text: that many integer digits, none a leading
    /// zero but a lone "0", in integerText; 0 otherwise.
    std::uint8_t integerDigits;
};
