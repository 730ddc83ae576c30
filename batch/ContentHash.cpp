// XXH3-128 from the xxHash library, compiled into this file alone (XXH_INLINE_ALL), so that the
// Linux and the Windows build hash with the same code.
#include "batch/ContentHash.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace
{
// Takes letters in either case, though Hex writes only small ones; -1 marks any other character.
int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::string ContentHash::Hex() const
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(32, '0');
    for (int i = 0; i < 16; ++i)
    {
        // Digits are filled from the right: at i = 0 the lowest four bits of each half go to index
        // 15 and index 31, so high comes first.
        hex[static_cast<std::size_t>(15 - i)] = kDigits[(high >> (4 * i)) & 0xF];
        hex[static_cast<std::size_t>(31 - i)] = kDigits[(low >> (4 * i)) & 0xF];
    }
    return hex;
}

std::optional<ContentHash> ContentHash::FromHex(std::string_view hex)
{
    // A longer text would shift leading digits out of a half, a shorter one would leave low
    // incomplete.
    if (hex.size() != 32)
        return std::nullopt;
    ContentHash hash;
    for (std::size_t i = 0; i < 32; ++i)
    {
        const int value = HexDigitValue(hex[i]);
        if (value < 0)
            return std::nullopt;
        std::uint64_t& half = i < 16 ? hash.high : hash.low;
        // Each digit enters from the right: "1f" gives 1, then 0x1f. Sixteen digits fill a half.
        half = (half << 4) | static_cast<std::uint64_t>(value);
    }
    return hash;
}

struct CContentHasher::State
{
    XXH3_state_t xxh;
};

CContentHasher::CContentHasher() : m_pState(std::make_unique<State>())
{
    // XXH3 needs its state reset before the first update; zeroed memory is not enough.
    Reset();
}

CContentHasher::~CContentHasher() = default;

void CContentHasher::Reset()
{
    XXH3_128bits_reset(&m_pState->xxh);
}

void CContentHasher::Add(const char* data, std::size_t size)
{
    // An empty piece leaves the hash as it is, and its data pointer may be null.
    if (size > 0)
        XXH3_128bits_update(&m_pState->xxh, data, size);
}

ContentHash CContentHasher::Digest() const
{
    // The digest leaves the state unchanged, so Add can go on afterwards.
    const XXH128_hash_t digest = XXH3_128bits_digest(&m_pState->xxh);
    return ContentHash{digest.high64, digest.low64};
}
