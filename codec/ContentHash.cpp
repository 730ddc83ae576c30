// XXH3-128 of the xxHash library, compiled from its header into this program (see
// ContentHashKernel.h), so that the Linux and the Windows build hash with the same code.
#include "codec/ContentHash.h"

#include "codec/ContentHashKernel.h"

#include <array>
#include <cstring>

namespace
{
/// The value of each byte as a hex digit, 0xFF for a byte that is none: one look per digit, as
/// the run log's look for earlier conversions reads a digest on every few dozen bytes.
constexpr std::array<unsigned char, 256> kHexValues = [] {
    std::array<unsigned char, 256> values{};
    values.fill(0xFF);
    for (std::size_t i = 0; i < 10; ++i)
        values['0' + i] = static_cast<unsigned char>(i);
    for (std::size_t i = 0; i < 6; ++i)
    {
        values['a' + i] = static_cast<unsigned char>(10 + i);
        values['A' + i] = static_cast<unsigned char>(10 + i);
    }
    return values;
}();
} // namespace

std::string ContentHash::Hex() const
{
    std::string hex(kHexDigits, '0');
    WriteHex(hex.data());
    return hex;
}

void ContentHash::WriteHex(char* out) const
{
    // Two digits per byte, the high half's bytes first, each half's most significant first.
    static constexpr std::array<char, 512> kPairs = [] {
        constexpr char kDigits[] = "0123456789abcdef";
        std::array<char, 512> pairs{};
        for (std::size_t i = 0; i < 256; ++i)
        {
            pairs[2 * i] = kDigits[i >> 4];
            pairs[2 * i + 1] = kDigits[i & 0xF];
        }
        return pairs;
    }();
    for (int i = 0; i < 8; ++i)
    {
        const int shift = 8 * (7 - i);
        std::memcpy(out + 2 * i, &kPairs[2 * ((high >> shift) & 0xFF)], 2);
        std::memcpy(out + 16 + 2 * i, &kPairs[2 * ((low >> shift) & 0xFF)], 2);
    }
}

std::optional<ContentHash> ContentHash::FromHex(std::string_view hex)
{
    if (hex.size() != 32)
        return std::nullopt;
    const auto half = [&](std::size_t from, std::uint64_t& value) {
        unsigned char seen = 0;
        for (std::size_t i = from; i < from + 16; ++i)
        {
            const unsigned char digit = kHexValues[static_cast<unsigned char>(hex[i])];
            seen |= digit;
            value = (value << 4) | (digit & 0xFu);
        }
        return (seen & 0xF0) == 0;
    };
    ContentHash hash;
    if (!half(0, hash.high) || !half(16, hash.low))
        return std::nullopt;
    return hash;
}

namespace
{
const ContentHashKernel& KernelOfThisProcessor()
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    if (__builtin_cpu_supports("avx2"))
        return kContentHashAvx2;
#endif
    return kContentHashSse2;
}
} // namespace

struct CContentHasher::State
{
    alignas(kContentHashStateAlignment) unsigned char xxh[kContentHashStateBytes];
    const ContentHashKernel* kernel = &KernelOfThisProcessor();
};

CContentHasher::CContentHasher() : m_pState(std::make_unique<State>())
{
    Reset();
}

CContentHasher::~CContentHasher() = default;

void CContentHasher::Reset()
{
    m_pState->kernel->reset(m_pState->xxh);
}

void CContentHasher::Add(const char* data, std::size_t size)
{
    if (size > 0)
        m_pState->kernel->update(m_pState->xxh, data, size);
}

ContentHash CContentHasher::Digest() const
{
    ContentHash hash;
    m_pState->kernel->digest(m_pState->xxh, hash.high, hash.low);
    return hash;
}

bool CContentHasher::UsesAvx2() const
{
    return m_pState->kernel == &kContentHashAvx2;
}

void CContentHasher::UseBaseKernel()
{
    m_pState->kernel = &kContentHashSse2;
    Reset();
}
