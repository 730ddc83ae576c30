#pragma once

#include <cstdint>

/// A number read from an axis row, held in the form from which its "%12.6lf" text is written
/// fastest. When the digits of the report fix that text on their own (`bDigitsExact`), the
/// number is its sign and the exact decimal value integerPart + fraction / 10^6, and no binary
/// floating point is involved; otherwise `value` is the double that strtod gives for the text.
/// The default is the positive zero an unread number stands for.
struct ReportNumber
{
    std::uint64_t integerPart = 0; ///< the digits before the point, when bDigitsExact
    std::uint32_t fraction = 0;    ///< the six decimals as millionths, when bDigitsExact
    bool bNegative = false;        ///< the text began with "-", when bDigitsExact
    bool bDigitsExact = true;
    double value = 0.0; ///< the number, when not bDigitsExact
};
