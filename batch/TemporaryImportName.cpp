#include "batch/TemporaryImportName.h"

#include <cstdint>
#include <random>

std::string TemporaryImportName()
{
    constexpr const char* kHexDigits = "0123456789abcdef";
    constexpr int kDigits = 16;
    // The system's random source; the exclusive create, not the name, keeps two runs apart,
    // so a name that repeats only costs another attempt.
    static_assert(sizeof(std::random_device::result_type) >= 4);
    std::random_device random;
    std::uint64_t bits = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    std::string name = kTemporaryImportPrefix;
    for (int i = 0; i < kDigits; ++i, bits >>= 4)
        name += kHexDigits[bits & 0x0F];
    name += ".part";
    return name;
}
