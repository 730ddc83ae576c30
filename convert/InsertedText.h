#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Texts that a report gives and the records insert (names, date, time, axis label, rest of a
// row, the database folder) must not forge the import file's structure: a field separator
// (0x03) in them would split a field, and a CR would end a line for a reader that splits on
// CR alone. Both are written as blanks.

/// True when `c` cannot stand in an inserted text as it is.
constexpr bool IsStructureByte(char c) noexcept
{
    return c == '\x03' || c == '\r';
}

/// True when `text` holds a byte that IsStructureByte names. Two library searches: a rest of a
/// row may be a whole piece long.
inline bool HoldsStructureByte(std::string_view text) noexcept
{
    return !text.empty() && (std::memchr(text.data(), '\x03', text.size()) != nullptr ||
                             std::memchr(text.data(), '\r', text.size()) != nullptr);
}

/// What one pass over a line found: bytes that IsStructureByte names, and backslashes (with
/// which every RTF control word or escape begins).
struct LineBytes
{
    bool bStructure = false;
    bool bBackslash = false;
};

/// Looks at every byte of `text` once for both kinds. A "DIM " line is short: 16 bytes at a
/// time, the last stretch as the 16 bytes that end the line, so no byte beyond it is read.
inline LineBytes FindLineBytes(std::string_view text) noexcept
{
    const std::size_t size = text.size();
    const char* const p = text.data();
#if defined(__SSE2__)
    if (size >= 16)
    {
        const __m128i separators = _mm_set1_epi8('\x03');
        const __m128i returns = _mm_set1_epi8('\r');
        const __m128i backslashes = _mm_set1_epi8('\\');
        __m128i structure = _mm_setzero_si128();
        __m128i backslash = _mm_setzero_si128();
        for (std::size_t i = 0;; i += 16)
        {
            const std::size_t at = i + 16 <= size ? i : size - 16;
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
            structure = _mm_or_si128(structure,
                                     _mm_or_si128(_mm_cmpeq_epi8(bytes, separators), _mm_cmpeq_epi8(bytes, returns)));
            backslash = _mm_or_si128(backslash, _mm_cmpeq_epi8(bytes, backslashes));
            if (at + 16 >= size)
                break;
        }
        return {_mm_movemask_epi8(structure) != 0, _mm_movemask_epi8(backslash) != 0};
    }
#endif
    LineBytes found;
    for (std::size_t i = 0; i < size; ++i)
    {
        found.bStructure |= IsStructureByte(p[i]);
        found.bBackslash |= p[i] == '\\';
    }
    return found;
}

/// Writes every such byte of `text` as a blank; gives whether there was one.
inline bool MendInsertedText(std::string& text) noexcept
{
    bool bMended = false;
    for (char& c : text)
    {
        if (IsStructureByte(c))
        {
            c = ' ';
            bMended = true;
        }
    }
    return bMended;
}

/// MendInsertedText for each of `texts`; gives whether any of them held such a byte.
template <typename... Texts>
bool MendInsertedTexts(Texts&... texts) noexcept
{
    bool bMended = false;
    ((bMended = MendInsertedText(texts) || bMended), ...);
    return bMended;
}
