/*
 * Finds a text by scanning a compile-time table; the returned view points at a literal, so it
 * stays valid throughout the run.
 */
#include "dialog/StringTable.h"

#include <array>
#include <utility>

namespace
{
constexpr std::array<std::pair<unsigned, std::string_view>, 1> kStrings{{
    {kIdsAboutBox, "&About RTF2Qastor11..."},
}};
} // namespace

std::string_view LoadResourceString(unsigned id)
{
    for (const auto& [stringId, text] : kStrings)
    {
        if (stringId == id)
            return text;
    }
    return {};
}
