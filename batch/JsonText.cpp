#include "batch/JsonText.h"

#include "batch/Utf8.h"

#include <cstddef>

namespace
{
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
        {
            // A run of plain bytes goes in at once: a log line names thousands of paths.
            std::size_t end = i + 1;
            // These stop conditions must match the branches above; a byte missing here would go
            // out unescaped.
            while (end < text.size())
            {
                const auto next = static_cast<unsigned char>(text[end]);
                if (next < 0x20 || next >= 0x7F || next == '"' || next == '\\')
                    break;
                ++end;
            }
            out.append(text.substr(i, end - i));
            i = end;
        }
        else if (const std::size_t length = Utf8SequenceLength(text, i); length > 0)
        {
            // Length 0 means no valid sequence starts here; then one byte is escaped and the next
            // is judged afresh.
            out.append(text.substr(i, length));
            i += length;
        }
        else
            AppendUnicodeEscape(out, c), ++i;
    }
    out += '"';
}
