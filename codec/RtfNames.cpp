// Names decoded for the records: RTF escapes and the report's code page turned into code page
// 1252. Only escapes of characters are decoded; other control words stay as they stand.
#include "codec/RtfNames.h"

#include "codec/CodePage.h"
#include "codec/RtfControlWord.h"

#include <string_view>
#include <utility>

namespace
{
/// The character of `byte` in the code page's table (ASCII below 0x80).
std::uint32_t CodePointOf(unsigned char byte, const CodePageTable& table) noexcept
{
    return byte < 0x80 ? byte : table.upperHalf[byte - 0x80u];
}

} // namespace

std::optional<char> Cp1252ByteOf(std::uint32_t codePoint) noexcept
{
    if (codePoint < 0x80)
        return static_cast<char>(codePoint);
    const CodePageTable* table = FindCodePage(kDefaultCodePage);
    for (std::size_t i = 0; i < table->upperHalf.size(); ++i)
    {
        if (table->upperHalf[i] == codePoint && codePoint != 0xFFFD)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

std::size_t CRtfNameDecoder::Decode(std::string& name, int codePage) const
{
    const CodePageTable* table = FindCodePage(codePage);
    if (table == nullptr)
        table = FindCodePage(kDefaultCodePage);
    const std::string_view text = name;
    std::string out;
    out.reserve(text.size());
    std::size_t kept = 0;
    long fallbackCount = 1;
    // Puts the character in, or the text that stood for it when code page 1252 lacks it.
    const auto put = [&](std::uint32_t codePoint, std::string_view asWritten) {
        if (const std::optional<char> byte = Cp1252ByteOf(codePoint))
            out += *byte;
        else
        {
            out += asWritten;
            ++kept;
        }
    };
    for (std::size_t i = 0; i < text.size();)
    {
        const char c = text[i];
        if (c != '\\' || i + 1 >= text.size())
        {
            // A byte of the report's code page that 1252 lacks is written as its escape, so
            // that it stays what it was and the checks see it.
            const auto byte = static_cast<unsigned char>(c);
            constexpr std::string_view kHex = "0123456789abcdef";
            const char escape[4] = {'\\', '\'', kHex[byte >> 4], kHex[byte & 0xF]};
            put(CodePointOf(byte, *table), byte < 0x80 ? text.substr(i, 1) : std::string_view(escape, 4));
            ++i;
            continue;
        }
        const char next = text[i + 1];
        if (next == '\'' && i + 3 < text.size() && RtfHexValue(text[i + 2]) >= 0 && RtfHexValue(text[i + 3]) >= 0)
        {
            const auto byte = static_cast<unsigned char>(RtfHexValue(text[i + 2]) * 16 + RtfHexValue(text[i + 3]));
            put(CodePointOf(byte, *table), text.substr(i, 4));
            i += 4;
            continue;
        }
        if (next == '\\' || next == '{' || next == '}')
        {
            out += next;
            i += 2;
            continue;
        }
        if (IsRtfLetter(next))
        {
            const RtfControlWord word = ReadRtfControlWord(text, i + 1);
            if (word.name == "uc" && word.bHasNumber)
                fallbackCount = word.number < 0 ? 0 : word.number;
            if (word.name != "u" || !word.bHasNumber)
            {
                out += text.substr(i, word.end - i); // another control word stays as it stands
                i = word.end;
                continue;
            }
            // The fallback that follows \uN: characters, or \'hh escapes, one each.
            std::size_t end = word.end;
            for (long n = 0; n < fallbackCount && end < text.size(); ++n)
            {
                if (text[end] == '\\' && end + 3 < text.size() && text[end + 1] == '\'')
                    end += 4;
                else if (text[end] == '\\' || text[end] == '{' || text[end] == '}')
                    break;
                else
                    ++end;
            }
            const long point = word.number < 0 ? word.number + 65536 : word.number;
            put(static_cast<std::uint32_t>(point), text.substr(i, end - i));
            i = end;
            continue;
        }
        out += text.substr(i, 2); // a control symbol such as \~ stays as it stands
        i += 2;
    }
    name = std::move(out);
    return kept;
}
