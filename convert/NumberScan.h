#pragma once

#include "ReportNumber.h"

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
bool ScanReportNumber(const char*& p, ReportNumber& number);

/// One "%d" number: optional sign, then at least one decimal digit, leading zeros allowed. A
/// value outside the signed 32-bit range counts as no number.
bool ScanInt32(const char*& p, const char* end, std::int32_t& value);
