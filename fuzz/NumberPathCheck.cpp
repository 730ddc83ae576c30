#include "fuzz/NumberPathCheck.h"

#include "tools/NumberTexts.h"

std::string CheckNumberPath(std::string_view bytes)
{
    // strtod needs the NUL after the text; it also ends the text, as a NUL ends a report line.
    const std::string text(bytes.substr(0, bytes.find('\0')));
    std::size_t at = 0;
    while (at < text.size())
    {
        const PrintfReading expected = ReadWithPrintf(text.c_str() + at);
        const EngineReading actual = ReadWithEngine(text.c_str() + at);
        // strtod also reads "inf", "nan" and hexadecimal numbers, which a report row does not
        // hold as numbers: a place where it does is skipped.
        const std::string_view taken(text.data() + at, expected.used);
        const bool libraryOnly = taken.find_first_of("xXiInN") != std::string_view::npos;
        if (!libraryOnly && (actual.used != expected.used || actual.field != expected.field))
            return "number at byte " + std::to_string(at) + " '" + std::string(taken) + "': strtod takes " +
                   std::to_string(expected.used) + " bytes and printf gives '" + expected.field +
                   "', the engine takes " + std::to_string(actual.used) + " and writes '" + actual.field + "'";
        at += actual.used > 0 && !libraryOnly ? actual.used : 1;
    }
    return {};
}
