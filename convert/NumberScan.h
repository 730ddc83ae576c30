#pragma once

#include <cstdint>

// Locale-free readers for the numbers in report lines. Each skips leading whitespace (the six
// bytes 0x09-0x0D and 0x20), then reads one number starting at `p`; on success it stores the
// value, moves `p` past the number and returns true. On failure `p` and `value` are unchanged.

/// One "%lf" number: optional sign, digits with optional "." and fraction (at least one digit
/// in all), optional exponent "e"/"E" with optional sign and at least one digit. No inf, nan
/// or hex. Correctly rounded like strtod in the "C" locale.
bool ScanDouble(const char*& p, const char* end, double& value);

/// One "%d" number: optional sign, then at least one decimal digit. A value outside the signed
/// 32-bit range counts as no number.
bool ScanInt32(const char*& p, const char* end, std::int32_t& value);
