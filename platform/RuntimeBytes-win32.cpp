// The Windows build's memcpy and memcmp, in place of the C runtime's: the executables link
// this file's definitions before the runtime's import library, so every call in them, the
// C++ runtime's included, comes here. Wine's runtime starts every copy and compare with a run
// of checks and ends it with string moves of 4, 2 and 1 bytes; there the many short copies
// and compares of a conversion (a line, a name, a record's field) took twice the Linux
// build's time. Short ones here are a few overlapping moves, up to 512 bytes 16 at a time,
// longer copies one string move of bytes (which processors with fast string moves, Intel's
// since 2012 and AMD's since 2017, do in whole lines). Built without the compiler's own
// memcpy and memcmp (see CMakeLists.txt), so that none of it turns into a call of itself.
#include <emmintrin.h>

#include <bit>
#include <cstddef>
#include <cstdint>

namespace
{
template <typename T>
T Load(const unsigned char* from) noexcept
{
    T value;
    __builtin_memcpy(&value, from, sizeof value);
    return value;
}

template <typename T>
void Store(unsigned char* to, T value) noexcept
{
    __builtin_memcpy(to, &value, sizeof value);
}

__m128i Load16(const unsigned char* from) noexcept
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
}

void Store16(unsigned char* to, __m128i value) noexcept
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), value);
}

/// The difference of the first unequal bytes of the 16 at `a` and `b`, 0 when all are equal.
int Compare16(const unsigned char* a, const unsigned char* b) noexcept
{
    const auto equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Load16(a), Load16(b))));
    if (equal == 0xFFFF)
        return 0;
    const int at = std::countr_zero(~equal);
    return static_cast<int>(a[at]) - static_cast<int>(b[at]);
}
} // namespace

extern "C" void* memcpy(void* __restrict destination, const void* __restrict source, std::size_t count)
{
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    if (count <= 16)
    {
        // Both moves of a pair read before either writes.
        if (count >= 8)
        {
            const auto head = Load<std::uint64_t>(from);
            const auto tail = Load<std::uint64_t>(from + count - 8);
            Store(to, head);
            Store(to + count - 8, tail);
        }
        else if (count >= 4)
        {
            const auto head = Load<std::uint32_t>(from);
            const auto tail = Load<std::uint32_t>(from + count - 4);
            Store(to, head);
            Store(to + count - 4, tail);
        }
        else if (count > 0)
        {
            const unsigned char first = from[0];
            const unsigned char middle = from[count / 2];
            const unsigned char last = from[count - 1];
            to[0] = first;
            to[count / 2] = middle;
            to[count - 1] = last;
        }
        return destination;
    }
    if (count <= 32)
    {
        const __m128i head = Load16(from);
        const __m128i tail = Load16(from + count - 16);
        Store16(to, head);
        Store16(to + count - 16, tail);
        return destination;
    }
    if (count <= 512)
    {
        const __m128i tail = Load16(from + count - 16);
        for (std::size_t i = 0; i + 16 < count; i += 16)
            Store16(to + i, Load16(from + i));
        Store16(to + count - 16, tail);
        return destination;
    }
    __asm__ volatile("rep movsb" : "+D"(to), "+S"(from), "+c"(count) : : "memory");
    return destination;
}

extern "C" int memcmp(const void* first, const void* second, std::size_t count)
{
    const auto* a = static_cast<const unsigned char*>(first);
    const auto* b = static_cast<const unsigned char*>(second);
    if (count < 16)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            if (a[i] != b[i])
                return static_cast<int>(a[i]) - static_cast<int>(b[i]);
        }
        return 0;
    }
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16)
    {
        if (const int difference = Compare16(a + i, b + i); difference != 0)
            return difference;
    }
    // The last 16 again, overlapping bytes already found equal.
    return i == count ? 0 : Compare16(a + count - 16, b + count - 16);
}
