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
    if (size >= 8) [[likely]]
    {
        // Two fixed loads: a copy of a length known only at run time would be a library call.
        std::memcpy(&front, text.data(), 8);
        std::memcpy(&back, text.data() + size - 8, 8);
    }
    else
    {
        std::memcpy(&front, text.data(), size);
        std::memcpy(&back, text.data(), size);
    }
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
    /// Which layout this is: each one a converter works out gets a number of its own there, so
    /// that the observer of that converter can know a heading again without comparing its text.
    std::uint64_t identity = 0;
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
    /// Where a line of each fingerprint (taken modulo kHints) was last found or worked out, so
    /// that a line kept is mostly found by one look; kNone before any. A place that has been
    /// given to another line since fails the look, and the search goes through all.
    static constexpr std::size_t kHints = 64;
    std::array<std::size_t, kHints> m_hints = MakeNoHints();
    std::uint64_t m_nClock = 0;
    std::uint64_t m_nNextIdentity = 1; ///< the identity of the next layout worked out

    static constexpr std::array<std::size_t, kHints> MakeNoHints() noexcept
    {
        std::array<std::size_t, kHints> hints{};
        hints.fill(kNone);
        return hints;
    }
};
