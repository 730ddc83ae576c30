#include "batch/JsonText.h"

#include <cstddef>

namespace
{
/// The length of the valid UTF-8 sequence that starts at `text[i]`, or 0 when none does.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F; // no surrogates
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    else
        return 0;
    if (i + length > text.size())
        return 0;
    if (byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return length;
}

void AppendUnicodeEscape(std::string& out, unsigned char value)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\u00";
    out += kDigits[value >> 4];
    out += kDigits[value & 0xF];
}
} // namespace

void AppendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (std::size_t i = 0; i < text.size();)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        }
        else if (c == '\n')
            out += "\\n", ++i;
        else if (c == '\r')
            out += "\\r", ++i;
        else if (c == '\t')
            out += "\\t", ++i;
        else if (c < 0x20 || c == 0x7F)
            AppendUnicodeEscape(out, c), ++i;
        else if (c < 0x80)
            out += static_cast<char>(c), ++i;
        else if (const std::size_t length = Utf8SequenceLength(text, i); length > 0)
        {
            out.append(text.substr(i, length));
            i += length;
        }
        else
            AppendUnicodeEscape(out, c), ++i;
    }
    out += '"';
}
