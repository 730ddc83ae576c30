#include "convert/TimeOfDay.h"

#include "convert/NumberFormat.h"
#include "convert/NumberScan.h"
#include "convert/StringRules.h"

#include <cstdint>

bool FormatTime24(std::string_view text, std::string& result)
{
    const char* p = text.data();
    const char* const end = p + text.size();

    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    // The number reader skips whitespace in front of a number; a colon must follow a number
    // directly.
    if (!ScanInt32(p, end, hour) || p == end || *p != ':')
        return false;
    ++p;
    if (!ScanInt32(p, end, minute) || p == end || *p != ':')
        return false;
    ++p;
    if (!ScanInt32(p, end, second))
        return false;

    // Of the word after the seconds only its first byte counts; no word leaves the hour alone.
    while (p != end && IsWhitespace(*p))
        ++p;
    const char marker = p != end ? *p : '\0';
    if ((marker == 'P' || marker == 'p') && hour >= 1 && hour <= 11)
        hour += 12;
    else if ((marker == 'A' || marker == 'a') && hour == 12)
        hour = 0;

    result.clear();
    AppendInt2(result, hour);
    result.push_back(':');
    AppendInt2(result, minute);
    result.push_back(':');
    AppendInt2(result, second);
    return true;
}
