#pragma once

#include <cstdint>

/// A number read from an axis row, held in the form from which its "%12.6lf" text is written
/// fastest. When the digits of the report fix that text on their own (`bDigitsExact`), no
/// binary floating point is involved: either the number is written from its digits as they
/// stand in the report (`digits` set), or it is its sign and the exact decimal value
/// integerPart + fraction / 10^6. Otherwise `value` is the double that strtod gives for the
/// text. The default is the positive zero an unread number stands for. The members are laid
/// out in 32 bytes, so that a row's numbers are set up with a few wide stores.
struct ReportNumber
{
    std::uint64_t integerPart = 0; ///< the digits before the point, when bDigitsExact
    /// When not null: the report's own integer digits (one to nine, none a leading zero but a
    /// lone "0"), followed by the point and the decimals (at most six). They stay in the
    /// report's line, which must outlive the number until it is written.
    const char* digits = nullptr;
    double value = 0.0;         ///< the number, when not bDigitsExact
    std::uint32_t fraction = 0; ///< the six decimals as millionths, when bDigitsExact
    bool bNegative = false;     ///< the text began with "-", when bDigitsExact
    bool bDigitsExact = true;
    std::uint8_t integerDigits = 0;  ///< how many digits before the point, with `digits`
    std::uint8_t fractionDigits = 0; ///< how many decimals after it, with `digits`
};
