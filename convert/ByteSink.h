#pragma once

#include <cstddef>
#include <memory>
#include <system_error>

/// Memory that a writer composes bytes in, and that a sink may take over instead of copying
/// what it holds.
struct SinkBlock
{
    std::unique_ptr<char[]> bytes;
    std::size_t capacity = 0;
};

/// Where the import file's bytes go: a file, or memory in tests.
class CByteSink
{
public:
    virtual ~CByteSink() = default;

    /// Writes all `size` bytes; gives why it failed, or an empty error when every byte went.
    virtual std::error_code Write(const char* data, std::size_t size) = 0;
    /// Writes the first `size` bytes of `block`. A sink that writes them later may keep the
    /// block and leave another of at least its capacity in its place; by default the bytes
    /// are written at once and the block stays as it is.
    virtual std::error_code WriteBlock(SinkBlock& block, std::size_t size) { return Write(block.bytes.get(), size); }
    /// How many bytes a writer best gathers before it hands them over.
    virtual std::size_t BlockBytes() const noexcept { return kDefaultBlockBytes; }

    static constexpr std::size_t kDefaultBlockBytes = 64 * 1024;
};
