#pragma once

#include <optional>
#include <string_view>

/// Whether a measured value lies outside its tolerance band, the four values as the report
/// prints them: outside when MEAS < NOMINAL - |-TOL| or MEAS > NOMINAL + |+TOL|; a value equal
/// to a limit is inside. Decimal texts are compared exactly, as decimals, so that "1.5500"
/// against 1.5000 + 0.0500 is on the limit and not a rounding away from it. Nothing when one
/// of the texts is no number.
std::optional<bool> IsOutOfTolerance(std::string_view nominal, std::string_view plusTolerance,
                                     std::string_view minusTolerance, std::string_view measured);
