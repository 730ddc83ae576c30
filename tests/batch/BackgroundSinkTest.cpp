#include "batch/BackgroundSink.h"

#include "convert/StringSink.h"
#include "tests/support/Gate.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace
{

constexpr std::size_t kBlock = CBackgroundSink::kBlockBytes;

/// Bytes that tell every position apart from its neighbours, so that a lost, doubled or moved
/// piece shows.
std::string Pattern(std::size_t size)
{
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return text;
}

/// A sink that takes `failAt` writes and fails every one after, and notes the thread of each.
class CFailingSink final : public CByteSink
{
public:
    explicit CFailingSink(std::size_t failAt) : m_nFailAt(failAt) {}

    std::error_code Write(const char* data, std::size_t size) override
    {
        ++m_nWrites;
        m_threads.push_back(std::this_thread::get_id());
        m_data.push_back(data);
        if (m_nWrites > m_nFailAt)
            return std::error_code(ENOSPC, std::generic_category());
        m_strBytes.append(data, size);
        return {};
    }

    std::size_t m_nFailAt;
    std::size_t m_nWrites = 0;
    std::string m_strBytes;
    std::vector<std::thread::id> m_threads;
    std::vector<const char*> m_data; ///< where each write's bytes lay
};

/// A sink that holds each write at a gate, so that the caller runs ahead of the thread.
class CHeldSink final : public CByteSink
{
public:
    std::error_code Write(const char* data, std::size_t size) override
    {
        m_gate.Wait();
        m_strBytes.append(data, size);
        return {};
    }

    CGate m_gate;
    std::string m_strBytes;
};

// Pieces of every size around the block's: the other sink gets the same bytes in the same
// order, whole once drained, with a thread of its own or on the caller's.
TEST(BackgroundSinkTest, BytesArriveWholeAndInOrder)
{
    const std::vector<std::vector<std::size_t>> cases = {
        {}, {1}, {kBlock - 1, 1}, {kBlock}, {kBlock + 1}, {3 * kBlock + 5, 17, kBlock - 17, 2}, {100, 200, 300},
    };
    for (const bool bThread : {true, false})
        for (const std::vector<std::size_t>& pieces : cases)
        {
            SCOPED_TRACE(bThread ? "thread" : "caller's thread");
            std::size_t total = 0;
            for (const std::size_t size : pieces)
                total += size;
            const std::string bytes = Pattern(total);
            CFailingSink inner(SIZE_MAX);
            {
                CBackgroundSink sink(inner, bThread);
                std::size_t at = 0;
                for (const std::size_t size : pieces)
                {
                    EXPECT_FALSE(sink.Write(bytes.data() + at, size));
                    at += size;
                }
                EXPECT_FALSE(sink.Drain());
                EXPECT_EQ(inner.m_strBytes.size(), total);
                EXPECT_TRUE(inner.m_strBytes == bytes) << "pieces: " << pieces.size();
                // Drained, the other sink is the caller's again; a second Drain has nothing to do.
                EXPECT_FALSE(sink.Drain());
            }
            EXPECT_EQ(inner.m_strBytes.size(), total);
        }
}

// Small pieces (the records of small reports) are gathered and go, on the sink's thread,
// once they make kSmallPieceBytes; larger ones fill whole blocks.
TEST(BackgroundSinkTest, SmallPiecesGoTogetherOnTheSinksThread)
{
    CFailingSink inner(SIZE_MAX);
    CBackgroundSink sink(inner);
    constexpr std::size_t kSmall = CBackgroundSink::kSmallPieceBytes;
    const std::string bytes = Pattern(2 * kSmall + CBackgroundSink::kBlockBytes);
    std::size_t at = 0;
    while (at + 1000 < kSmall)
    {
        EXPECT_FALSE(sink.Write(bytes.data() + at, 1000));
        at += 1000;
    }
    EXPECT_TRUE(inner.m_strBytes.empty());
    EXPECT_FALSE(sink.Write(bytes.data() + at, 1000)); // makes kSmallPieceBytes: handed over
    at += 1000;
    EXPECT_FALSE(sink.Write(bytes.data() + at, bytes.size() - at)); // one large piece
    EXPECT_FALSE(sink.Drain());
    EXPECT_TRUE(inner.m_strBytes == bytes);
    ASSERT_GE(inner.m_threads.size(), 2U);
    for (const std::thread::id thread : inner.m_threads)
        EXPECT_NE(thread, std::this_thread::get_id());
}

// Without a thread of its own (one processor), small pieces are still gathered, and a large
// piece goes to the other sink where it lies, not copied first; all of it on the caller's
// thread.
TEST(BackgroundSinkTest, OnTheCallersThreadLargePiecesGoAsTheyLie)
{
    CFailingSink inner(SIZE_MAX);
    CBackgroundSink sink(inner, false);
    constexpr std::size_t kSmall = CBackgroundSink::kSmallPieceBytes;
    const std::string bytes = Pattern(3 * kSmall + 10);
    EXPECT_FALSE(sink.Write(bytes.data(), 10));
    EXPECT_FALSE(sink.Write(bytes.data() + 10, 20));
    EXPECT_TRUE(inner.m_strBytes.empty());
    EXPECT_FALSE(sink.Write(bytes.data() + 30, 2 * kSmall)); // the 30 gathered first, then this
    EXPECT_FALSE(sink.Write(bytes.data() + 30 + 2 * kSmall, bytes.size() - 30 - 2 * kSmall));
    EXPECT_FALSE(sink.Drain());
    EXPECT_TRUE(inner.m_strBytes == bytes);
    ASSERT_EQ(inner.m_nWrites, 3U);
    EXPECT_EQ(inner.m_data[1], bytes.data() + 30);
    for (const std::thread::id thread : inner.m_threads)
        EXPECT_EQ(thread, std::this_thread::get_id());
}

// A failure of the other sink is told by the next handing over and by Drain, and nothing
// behind it is written: the file would have a hole.
TEST(BackgroundSinkTest, FailureIsToldAndStopsTheWriting)
{
    for (const bool bThread : {true, false})
    {
        SCOPED_TRACE(bThread ? "thread" : "caller's thread");
        CFailingSink inner(1);
        CBackgroundSink sink(inner, bThread);
        const std::string bytes = Pattern(4 * kBlock);
        EXPECT_FALSE(sink.Write(bytes.data(), kBlock));
        std::error_code told;
        for (std::size_t i = 1; i < 4 && !told; ++i)
            told = sink.Write(bytes.data() + i * kBlock, kBlock);
        const std::error_code drained = sink.Drain();
        EXPECT_EQ(drained, std::errc::no_space_on_device);
        EXPECT_EQ(inner.m_nWrites, 2U);
        EXPECT_EQ(inner.m_strBytes, bytes.substr(0, kBlock));
        EXPECT_EQ(told, std::errc::no_space_on_device);
        EXPECT_EQ(sink.Write("more", 4), std::errc::no_space_on_device);
        EXPECT_EQ(sink.Drain(), std::errc::no_space_on_device);
        EXPECT_EQ(inner.m_nWrites, 2U);
    }
}

// The caller goes on while the thread is held, by one block at most; a sink destroyed without
// Drain ends its thread once the write in hand is done, and writes no more.
TEST(BackgroundSinkTest, CallerRunsAheadByOneBlockAndEndsCleanly)
{
    CHeldSink inner;
    const std::string bytes = Pattern(2 * kBlock);
    std::thread opener;
    {
        CBackgroundSink sink(inner);
        EXPECT_FALSE(sink.Write(bytes.data(), kBlock));              // handed over; the thread waits at the gate
        EXPECT_FALSE(sink.Write(bytes.data() + kBlock, kBlock - 1)); // gathered meanwhile
        opener = std::thread([&inner] { inner.m_gate.Open(); });
    }
    opener.join();
    EXPECT_EQ(inner.m_strBytes, bytes.substr(0, kBlock));
}

} // namespace
