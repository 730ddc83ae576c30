#include "codec/JsonText.h"

#include "codec/Utf8.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

/// True when none of the eight bytes of `word` needs a look of its own: each is printable ASCII
/// and neither a quote nor a backslash. Each test sets a byte's high bit where the byte fails
/// it; as a whole, for any byte, they are exact.
[[gnu::always_inline]] inline bool AllPlain(std::uint64_t word)
{
    const std::uint64_t control = (word - kEveryByte * 0x20) & ~word; // below 0x20
    const std::uint64_t high = (word + kEveryByte) | word;            // 0x7F and above
    const std::uint64_t quote = word ^ (kEveryByte * '"');
    const std::uint64_t backslash = word ^ (kEveryByte * '\\');
    const std::uint64_t quoteOrBackslash = ((quote - kEveryByte) & ~quote) | ((backslash - kEveryByte) & ~backslash);
    return ((control | high | quoteOrBackslash) & kHighBits) == 0;
}

bool IsPlainAscii(unsigned char c)
{
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
}
} // namespace

std::size_t PlainJsonLength(std::string_view text)
{
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    const auto wordAt = [&](std::size_t at) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, kWord);
        return word;
    };
    std::size_t at = 0;
    while (at < text.size())
    {
        // Eight bytes at a time while they are plain: a log line names thousands of paths. The
        // last few are read with the bytes before them, which are plain when they are ASCII.
        if (text.size() - at >= kWord)
        {
            if (AllPlain(wordAt(at)))
            {
                at += kWord;
                continue;
            }
        }
        else if (text.size() >= kWord && AllPlain(wordAt(text.size() - kWord)))
            return text.size();
        const auto c = static_cast<unsigned char>(text[at]);
        if (IsPlainAscii(c))
        {
            ++at;
            continue;
        }
        const std::size_t length = c < 0x80 ? 0 : Utf8SequenceLength(text, at);
        if (length == 0)
            break;
        at += length;
    }
    return at;
}

std::size_t JsonEscape(unsigned char c, char* out)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    out[0] = '\\';
    switch (c)
    {
    case '"':
    case '\\':
        out[1] = static_cast<char>(c);
        return 2;
    case '\n':
        out[1] = 'n';
        return 2;
    case '\r':
        out[1] = 'r';
        return 2;
    case '\t':
        out[1] = 't';
        return 2;
    default:
        // A byte of no UTF-8 sequence takes an escape that no character of a name gives: the
        // low surrogate U+DC80..U+DCFF, which valid UTF-8 cannot hold, so that it never reads
        // as the Latin-1 character of its number.
        std::memcpy(out + 1, c < 0x80 ? "u00" : "udc", 3);
        out[4] = kDigits[c >> 4];
        out[5] = kDigits[c & 0xF];
        return kJsonEscapeBytes;
    }
}

void AppendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    WriteJsonStringContent(text, [&](const char* data, std::size_t size) { out.append(data, size); });
    out += '"';
}
