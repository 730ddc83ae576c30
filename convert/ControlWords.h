#pragma once

#include "convert/StringRules.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The RTF control words that report lines are freed of: "\cf1", "\cf2" and "\par", each
// recognised by its backslash and the three bytes after it, in any case of the letters. A longer
// control word that begins with one of them ("\pard", "\cf10") loses only those four bytes.

namespace ControlWordBytes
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
inline constexpr std::uint32_t kFoldCf = 0x00202000;  // the "c" and "f" of "\cf1" and "\cf2"
inline constexpr std::uint32_t kFoldPar = 0x20202000; // the "p", "a" and "r" of "\par"
inline constexpr std::uint32_t kCf1 = Word("\\cf1");
inline constexpr std::uint32_t kCf2 = Word("\\cf2");
inline constexpr std::uint32_t kPar = Word("\\par");

// Word(p) read at run time: one load where the machine is little-endian.
inline std::uint32_t LoadWord(const char* p) noexcept
{
    if constexpr (std::endian::native == std::endian::little)
    {
        std::uint32_t word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }
    else
        return Word(p);
}
} // namespace ControlWordBytes

/// True when `text` begins with one of the three control words. Inline: it runs for every
/// line, four bytes compared as one word.
inline bool BeginsWithControlWord(std::string_view text) noexcept
{
    using namespace ControlWordBytes;
    if (text.size() < 4 || text[0] != '\\')
        return false;
    const std::uint32_t word = LoadWord(text.data());
    const std::uint32_t cf = word | kFoldCf;
    return cf == kCf1 || cf == kCf2 || (word | kFoldPar) == kPar;
}

/// `text` without the run of control words at its start, each with the whitespace behind it.
/// Only a prefix is ever removed, so the result is a view into `text`. Inline: every line
/// goes through it.
[[gnu::always_inline]] inline std::string_view SkipLeadingControlWords(std::string_view text) noexcept
{
    // No trimming before the first test: a line that starts with whitespace keeps its words.
    // A control word is four bytes long, so the text holds at least that much to drop. Most
    // report lines begin with two control words: the first two tests are written out before
    // the loop, so that each of the three is predicted on its own.
    const auto dropWord = [](std::string_view words) { return TrimLeftView(words.substr(4)); };
    if (!BeginsWithControlWord(text))
        return text;
    text = dropWord(text);
    if (!BeginsWithControlWord(text))
        return text;
    text = dropWord(text);
    while (BeginsWithControlWord(text))
        text = dropWord(text);
    return text;
}

namespace ControlWordBytes
{
// One entry per byte value: whether it is whitespace. A look-up is two instructions where
// IsWhitespace's comparisons are four.
inline constexpr auto kWhitespace = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = IsWhitespace(static_cast<char>(c));
    return table;
}();
inline bool IsSpace(const char* p) noexcept
{
    return kWhitespace[static_cast<unsigned char>(*p)];
}
} // namespace ControlWordBytes

/// A line piece cleaned as the converter cleans every one: trimmed on both sides, then freed
/// of the control words at its start; the same view as
/// SkipLeadingControlWords(TrimRightView(TrimLeftView(piece))). Inline: it runs for every
/// line, in one pass over the few bytes it looks at.
[[gnu::always_inline]] inline std::string_view CleanLine(std::string_view piece) noexcept
{
    using namespace ControlWordBytes;
    const char* p = piece.data();
    const char* const last = p + piece.size();
    const char* end = last;
    while (end > p && IsSpace(end - 1))
        --end;
    if (end == p)
        return piece.substr(piece.size()); // all whitespace: trimmed from the left, it ends there
    // The byte before `end` is no whitespace, so each skip below stops before it.
    while (IsSpace(p))
        ++p;
    while (end - p >= 4 && *p == '\\')
    {
        const std::uint32_t word = LoadWord(p);
        if ((word | kFoldCf) != kCf1 && (word | kFoldCf) != kCf2 && (word | kFoldPar) != kPar)
            break;
        p += 4;
        while (p < end && IsSpace(p))
            ++p;
    }
    return std::string_view(p, static_cast<std::size_t>(end - p));
}

/// `text` with the control words removed from its first backslash on, up to the first
/// backslash that begins none of them; nothing is trimmed.
std::string RemoveControlWords(std::string_view text);
