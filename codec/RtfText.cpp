#include "codec/RtfText.h"

#include "codec/CodePage.h"
#include "codec/Utf8.h"

#include <cstdint>

namespace
{
bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// A control word at text[i] (just after its backslash): its letters, its number, and where
/// it ends (after the one blank that may close it).
struct ControlWord
{
    std::string_view name;
    long number = 0;
    bool hasNumber = false;
    std::size_t end = 0;
};

ControlWord ReadControlWord(std::string_view text, std::size_t i)
{
    ControlWord word;
    const std::size_t start = i;
    while (i < text.size() && IsLetter(text[i]))
        ++i;
    word.name = text.substr(start, i - start);
    bool negative = false;
    if (i < text.size() && text[i] == '-' && i + 1 < text.size() && IsDigit(text[i + 1]))
        negative = true, ++i;
    while (i < text.size() && IsDigit(text[i]))
    {
        word.hasNumber = true;
        if (word.number < 1000000)
            word.number = word.number * 10 + (text[i] - '0');
        ++i;
    }
    if (negative)
        word.number = -word.number;
    if (i < text.size() && text[i] == ' ')
        ++i;
    word.end = i;
    return word;
}
} // namespace

int AnsiCodePageOfReport(std::string_view header)
{
    for (std::size_t at = header.find("\\ansicpg"); at != std::string_view::npos; at = header.find("\\ansicpg", at + 1))
    {
        const ControlWord word = ReadControlWord(header, at + 1);
        if (word.name == "ansicpg" && word.hasNumber && word.number > 0)
            return static_cast<int>(word.number);
    }
    return 0;
}

std::string PlainTextOfRtf(std::string_view text, int codePage)
{
    std::string bytes; // characters of the code page, turned into UTF-8 in one go
    std::string out;
    const auto flush = [&] {
        out += Utf8OfCodePage(bytes, codePage);
        bytes.clear();
    };
    long fallbackCount = 1;
    long toSkip = 0; // fallback characters of a \u still to be passed over
    for (std::size_t i = 0; i < text.size();)
    {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size())
        {
            const char next = text[i + 1];
            if (next == '\'' && i + 3 < text.size() && HexValue(text[i + 2]) >= 0 && HexValue(text[i + 3]) >= 0)
            {
                if (toSkip > 0)
                    --toSkip;
                else
                    bytes += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
                i += 4;
                continue;
            }
            if (next == '\\' || next == '{' || next == '}')
            {
                if (toSkip > 0)
                    --toSkip;
                else
                    bytes += next;
                i += 2;
                continue;
            }
            if (IsLetter(next))
            {
                const ControlWord word = ReadControlWord(text, i + 1);
                i = word.end;
                if (word.name == "uc" && word.hasNumber)
                    fallbackCount = word.number < 0 ? 0 : word.number;
                else if (word.name == "u" && word.hasNumber)
                {
                    flush();
                    const long point = word.number < 0 ? word.number + 65536 : word.number;
                    AppendUtf8(out, point >= 0xD800 && point <= 0xDFFF ? 0xFFFD : static_cast<std::uint32_t>(point));
                    toSkip = fallbackCount;
                }
                continue;
            }
            i += 2; // a control symbol such as \~ or \- shows nothing of its own here
            continue;
        }
        ++i;
        if (c == '{' || c == '}')
            continue;
        if (toSkip > 0)
        {
            --toSkip;
            continue;
        }
        bytes += c;
    }
    flush();
    return out;
}
