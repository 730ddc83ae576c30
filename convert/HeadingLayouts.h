#pragma once

#include "convert/ColumnFilling.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

/// A quick fingerprint of a text: equal texts give equal ones, and texts that differ mostly do
/// not (their lengths, first and last bytes), so a look through kept texts compares whole texts
/// only where the fingerprints are equal.
inline std::uint64_t TextFingerprint(std::string_view text) noexcept
{
    std::uint64_t front = 0;
    std::uint64_t back = 0;
    const std::size_t size = text.size();
    if (size == 0)
        return 0; // an empty view may carry no pointer at all
    const std::size_t taken = size < 8 ? size : 8;
    std::memcpy(&front, text.data(), taken);
    std::memcpy(&back, text.data() + size - taken, taken);
    return (front * 0x9E3779B97F4A7C15ULL) ^ (back + size) * 0xC2B2AE3D27D4EB4FULL;
}

/// A block's column heading as the converter uses it, worked out from its cleaned "AX " line.
struct HeadingLayout
{
    std::string line;                    ///< the cleaned "AX " line
    std::string text;                    ///< the heading after "AX", trimmed
    std::vector<std::string_view> names; ///< the words of `text`, each up to a backslash; views into `text`
    ColumnFilling filling;               ///< how the heading's rows fill the records' fields
    std::uint64_t lastUse = 0;           ///< when the layout was last asked for; 0 while it holds none
};

/// The headings a converter has seen, kept by the bytes of their lines: a report prints its
/// few block layouts over and over, and each is split and worked out once. At most kLayouts
/// are kept; a new one takes the place of the one asked for longest ago. The layouts do not
/// move, so the views into them stay valid until their place is taken.
class CHeadingLayouts
{
public:
    static constexpr std::size_t kLayouts = 16;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    /// The place of the layout of the cleaned heading `line`, worked out under `fill` when it is
    /// not kept. The layout asked for last before keeps its place.
    std::size_t Find(std::string_view line, FillChoice fill);
    const HeadingLayout& operator[](std::size_t place) const noexcept { return m_layouts[place]; }

private:
    std::array<HeadingLayout, kLayouts> m_layouts;
    std::array<std::uint64_t, kLayouts> m_fingerprints{}; ///< of the layouts' lines, side by side
    std::uint64_t m_nClock = 0;
};
