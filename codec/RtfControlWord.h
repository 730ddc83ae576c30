#pragma once

#include <cstddef>
#include <string_view>

// The lexical pieces of RTF that every reader of its escapes shares.

/// The value of a hexadecimal digit; -1 for any other byte.
constexpr int RtfHexValue(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// The letters a control word is made of (ASCII only, as RTF has it).
constexpr bool IsRtfLetter(char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool IsRtfDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

/// A control word at text[i] (just after its backslash): its letters, its number, and where
/// it ends (after the one blank that may close it). The number stops growing at a million,
/// which no word that the readers look at reaches.
struct RtfControlWord
{
    std::string_view name;
    long number = 0;
    bool bHasNumber = false;
    std::size_t end = 0;
};

constexpr RtfControlWord ReadRtfControlWord(std::string_view text, std::size_t i) noexcept
{
    RtfControlWord word;
    const std::size_t start = i;
    while (i < text.size() && IsRtfLetter(text[i]))
        ++i;
    word.name = text.substr(start, i - start);
    const bool bNegative = i + 1 < text.size() && text[i] == '-' && IsRtfDigit(text[i + 1]);
    if (bNegative)
        ++i;
    while (i < text.size() && IsRtfDigit(text[i]))
    {
        word.bHasNumber = true;
        if (word.number < 1000000)
            word.number = word.number * 10 + (text[i] - '0');
        ++i;
    }
    if (bNegative)
        word.number = -word.number;
    if (i < text.size() && text[i] == ' ')
        ++i;
    word.end = i;
    return word;
}
