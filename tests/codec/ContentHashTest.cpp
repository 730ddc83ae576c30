/*
 * Pins the content hash to known digests and checks that it depends on the bytes alone, not on how
 * they are cut up, how a reader pulls them or which kernel computes them. The digest of a single
 * Add is the reference for the pieces and for the converting read. In that read a hashing source
 * sits between the report in memory and the reader, so the hasher sees bytes as the conversion
 * asks for them. Where a hasher is used again, Reset must come before the next bytes, or the
 * digest would cover the earlier ones too.
 */
#include "codec/ContentHash.h"
#include "convert/ImportWriter.h"
#include "convert/MemorySource.h"
#include "convert/ReportConverter.h"
#include "convert/ReportReader.h"
#include "convert/StringSink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace
{
ContentHash HashOf(std::string_view bytes)
{
    CContentHasher hasher;
    hasher.Add(bytes.data(), bytes.size());
    return hasher.Digest();
}

// Binary mode keeps the line ends as stored; translated ones would change both length and hash.
std::string Bracket7()
{
    std::ifstream in(RTF_TEST_DATA_DIR "/convert/bracket7.rtf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
} // namespace

TEST(ContentHashTest, KnownDigestsAndTheirHex)
{
    // The digests xxh128sum prints for these bytes.
    EXPECT_EQ(HashOf("").Hex(), "99aa06d3014798d86001c324468d497f");
    EXPECT_EQ(HashOf("abc").Hex(), "06b05ab6733a618578af5f94892f3950");
    const ContentHash hash = HashOf("abc");
    EXPECT_EQ(ContentHash::FromHex(hash.Hex()), hash);
    // Upper-case digits are read as well, though Hex writes lower case.
    EXPECT_EQ(ContentHash::FromHex("06B05AB6733A618578AF5F94892F3950"), hash);
    // Refused in turn: no digits, 31 digits, 32 digits with a blank after them, and 32 characters
    // of which the first is no hex digit.
    for (const char* notAHash : {"", "06b05ab6733a618578af5f94892f395", "06b05ab6733a618578af5f94892f3950 ",
                                 "g6b05ab6733a618578af5f94892f3950"})
        EXPECT_EQ(ContentHash::FromHex(notAHash), std::nullopt) << notAHash;
}

TEST(ContentHashTest, PiecesOfAnySizeGiveTheDigestOfTheWhole)
{
    // Longer than XXH3's internal block and stripe sizes, so that every boundary kind is crossed.
    std::string bytes;
    // The shifted term keeps the bytes from repeating every 256 places, so a piece hashed at the
    // wrong offset is more likely to show.
    for (int i = 0; i < 2500; ++i)
        bytes += static_cast<char>((i * 131) ^ (i >> 3));
    const ContentHash whole = HashOf(bytes);
    CContentHasher hasher;
    // The first and last cuts leave one piece empty, so an Add of zero bytes must not change the
    // digest.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut)
    {
        hasher.Reset();
        hasher.Add(bytes.data(), cut);
        hasher.Add(bytes.data() + cut, bytes.size() - cut);
        ASSERT_EQ(hasher.Digest(), whole) << "cut at " << cut;
    }
}

TEST(ContentHashTest, TheConvertingReadHashesEveryByteOfTheReport)
{
    // Through the reader as the run reads a report: reads of every size up to past the report's
    // length, and chunk sizes the reader refills at different places.
    const std::string report = Bracket7();
    const ContentHash whole = HashOf(report);
    CReportConverter converter(ConvertOptions{});
    CContentHasher hasher;
    for (const std::size_t maxRead :
         {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{4096}, report.size()})
        for (const std::size_t chunk : {std::size_t{16}, std::size_t{333}, CReportReader::kChunkBytes})
        {
            hasher.Reset();
            CMemorySource memory(report, maxRead);
            CHashingSource source(memory, hasher);
            CReportReader reader(source, chunk);
            std::string out;
            CStringSink sink(out);
            CImportWriter writer(sink);
            converter.ConvertStreams(reader, writer);
            // This holds only if the conversion pulls the source to its end and no byte is hashed
            // twice, even when the reader refills.
            EXPECT_EQ(hasher.Digest(), whole) << "reads of " << maxRead << ", chunks of " << chunk;
        }
}

TEST(ContentHashTest, BothKernelsGiveTheSameDigests)
{
    std::string bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += static_cast<char>((i * 7919) >> 2);
    CContentHasher chosen;
    CContentHasher base;
    // One hasher is held to the base kernel, the other keeps the kernel it chose for this machine.
    base.UseBaseKernel();
    // The sizes lie on both sides of 16, 128 and 240 bytes, where XXH3 changes its method for
    // short input, and of its 1024-byte block.
    for (const std::size_t size : {0u, 1u, 16u, 17u, 128u, 129u, 240u, 241u, 1024u, 1025u, 5000u})
    {
        chosen.Reset();
        base.Reset();
        chosen.Add(bytes.data(), size);
        base.Add(bytes.data(), size);
        EXPECT_EQ(chosen.Digest(), base.Digest()) << size;
    }
    // Shows in the test's output whether AVX2 took part in the comparison on this machine.
    std::printf("The hasher uses the %s kernel here.\n", chosen.UsesAvx2() ? "AVX2" : "SSE2");
}
