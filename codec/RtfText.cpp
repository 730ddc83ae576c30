#include "codec/RtfText.h"

#include "codec/CodePage.h"
#include "codec/RtfControlWord.h"
#include "codec/Utf8.h"

#include <cstdint>

int AnsiCodePageOfReport(std::string_view header)
{
    // The search also hits longer words that begin the same way, so the word is read whole and
    // compared; a hit without a positive number is passed over and the search goes on.
    for (std::size_t at = header.find("\\ansicpg"); at != std::string_view::npos; at = header.find("\\ansicpg", at + 1))
    {
        const RtfControlWord word = ReadRtfControlWord(header, at + 1);
        if (word.name == "ansicpg" && word.bHasNumber && word.number > 0)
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
            if (next == '\'' && i + 3 < text.size() && RtfHexValue(text[i + 2]) >= 0 && RtfHexValue(text[i + 3]) >= 0)
            {
                if (toSkip > 0)
                    --toSkip;
                else
                    bytes += static_cast<char>(RtfHexValue(text[i + 2]) * 16 + RtfHexValue(text[i + 3]));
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
            if (IsRtfLetter(next))
            {
                const RtfControlWord word = ReadRtfControlWord(text, i + 1);
                i = word.end;
                if (word.name == "uc" && word.bHasNumber)
                    fallbackCount = word.number < 0 ? 0 : word.number;
                else if (word.name == "u" && word.bHasNumber)
                {
                    flush();
                    // The number is a signed 16-bit value: -4064 stands for 61472, which is
                    // U+F020.
                    const long point = word.number < 0 ? word.number + 65536 : word.number;
                    // A surrogate has no UTF-8 form of its own, so U+FFFD takes its place.
                    AppendUtf8(out, point >= 0xD800 && point <= 0xDFFF ? 0xFFFD : static_cast<std::uint32_t>(point));
                    toSkip = fallbackCount;
                }
                continue;
            }
            i += 2; // a control symbol such as \~ or \- shows nothing of its own here
            continue;
        }
        ++i;
        // A brace takes nothing from toSkip: it is no fallback character.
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
