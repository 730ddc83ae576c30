#pragma once

#include <cstddef>
#include <memory>
#include <utility>

/// Memory that outlives the reader or writer using it: one takes it when it is made and hands
/// it back when it ends, so that the next one, made for the next report, finds it ready. A run
/// of many small reports would otherwise get and free the same large blocks for every report,
/// and the allocator may give them back to the system and fetch them again each time.
struct KeptBuffer
{
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0; ///< how many bytes `bytes` holds at least
};

/// Takes the bytes out of `kept` when they number at least `size`, and then sets `size` to
/// their number; otherwise gives new bytes of `size`.
inline std::unique_ptr<char[]> TakeKept(KeptBuffer& kept, std::size_t& size)
{
    if (kept.bytes && kept.size >= size)
    {
        size = kept.size;
        kept.size = 0;
        return std::move(kept.bytes);
    }
    return std::make_unique_for_overwrite<char[]>(size);
}

/// Hands `bytes`, of at least `size` bytes, back to `kept` for the next user.
inline void GiveBack(KeptBuffer& kept, std::unique_ptr<char[]> bytes, std::size_t size) noexcept
{
    kept.bytes = std::move(bytes);
    kept.size = size;
}
