#pragma once

#include <cstddef>
#include <system_error>

/// Where the import file's bytes go: a file, or memory in tests.
class CByteSink
{
public:
    virtual ~CByteSink() = default;

    /// Writes all `size` bytes; gives why it failed, or an empty error when every byte went.
    virtual std::error_code Write(const char* data, std::size_t size) = 0;

    /// Memory of the sink's own of at least `bytes` bytes, to compose the next bytes in: taken
    /// by Commit, they need no copy. Null (the default) for a sink that has none, whose bytes
    /// go by Write. The room lasts until the next Commit, Room or Write.
    virtual char* Room(std::size_t bytes, std::size_t& size)
    {
        static_cast<void>(bytes);
        size = 0;
        return nullptr;
    }
    /// Takes the first `size` bytes of the room last given as written, as Write would.
    virtual std::error_code Commit(std::size_t size)
    {
        static_cast<void>(size);
        return {};
    }
};
