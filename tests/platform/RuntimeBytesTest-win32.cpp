// The Windows build's own memcpy and memcmp (platform/RuntimeBytes-win32.cpp) against plain
// byte loops: every length up to past the string move's start and every start within 16
// bytes, with bytes above 0x7F (which compare as unsigned).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace
{
constexpr std::size_t kLongest = 1100;
constexpr std::size_t kGuard = 32; // bytes before and after, which must stay as they are

unsigned char PatternByte(std::size_t i)
{
    return static_cast<unsigned char>(i * 37 + 11);
}

// The lengths around every step: all up to 80, then those next to the boundaries.
std::vector<std::size_t> Lengths()
{
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 80; ++n)
        lengths.push_back(n);
    for (const std::size_t n : {std::size_t{127}, std::size_t{128}, std::size_t{129}, std::size_t{255},
                                std::size_t{256}, std::size_t{257}, std::size_t{511}, std::size_t{512},
                                std::size_t{513}, std::size_t{514}, std::size_t{1023}, std::size_t{1024}, kLongest})
        lengths.push_back(n);
    return lengths;
}

TEST(RuntimeBytesTest, CopyWritesExactlyTheBytes)
{
    std::vector<unsigned char> source(kLongest + 64);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = PatternByte(i);
    for (const std::size_t n : Lengths())
    {
        for (std::size_t from = 0; from < 16; ++from)
        {
            for (std::size_t to = 0; to < 16; to += 5)
            {
                std::vector<unsigned char> target(kGuard + 16 + kLongest + kGuard, 0xEE);
                void* const result = std::memcpy(target.data() + kGuard + to, source.data() + from, n);
                ASSERT_EQ(result, target.data() + kGuard + to);
                for (std::size_t i = 0; i < target.size(); ++i)
                {
                    const bool inside = i >= kGuard + to && i < kGuard + to + n;
                    ASSERT_EQ(target[i], inside ? source[from + i - kGuard - to] : 0xEE)
                        << "length " << n << ", from " << from << ", to " << to << ", byte " << i;
                }
            }
        }
    }
}

TEST(RuntimeBytesTest, CompareGivesTheFirstDifferenceAsUnsigned)
{
    std::vector<unsigned char> a(kLongest + 16);
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = PatternByte(i);
    for (const std::size_t n : Lengths())
    {
        for (std::size_t start = 0; start < 16; start += 3)
        {
            std::vector<unsigned char> b = a;
            ASSERT_EQ(std::memcmp(a.data() + start, b.data() + start, n), 0) << "length " << n;
            // A difference at each place (and, behind it, one the other way that must not count);
            // 0x80 against 0x7F is greater, as bytes compare unsigned.
            for (std::size_t at = 0; at < n; ++at)
            {
                b = a;
                b[start + at] = 0x7F;
                std::vector<unsigned char> high = a;
                high[start + at] = 0x80;
                if (at + 1 < n)
                    b[start + at + 1] = 0xFF;
                ASSERT_GT(std::memcmp(high.data() + start, b.data() + start, n), 0) << "length " << n << ", at " << at;
                ASSERT_LT(std::memcmp(b.data() + start, high.data() + start, n), 0) << "length " << n << ", at " << at;
            }
            // Bytes behind the length do not count.
            b = a;
            b[start + n] ^= 0xFF;
            ASSERT_EQ(std::memcmp(a.data() + start, b.data() + start, n), 0) << "length " << n;
        }
    }
}
} // namespace
