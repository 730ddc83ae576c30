#include "convert/InsertedText.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace
{

// Each kind of byte at every place of lines around the 16-byte stretches, inside a buffer of
// such bytes so that a byte read beyond the line would be found.
TEST(InsertedTextTest, FindLineBytesSeesEachKindAtEveryPlaceAndNothingBeyond)
{
    const struct
    {
        char byte;
        bool bStructure;
        bool bBackslash;
    } kinds[] = {{'\x03', true, false}, {'\r', true, false}, {'\\', false, true}};
    for (const auto& kind : kinds)
    {
        for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 47u, 60u})
        {
            // The line lies between stretches made of the byte looked for.
            const std::string around(20, kind.byte);
            std::string buffer = around + std::string(size, 'A') + around;
            const std::string_view line(buffer.data() + around.size(), size);
            const LineBytes none = FindLineBytes(line);
            EXPECT_FALSE(none.bStructure || none.bBackslash) << "size " << size;
            for (std::size_t at = 0; at < size; ++at)
            {
                buffer[around.size() + at] = kind.byte;
                const LineBytes found = FindLineBytes(line);
                EXPECT_EQ(found.bStructure, kind.bStructure) << "size " << size << " at " << at;
                EXPECT_EQ(found.bBackslash, kind.bBackslash) << "size " << size << " at " << at;
                buffer[around.size() + at] = 'A';
            }
        }
    }
}

TEST(InsertedTextTest, FindLineBytesSeesBothKindsInOneLine)
{
    const LineBytes found = FindLineBytes("DIM D1= NAME\\'c4 OF PLANE\x03PLN_96 UNITS=MM");
    EXPECT_TRUE(found.bStructure);
    EXPECT_TRUE(found.bBackslash);
    // A line feed or another control byte is neither kind.
    const LineBytes plain = FindLineBytes("DIM D1=\tFLATNESS OF PLANE PLN_96 UNITS=MM\n\x01\x0E");
    EXPECT_FALSE(plain.bStructure);
    EXPECT_FALSE(plain.bBackslash);
}

} // namespace
