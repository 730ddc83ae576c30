// The reader's byte search finds the first match at every place around its 16-, 32- and
// 64-byte steps, and reads nothing beyond the bytes it is given; on Windows also the way it
// searches where the processor has no AVX2.
#include "convert/ByteSearch.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Search = const char* (*)(const char*, std::size_t, char) noexcept;

void ExpectFindsTheFirstAtEveryPlace(Search search)
{
    for (std::size_t size = 0; size <= 200; ++size)
    {
        // The bytes around the searched ones are the wanted byte: a search that reads beyond
        // them finds one there.
        std::string bytes(size + 2, '\x1A');
        for (std::size_t i = 1; i <= size; ++i)
            bytes[i] = static_cast<char>(0x80 + i % 64);
        const char* const p = bytes.data() + 1;
        SCOPED_TRACE(size);
        EXPECT_EQ(search(p, size, '\x1A'), nullptr);
        for (std::size_t at = 0; at < size; ++at)
        {
            std::string copy = bytes;
            copy[1 + at] = '\x1A';
            if (at + 1 < size)
                copy[2 + at] = '\x1A'; // a second one behind it does not count
            EXPECT_EQ(search(copy.data() + 1, size, '\x1A'), copy.data() + 1 + at) << "at " << at;
        }
    }
}
} // namespace

TEST(ByteSearch, FindsTheFirstAtEveryPlaceAndNothingBeyond)
{
    ExpectFindsTheFirstAtEveryPlace(&::FindByte);
}

#if defined(_WIN32)
TEST(ByteSearch, FindsTheSameWithoutAvx2)
{
    ExpectFindsTheFirstAtEveryPlace(&FindByteWithoutAvx2);
}
#endif
