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
        if (i == exponent)
            return false;
    }
    return digits && i == text.size();
}
} // namespace

void AppendCsvField(std::string& out, std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos)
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

void AppendCsvTextField(std::string& out, std::string_view text)
{
    const bool formulaLike = !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                                               text[0] == '\t' || text[0] == '\r');
    if (formulaLike && !IsNumber(text))
    {
        std::string guarded = "'";
        guarded.append(text);
        AppendCsvField(out, guarded);
        return;
    }
    AppendCsvField(out, text);
}
