/*
 * Makes the random names of temporary import files and recognises them again. The maker and both
 * checks share one prefix, digit count and suffix, so a change to the pattern reaches all three.
 * The checks differ only in whether letter case counts.
 */
#include "batch/TemporaryImportName.h"

#include "convert/StringRules.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string_view>

namespace
{
constexpr int kDigits = 16;
constexpr std::string_view kSuffix = ".part";
} // namespace

std::string TemporaryImportName()
{
    constexpr const char* kHexDigits = "0123456789abcdef";
    // The system's random source; the exclusive create, not the name, keeps two runs apart,
    // so a name that repeats only costs another attempt.
    static_assert(sizeof(std::random_device::result_type) >= 4);
    std::random_device random;
    // Two draws fill the 64 bits that 16 hex digits need, 4 bits each.
    std::uint64_t bits = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    std::string name = kTemporaryImportPrefix;
    // The lowest four bits come first: bits ending in 0x1A give "a", then "1".
    for (int i = 0; i < kDigits; ++i, bits >>= 4)
        name += kHexDigits[bits & 0x0F];
    name += kSuffix;
    return name;
}

bool IsTemporaryImportName(std::string_view name)
{
    const std::string_view prefix = kTemporaryImportPrefix;
    // The length, 17 + 16 + 5 = 38, is tested first, so the substr calls and the subtraction after
    // it stay within the name.
    if (name.size() != prefix.size() + kDigits + kSuffix.size() ||
        !EqualNoCase(name.substr(0, prefix.size()), prefix) ||
        !EqualNoCase(name.substr(name.size() - kSuffix.size()), kSuffix))
        return false;
    const std::string_view digits = name.substr(prefix.size(), kDigits);
    return std::all_of(digits.begin(), digits.end(), [](char c) {
        const char folded = FoldAsciiCase(c);
        return (folded >= '0' && folded <= '9') || (folded >= 'a' && folded <= 'f');
    });
}

bool IsExactTemporaryImportName(std::string_view name)
{
    const std::string_view prefix = kTemporaryImportPrefix;
    if (name.size() != prefix.size() + kDigits + kSuffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(kSuffix))
        return false;
    const std::string_view digits = name.substr(prefix.size(), kDigits);
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}
