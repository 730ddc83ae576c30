// The dialog puts one NUL between the folder and each name and one more after the last name;
// with one file chosen it gives that file's full path, whose name starts at the file offset,
// inside the first string rather than after it. The buffer is the answer in UTF-8, in which a
// NUL byte is never part of another character, so the strings can be found byte by byte.
#include "ui/win32/ExplorerSelection.h"

namespace
{
/// The string at position, up to its NUL; nothing when the buffer ends first.
std::optional<std::string_view> StringAt(std::string_view buffer, std::size_t position)
{
    const std::size_t end = buffer.find('\0', position);
    if (end == std::string_view::npos)
        return std::nullopt;
    return buffer.substr(position, end - position);
}
} // namespace

std::optional<ReportSelection> SelectionFromBuffer(std::string_view buffer, std::size_t fileOffset)
{
    const std::optional<std::string_view> first = StringAt(buffer, 0);
    if (!first || first->empty())
        return std::nullopt;

    ReportSelection selection;
    selection.pathName = std::string(*first);
    if (fileOffset > 0 && fileOffset < first->size())
    {
        selection.fileTitle = std::string(first->substr(fileOffset));
        return selection; // one file: its full path
    }

    std::size_t position = first->size() + 1;
    for (;;)
    {
        const std::optional<std::string_view> name = StringAt(buffer, position);
        if (!name)
            return std::nullopt; // cut: the closing NUL is missing
        if (name->empty())
            break;
        selection.names.emplace_back(*name);
        position += name->size() + 1;
    }
    if (selection.names.empty())
        return std::nullopt; // a folder without names: no answer the dialog gives
    return selection;
}
