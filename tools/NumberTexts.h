#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Random number texts in every form a report row can hold, for the tests and the long check of
// the number path; what the C library makes of them, the reference they compare with; and what
// the engine's number path makes of them.

/// Replaces `out` with a random number text: plain decimals with 0 to 9 decimals, leading
/// zeros, 1 to 22 digits, exponent forms ("9.41214378E+09", "1.e2", "-6.7e+11"), values close
/// to the magnitude limits 2^33 and 2^53 and to halfway digits such as "2.5000005", values of
/// 15 to 20 digits just off the halfway point of the sixth decimal ("0.50000049999999994"),
/// signs, and now and then a text that is no number or ends early ("1e+", ".", "-x"). `state` is the
/// generator's state; the same state gives the same text.
void RandomNumberText(std::uint64_t& state, std::string& out);

/// What "%lf" followed by "%12.6lf" give for `text` (NUL-terminated) in the "C" locale: the
/// number of bytes strtod takes (0 when no number begins) and, when it takes some, the printed
/// field of the double it gives.
struct PrintfReading
{
    std::size_t used = 0;
    std::string field;
};
PrintfReading ReadWithPrintf(const char* text);

/// What the engine's axis-row number path makes of `text` (NUL-terminated): the number of bytes
/// ScanReportNumber takes (0 when no number begins) and, when it takes some, the field
/// WriteFixed12_6 writes for it, and whether it took the decimal shortcut. The text is read both
/// a byte at a time and eight at a time; where the two disagree, the field tells both.
struct EngineReading
{
    std::size_t used = 0;
    std::string field;
    bool bDigitsExact = false;
};
EngineReading ReadWithEngine(const char* text);
