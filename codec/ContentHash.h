#pragma once

#include "convert/ByteSink.h"
#include "convert/ByteSource.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// A report's content identity: the 128-bit XXH3 digest of its bytes. The same bytes give the
/// same digest on every system and build, so a renamed or copied report is known again.
struct ContentHash
{
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    auto operator<=>(const ContentHash&) const = default;

    /// The 32 lower-case hex digits, high half first, as `xxh128sum` prints them.
    std::string Hex() const;
    static constexpr std::size_t kHexDigits = 32;
    /// Writes the same digits at `out`, which has room for kHexDigits.
    void WriteHex(char* out) const;
    /// The digest of 32 hex digits in either case; none for anything else.
    static std::optional<ContentHash> FromHex(std::string_view hex);
};

/// Builds the digest of bytes given in pieces of any size: the pieces' order counts, their
/// boundaries do not.
class CContentHasher
{
public:
    CContentHasher();
    ~CContentHasher();
    CContentHasher(const CContentHasher&) = delete;
    CContentHasher& operator=(const CContentHasher&) = delete;

    /// Starts afresh, as if no byte had been added.
    void Reset();
    void Add(const char* data, std::size_t size);
    /// The digest of every byte added since the last Reset.
    ContentHash Digest() const;

    /// True when it hashes with the AVX2 kernel (chosen when the processor has AVX2).
    bool UsesAvx2() const;
    /// Hashes with the kernel that every processor runs from now on, starting afresh (for the
    /// tests, which compare the two kernels).
    void UseBaseKernel();

private:
    struct State;
    std::unique_ptr<State> m_pState;
};

/// A byte source that passes every byte it reads from another through a hasher, so that a
/// report's digest comes from the one read that converts it.
class CHashingSource final : public CByteSource
{
public:
    CHashingSource(CByteSource& source, CContentHasher& hasher) : m_source(source), m_hasher(hasher) {}

    SourceRead Read(char* buffer, std::size_t capacity) override
    {
        const SourceRead read = m_source.Read(buffer, capacity);
        m_hasher.Add(buffer, read.count);
        return read;
    }

private:
    CByteSource& m_source;
    CContentHasher& m_hasher;
};

/// A byte sink that passes every byte written to another through a hasher and counts them, so
/// that the import file's digest and size come from the writing itself.
class CHashingSink final : public CByteSink
{
public:
    CHashingSink(CByteSink& sink, CContentHasher& hasher) : m_sink(sink), m_hasher(hasher) {}

    std::error_code Write(const char* data, std::size_t size) override
    {
        const std::error_code error = m_sink.Write(data, size);
        if (!error)
        {
            m_hasher.Add(data, size);
            m_nBytes += size;
        }
        return error;
    }
    /// The bytes written whole so far.
    std::uint64_t Bytes() const noexcept { return m_nBytes; }

private:
    CByteSink& m_sink;
    CContentHasher& m_hasher;
    std::uint64_t m_nBytes = 0;
};
