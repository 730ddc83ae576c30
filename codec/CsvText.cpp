/*
 * Writes single CSV fields, quoted where their content demands it and guarded where a spreadsheet
 * would run them. The text, heading and number functions choose what to write, and each path ends
 * in AppendCsvField, which does the quoting. The separators between fields are left to the caller.
 */
#include "codec/CsvText.h"

#include <cstddef>

namespace
{
/// True for a plain decimal number as the report prints them: "-0.0500", "+1.5", "1e-3".
bool IsNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    bool digits = false;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.'))
        digits |= text[i] != '.', ++i;
    if (digits && i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        const std::size_t exponent = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        // An exponent needs a digit: "1e" and "1e+" are text.
        if (i == exponent)
            return false;
    }
    return digits && i == text.size();
}

void AppendGuarded(std::string& out, std::string_view text, char separator)
{
    // The apostrophe goes in before the quoting, so it lands inside the quotes: =1,2 becomes
    // "'=1,2" when the separator is a comma.
    std::string guarded = "'";
    guarded.append(text);
    AppendCsvField(out, guarded, separator);
}
} // namespace

void AppendCsvField(std::string& out, std::string_view field, char separator)
{
    // The NUL ends the set, which find_first_of takes as a C string; it is not searched for
    // itself.
    const char special[] = {separator, '"', '\r', '\n', '\0'};
    if (field.find_first_of(special) == std::string_view::npos)
    {
        out.append(field);
        return;
    }
    out += '"';
    for (const char c : field)
    {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void AppendCsvTextField(std::string& out, std::string_view text, char separator)
{
    const bool formulaLike = !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                                               text[0] == '\t' || text[0] == '\r');
    // "-0.05" stays a plain number, while "-A1" gets the apostrophe.
    if (formulaLike && !IsNumber(text))
        AppendGuarded(out, text, separator);
    else
        AppendCsvField(out, text, separator);
}

void AppendCsvHeadingField(std::string& out, std::string_view name, char separator)
{
    if (!name.empty() && (name[0] == '=' || name[0] == '@' || name[0] == '\t' || name[0] == '\r'))
        AppendGuarded(out, name, separator);
    else
        AppendCsvField(out, name, separator);
}

void AppendCsvNumberField(std::string& out, std::string_view text, const CsvFormat& format)
{
    const std::size_t first = text.find_first_not_of(' ');
    const std::string_view number = first == std::string_view::npos
                                        ? std::string_view()
                                        : text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (!IsNumber(number))
    {
        // Passes the untrimmed text, so a cell of blanks alone keeps them.
        AppendCsvTextField(out, text, format.separator);
        return;
    }
    std::string marked(number);
    for (char& c : marked)
    {
        if (c == '.')
            c = format.decimalMark;
    }
    // The decimal mark may equal the separator: with a comma for both, 1.5 comes out quoted as
    // "1,5".
    AppendCsvField(out, marked, format.separator);
}
