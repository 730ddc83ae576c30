// Names decoded for the records: RTF escapes and the report's code page turned into code page
// 1252. Only escapes of characters are decoded; other control words stay as they stand.
#include "codec/RtfNames.h"

#include "codec/CodePage.h"

#include <string_view>
#include <utility>

namespace
{
int HexValue(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsLetter(char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

/// The character of `byte` in the code page's table (ASCII below 0x80).
std::uint32_t CodePointOf(unsigned char byte, const CodePageTable& table) noexcept
{
    return byte < 0x80 ? byte : table.upperHalf[byte - 0x80u];
}

/// A control word with its number at text[i] (after its backslash): "u196", "uc1".
struct NumberedWord
{
    std::string_view name;
    long number = 0;
    bool bHasNumber = false;
    std::size_t end = 0; ///< behind the one blank that may close it
};

NumberedWord ReadWord(std::string_view text, std::size_t i) noexcept
{
    NumberedWord word;
    const std::size_t start = i;
    while (i < text.size() && IsLetter(text[i]))
        ++i;
    word.name = text.substr(start, i - start);
    const bool bNegative = i + 1 < text.size() && text[i] == '-' && IsDigit(text[i + 1]);
    if (bNegative)
        ++i;
    while (i < text.size() && IsDigit(text[i]))
    {
        word.bHasNumber = true;
        if (word.number < 1000000)
            word.number = word.number * 10 + (text[i] - '0');
        ++i;
    }
    if (bNegative)
        word.number = -word.number;
    if (i < text.size() && text[i] == ' ')
        ++i;
    word.end = i;
    return word;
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
        if (next == '\'' && i + 3 < text.size() && HexValue(text[i + 2]) >= 0 && HexValue(text[i + 3]) >= 0)
        {
            const auto byte = static_cast<unsigned char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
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
        if (IsLetter(next))
        {
            const NumberedWord word = ReadWord(text, i + 1);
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
