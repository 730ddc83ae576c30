#include "ControlWords.h"

#include "ReportConverter.h"
#include "StringRules.h"

#include <cstdint>

namespace
{
// The four bytes at `p` as one little-endian word, whatever the machine's byte order.
constexpr std::uint32_t Word(const char* p) noexcept
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(p[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}

// Setting bit 5 of a byte folds an upper-case letter onto its lower case, and the only bytes
// it maps onto a lower-case letter are that letter in either case: so a byte ORed with 0x20
// equals a lower-case letter exactly when it is that letter in any case. Digits and the
// backslash are compared unchanged.
constexpr std::uint32_t kFoldCf = 0x00202000;  // the "c" and "f" of "\cf1" and "\cf2"
constexpr std::uint32_t kFoldPar = 0x20202000; // the "p", "a" and "r" of "\par"
constexpr std::uint32_t kCf1 = Word("\\cf1");
constexpr std::uint32_t kCf2 = Word("\\cf2");
constexpr std::uint32_t kPar = Word("\\par");
} // namespace

bool BeginsWithControlWord(std::string_view text) noexcept
{
    // "\cf1", "\cf2" or "\par", letters in any case. Runs for every line: four bytes compared
    // as one word.
    if (text.size() < 4 || text[0] != '\\')
        return false;
    const std::uint32_t word = Word(text.data());
    const std::uint32_t cf = word | kFoldCf;
    return cf == kCf1 || cf == kCf2 || (word | kFoldPar) == kPar;
}

std::string_view SkipLeadingControlWords(std::string_view text) noexcept
{
    // No trimming before the first test: a line that starts with whitespace keeps its words.
    // A control word is four bytes long, so the text holds at least that much to drop.
    while (BeginsWithControlWord(text))
        text = TrimLeftView(text.substr(4));
    return text;
}

std::string RemoveControlWords(std::string_view text)
{
    // Removing a word and searching again from the start always lands on the next backslash
    // after the removed word, since the bytes before it hold none; so one pass from left to
    // right gives the same text.
    std::string result;
    TextPos backslash = Find(text, '\\');
    if (backslash < 0)
        return std::string(text);
    result.reserve(text.size());
    result.append(LeftView(text, backslash));
    text = MidView(text, backslash);
    while (BeginsWithControlWord(text))
    {
        text = MidView(text, 4);
        backslash = Find(text, '\\');
        if (backslash < 0)
            break;
        result.append(LeftView(text, backslash));
        text = MidView(text, backslash);
    }
    result.append(text);
    return result;
}

std::string CReportConverter::StripLeadingControlWords(const std::string& text)
{
    return std::string(SkipLeadingControlWords(text));
}

std::string CReportConverter::StripControlWords(const std::string& text)
{
    return RemoveControlWords(text);
}
