#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// The upper half of a single-byte Windows code page: the code point of each byte from 0x80.
struct CodePageTable
{
    int number;
    std::array<std::uint16_t, 128> upperHalf;
};

/// The ANSI code pages that reports can name (CodePageTables.cpp).
extern const std::array<CodePageTable, 10> kCodePageTables;

/// The code page a report's text is in when it names none: Western European (Windows).
inline constexpr int kDefaultCodePage = 1252;

/// The table of that code page; null for one that is not single-byte or not known here.
const CodePageTable* FindCodePage(int number);

/// The text's bytes, taken as characters of the code page (cp1252 for an unknown one), as UTF-8.
std::string Utf8OfCodePage(std::string_view bytes, int codePage);
