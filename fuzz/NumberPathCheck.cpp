#include "NumberPathCheck.h"

#include "NumberFormat.h"
#include "NumberScan.h"
#include "NumberTexts.h"

#include <cstring>

std::string CheckNumberPath(std::string_view bytes)
{
    // strtod needs the NUL after the text; it also ends the text, as a NUL ends a report line.
    const std::string text(bytes.substr(0, bytes.find('\0')));
    char buffer[kFixed12_6MaxBytes];
    std::size_t at = 0;
    while (at < text.size())
    {
        const PrintfReading expected = ReadWithPrintf(text.c_str() + at);
        const char* p = text.data() + at;
        ReportNumber number;
        std::size_t used = 0;
        std::string field;
        if (ScanReportNumber(p, number))
        {
            used = static_cast<std::size_t>(p - (text.data() + at));
            field.assign(buffer, WriteFixed12_6(buffer, number));
        }
        // strtod also reads "inf", "nan" and hexadecimal numbers, which a report row does not
        // hold as numbers: a place where it does is skipped.
        const std::string_view taken(text.data() + at, expected.used);
        const bool libraryOnly = taken.find_first_of("xXiInN") != std::string_view::npos;
        if (!libraryOnly && (used != expected.used || field != expected.field))
            return "number at byte " + std::to_string(at) + " '" + std::string(taken) + "': strtod takes " +
                   std::to_string(expected.used) + " bytes and printf gives '" + expected.field +
                   "', the engine takes " + std::to_string(used) + " and writes '" + field + "'";
        at += used > 0 && !libraryOnly ? used : 1;
    }
    return {};
}
