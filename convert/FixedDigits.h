#pragma once

#include "convert/PowersOfTen.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The digits of a "%12.6f" field from a number's integer part and its millionths, written
// straight into the output. Inline: every number of every record goes through them.
namespace FixedDigits
{

inline constexpr char kDigitPairs[] = "00010203040506070809"
                                      "10111213141516171819"
                                      "20212223242526272829"
                                      "30313233343536373839"
                                      "40414243444546474849"
                                      "50515253545556575859"
                                      "60616263646566676869"
                                      "70717273747576777879"
                                      "80818283848586878889"
                                      "90919293949596979899";

// Writes the two digits of `pair` (0-99) at `p`.
inline void WritePair(char* p, std::uint64_t pair)
{
    std::memcpy(p, kDigitPairs + 2 * pair, 2);
}

// The number of decimal digits of `value`: 1 to 20.
inline std::size_t DecimalDigits(std::uint64_t value)
{
    // bit_width * 1233 / 4096 is within one below the digit count, and one comparison with a
    // power of ten settles it. The lowest bit does not change the count, and makes 0 count 1.
    const std::uint64_t odd = value | 1;
    const auto guess = static_cast<std::size_t>((std::bit_width(odd) * 1233) >> 12);
    return guess + (odd >= kIntegerPowersOfTen[guess] ? 1 : 0);
}

// Writes the start of a "%12.6f" field with `integerDigits` integer digits: blanks in front up
// to twelve characters, then the sign; gives where the integer digits go. `out` has room for
// kFixed12_6MaxBytes, so twelve blanks always fit; the text overwrites those it does not need.
inline char* WriteFieldStart(char* out, bool negative, std::size_t integerDigits)
{
    const std::size_t length = (negative ? 1 : 0) + integerDigits + 7;
    std::memset(out, ' ', 12);
    char* p = out + (length < 12 ? 12 - length : 0);
    // The sign goes in front; without one the first digit covers it.
    *p = '-';
    return p + (negative ? 1 : 0);
}

// Writes "%12.6f" of the value (-)integerPart.fraction, fraction in millionths: blanks in front
// up to twelve characters, the sign, the integer digits, the point and six decimals. The
// length is known before anything is written, so the field goes straight into `out`, which
// has room for kFixed12_6MaxBytes.
[[gnu::always_inline]] inline char* WriteFixedParts(char* out, bool negative, std::uint64_t integerPart,
                                                    std::uint32_t fraction)
{
    const std::size_t integerDigits = DecimalDigits(integerPart);
    char* p = WriteFieldStart(out, negative, integerDigits);
    char* digit = p + integerDigits;
    while (integerPart >= 100)
    {
        digit -= 2;
        WritePair(digit, integerPart % 100);
        integerPart /= 100;
    }
    if (integerPart >= 10)
        WritePair(digit - 2, integerPart);
    else
        digit[-1] = static_cast<char>('0' + integerPart);
    p += integerDigits;
    *p++ = '.';
    WritePair(p, fraction / 10000);
    WritePair(p + 2, fraction / 100 % 100);
    WritePair(p + 4, fraction % 100);
    return p + 6;
}

// Writes "%12.6f" of a number given by its own digits: `integerDigits` digits (1 to 8, no
// leading zero but a lone "0") as the first bytes of `integerText`, then a point and the six
// decimals, the first six bytes of `fractionText`. The field is those digits as they stand: no
// arithmetic, and two stores of eight bytes. Up to two bytes behind the field are written
// over; `out` has room for kFixed12_6MaxBytes.
[[gnu::always_inline]] inline char* WriteFixedWords(char* out, bool negative, std::uint64_t integerText,
                                                    std::size_t integerDigits, std::uint64_t fractionText)
{
    char* p = WriteFieldStart(out, negative, integerDigits);
    std::memcpy(p, &integerText, sizeof integerText);
    p += integerDigits;
    *p++ = '.';
    std::memcpy(p, &fractionText, sizeof fractionText);
    return p + 6;
}

} // namespace FixedDigits
