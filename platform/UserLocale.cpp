/*
 * Makes a CSV format of two locale texts, with a default wherever one cannot serve.
 */
#include "platform/UserLocale.h"

namespace
{
bool CanSeparate(char c)
{
    const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return c > ' ' && c < 0x7F && !alphanumeric && c != '"' && c != '\'' && c != '+' && c != '-';
}
} // namespace

CsvFormat CsvFormatOfLocale(std::string_view decimal, std::string_view list)
{
    CsvFormat format;
    if (decimal == ",")
        format.decimalMark = ',';
    format.separator = format.decimalMark == ',' ? ';' : ',';
    // With "," as both mark and list the last test fails and ";" stays; "; " is two bytes and is
    // passed over.
    if (list.size() == 1 && (CanSeparate(list[0]) || list[0] == '\t') && list[0] != format.decimalMark)
        format.separator = list[0];
    return format;
}
