#pragma once

#include "convert/StringRules.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

/// A line piece cleaned as the converter cleans every one: trimmed on both sides, then freed
/// of the control words at its start; the same view as
/// SkipLeadingControlWords(TrimRightView(TrimLeftView(piece))). The 32 bytes from
/// piece.data() must be readable, whatever its length (the converter's line buffer has room
/// behind it). Inline: it runs for every line. Whitespace is found 16 bytes at a time, so the
/// blanks around the control words cost a bit operation each instead of a loop.
[[gnu::always_inline]] inline std::string_view CleanLine(std::string_view piece) noexcept
{
#if defined(__SSE2__)
    const char* const p = piece.data();
    const std::size_t size = piece.size();
    // One bit per byte of the 16 at `at` that is whitespace: the blank, or 0x09 to 0x0D (those
    // minus 9 are at most 4, unsigned).
    const auto spaceMask = [](const char* at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i space =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
                         _mm_cmpeq_epi8(_mm_subs_epu8(_mm_sub_epi8(bytes, _mm_set1_epi8('\t')), _mm_set1_epi8(4)),
                                        _mm_setzero_si128()));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(space));
    };
    // The end once trimmed on the right: behind the last byte that is no whitespace, found
    // among the last 16 bytes (or all of a shorter piece).
    std::size_t end = 0;
    if (size >= 16)
    {
        const std::uint32_t text = ~spaceMask(p + size - 16) & 0xFFFFU;
        if (text == 0) [[unlikely]]
            return SkipLeadingControlWords(TrimRightView(TrimLeftView(piece)));
        end = size - 16 + static_cast<std::size_t>(std::bit_width(text));
    }
    else
    {
        const std::uint32_t text = ~spaceMask(p) & ((1U << size) - 1);
        if (text == 0)
            return std::string_view(p + size, 0); // all whitespace
        end = static_cast<std::size_t>(std::bit_width(text));
    }
    // The bytes where a skip of whitespace stops among the first 32: those that are none, and
    // every one from the end on. The byte before the end is none, so a skip within the first
    // 32 always stops; only one that leaves them is left to the loops.
    const std::uint32_t beyond = end < 32 ? ~((1U << end) - 1) : 0;
    const std::uint32_t stops = ~(spaceMask(p) | spaceMask(p + 16) << 16) | beyond;
    if (stops == 0) [[unlikely]]
        return SkipLeadingControlWords(TrimLeftView(std::string_view(p + 32, end - 32)));
    auto start = static_cast<std::size_t>(std::countr_zero(stops));
    using namespace ControlWordBytes;
    while (end - start >= 4 && p[start] == '\\')
    {
        const std::uint32_t word = LoadWord(p + start);
        if ((word | kFoldCf) != kCf1 && (word | kFoldCf) != kCf2 && (word | kFoldPar) != kPar)
            break;
        start += 4;
        const std::uint32_t ahead = start < 32 ? stops >> start : 0;
        if (ahead == 0) [[unlikely]]
            return SkipLeadingControlWords(TrimLeftView(std::string_view(p + start, end - start)));
        start += static_cast<std::size_t>(std::countr_zero(ahead));
    }
    return std::string_view(p + start, end - start);
#else
    return SkipLeadingControlWords(TrimRightView(TrimLeftView(piece)));
#endif
}

/// `text` with the control words removed from its first backslash on, up to the first
/// backslash that begins none of them; nothing is trimmed.
std::string RemoveControlWords(std::string_view text);
