#include "tools/NumberTexts.h"

#include "convert/NumberFormat.h"
#include "convert/NumberScan.h"
#include "tools/SplitMix64.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

std::uint64_t Below(std::uint64_t& state, std::uint64_t bound)
{
    return SplitMix64(state) % bound;
}

void AppendDigits(std::uint64_t& state, std::string& out, std::uint64_t count)
{
    for (std::uint64_t i = 0; i < count; ++i)
        out += static_cast<char>('0' + Below(state, 10));
}

// Texts that lie next to a limit of the shortcut or of the rounding: the integer digits of
// 2^33 and 2^53 and their neighbours, and fractions at and next to the halfway point of the
// sixth decimal.
constexpr const char* kIntegerEdges[] = {"8589934591",
                                         "8589934592",
                                         "8589934593",
                                         "9007199254740991",
                                         "9007199254740992",
                                         "9007199254740993",
                                         "4294967296",
                                         "999999",
                                         "1000000",
                                         "0",
                                         "1",
                                         "2"};
constexpr const char* kFractionEdges[] = {"",        "0",       "5",      "0000005",          "0000004", "0000006",
                                          "5000005", "4999995", "999999", "9999995",          "9999994", "999999499999",
                                          "000001",  "0000001", "000000", "00000050000000001"};

} // namespace

void RandomNumberText(std::uint64_t& state, std::string& out)
{
    out.clear();
    const std::uint64_t blanks = Below(state, 8) == 0 ? Below(state, 3) : 0;
    for (std::uint64_t i = 0; i < blanks; ++i)
        out += Below(state, 2) == 0 ? ' ' : '\t';
    switch (Below(state, 4))
    {
    case 0:
        out += '-';
        break;
    case 1:
        if (Below(state, 4) == 0)
            out += '+';
        break;
    default:
        break;
    }

    const std::uint64_t form = Below(state, 12);
    if (form >= 10)
    {
        // Just off the halfway point of the sixth decimal, with 15 to 20 digits in all: the
        // digits decide the rounding only when they lie farther from it than the double's error.
        AppendDigits(state, out, 1 + Below(state, 10));
        out += '.';
        AppendDigits(state, out, 6);
        const bool above = Below(state, 2) == 0;
        out += above ? '5' : '4';
        out.append(Below(state, 10), above ? '0' : '9');
        AppendDigits(state, out, Below(state, 3));
    }
    else if (form < 4)
    {
        // Plain decimal: a few integer digits (leading zeros now and then), 0 to 9 decimals.
        if (Below(state, 6) == 0)
            out += "0";
        if (Below(state, 8) == 0)
            out.append(1 + Below(state, 20), '0');
        AppendDigits(state, out, Below(state, 12));
        if (Below(state, 8) != 0)
        {
            out += '.';
            AppendDigits(state, out, Below(state, 10));
        }
    }
    else if (form < 6)
    {
        // Next to a limit: an edge integer, then an edge fraction or random decimals.
        out += kIntegerEdges[Below(state, std::size(kIntegerEdges))];
        out += '.';
        if (Below(state, 2) == 0)
            out += kFractionEdges[Below(state, std::size(kFractionEdges))];
        else
            AppendDigits(state, out, Below(state, 9));
    }
    else if (form < 9)
    {
        // Exponent form: 1 to 22 mantissa digits with the point anywhere (or nowhere), "e" or
        // "E", an optional exponent sign, 1 to 3 exponent digits.
        const std::uint64_t digits = 1 + Below(state, 22);
        const std::uint64_t point = Below(state, digits + 2);
        for (std::uint64_t i = 0; i < digits; ++i)
        {
            if (i == point)
                out += '.';
            out += static_cast<char>('0' + Below(state, 10));
        }
        if (point == digits)
            out += '.';
        out += Below(state, 2) == 0 ? 'e' : 'E';
        switch (Below(state, 3))
        {
        case 0:
            out += '-';
            break;
        case 1:
            out += '+';
            break;
        default:
            break;
        }
        const std::uint64_t exponentDigits = Below(state, 10) == 0 ? 3 : 1 + Below(state, 2);
        AppendDigits(state, out, exponentDigits);
    }
    else
    {
        // Broken or cut texts: where the reading stops matters as much as the value.
        constexpr const char* kOdd[] = {".",   "-",   "e5", ".e1", "1e",   "1e+", "1.5E-", "1..2",
                                        "--1", "1,5", "5.", ".5",  "1e+x", "00",  "-.0e-0"};
        out += kOdd[Below(state, std::size(kOdd))];
    }
    if (Below(state, 4) == 0)
    {
        constexpr const char* kAfter[] = {" ", "\t7", "x", "e", "E+", ".", "-1", "\r"};
        out += kAfter[Below(state, std::size(kAfter))];
    }
}

PrintfReading ReadWithPrintf(const char* text)
{
    PrintfReading reading;
    char* stop = nullptr;
    const double value = std::strtod(text, &stop);
    reading.used = static_cast<std::size_t>(stop - text);
    if (reading.used == 0)
        return reading;
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%12.6lf", value);
    reading.field.assign(buffer, static_cast<std::size_t>(length));
    return reading;
}

namespace
{
// The engine's reading of `text`, which may be read up to `readable`.
EngineReading ReadWithEngine(const char* text, const char* readable)
{
    EngineReading reading;
    const char* p = text;
    ReportNumber number;
    if (!ScanReportNumber(p, readable, number))
        return reading;
    reading.used = static_cast<std::size_t>(p - text);
    char buffer[kFixed12_6MaxBytes];
    reading.field.assign(buffer, WriteFixed12_6(buffer, number));
    reading.bDigitsExact = number.bDigitsExact;
    return reading;
}
} // namespace

EngineReading ReadWithEngine(const char* text)
{
    // Read a byte at a time, and eight at a time from a copy with digits behind its NUL, which
    // must not count: both must agree, or the reading is marked as one that differs.
    const std::size_t length = std::strlen(text);
    std::string padded(text, length + 1);
    padded.append(24, '7');
    const EngineReading bytewise = ReadWithEngine(text, text);
    const EngineReading wordwise = ReadWithEngine(padded.data(), padded.data() + padded.size());
    if (bytewise.used == wordwise.used && bytewise.field == wordwise.field &&
        bytewise.bDigitsExact == wordwise.bDigitsExact)
        return wordwise;
    EngineReading differing = wordwise;
    differing.field = "byte-wise '" + bytewise.field + "', word-wise '" + wordwise.field + "'";
    return differing;
}
