// The one order of the reports a folder or a pattern stands for, wherever they are listed.
#include "batch/NameOrder.h"

#include "convert/StringRules.h"

#include <algorithm>

namespace
{
bool FoldedBefore(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // As bytes, so that a name beyond ASCII (UTF-8) follows
        // the ASCII names, as the tie-break below orders them.
        return static_cast<unsigned char>(FoldAsciiCase(x)) < static_cast<unsigned char>(FoldAsciiCase(y));
    });
}

// Case-free order first; names equal but for case by their bytes.
bool NameBefore(const std::string& a, const std::string& b)
{
    if (FoldedBefore(a, b))
        return true;
    return !FoldedBefore(b, a) && a < b;
}
} // namespace

void SortByName(std::vector<std::string>& names)
{
    std::sort(names.begin(), names.end(), NameBefore);
}
