// Selections are described the way the classic open-file dialog answers them (a path name, a
// file title and, for several files, the names inside one folder), because the report folder
// and the database folder are defined by that answer: the path name less the file title.
#include "dialog/FileSelection.h"

#include "platform/PathSeparator.h"

#include <algorithm>

namespace
{
bool EndsWithSeparator(std::string_view text)
{
    return !text.empty() && IsPathSeparator(text.back());
}

// True when `path` lies inside `folder` (or is the folder itself).
bool IsWithin(std::string_view folder, std::string_view path)
{
    // The comparison is byte for byte, so letter case counts on every platform, and both texts
    // must use the same separators.
    if (!path.starts_with(folder))
        return false;
    // Equal length means the path is the folder itself; returning here also keeps the index on the
    // last line inside the path. A root such as "/" already ends at a name boundary.
    if (path.size() == folder.size() || EndsWithSeparator(folder))
        return true;
    // A shared prefix is not enough: "/data/rep" also starts "/data/reports/a.rtf", but the next
    // character is "o", so that path lies outside.
    return IsPathSeparator(path[folder.size()]);
}
} // namespace

std::string DirectoryOf(std::string_view path)
{
    const auto it = std::find_if(path.rbegin(), path.rend(), IsPathSeparator);
    if (it == path.rend())
        return {};
    // The reverse distance counts the characters up to and including the last separator, so one
    // less is its index: for "/a/b.rtf" 3 - 1 = 2.
    const std::size_t position = static_cast<std::size_t>(path.rend() - it) - 1;
    const std::string_view before = path.substr(0, position);
    // A root keeps its separator: "/a.rtf" gives "/" and not an empty text, and "C:" alone would
    // mean the drive's current folder.
    const bool isRoot = before.empty() || (kPathSeparator == '\\' && before.size() == 2 && before[1] == ':');
    return std::string(isRoot ? path.substr(0, position + 1) : before);
}

std::string CommonFolder(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return {};
    // Starts at the first path's folder and only ever moves upwards: "/r/a/x.rtf" and "/r/b/y.rtf"
    // shrink "/r/a" to "/r".
    std::string common = DirectoryOf(paths.front());
    for (const std::string& path : paths)
    {
        while (!common.empty() && !IsWithin(common, path))
        {
            std::string parent = DirectoryOf(common);
            // DirectoryOf returns a root unchanged, so without this test paths on two drives would
            // loop forever.
            if (parent == common) // a root folder has no parent
                return {};
            common = std::move(parent);
        }
    }
    return common;
}

ReportSelection DescribeSelection(const std::vector<std::string>& chosenPaths)
{
    ReportSelection selection;
    if (chosenPaths.size() == 1)
    {
        selection.pathName = chosenPaths.front();
        selection.fileTitle = std::string(FileNameOf(selection.pathName));
        return selection;
    }
    if (chosenPaths.empty())
        return selection;

    selection.pathName = CommonFolder(chosenPaths);
    const std::size_t skip =
        selection.pathName.size() + (selection.pathName.empty() || EndsWithSeparator(selection.pathName) ? 0 : 1);
    for (const std::string& path : chosenPaths)
        selection.names.push_back(path.substr(std::min(skip, path.size())));
    return selection;
}

std::vector<std::string> SelectedPaths(const ReportSelection& selection)
{
    if (selection.names.empty())
    {
        if (selection.pathName.empty())
            return {};
        return {selection.pathName};
    }
    std::vector<std::string> paths;
    paths.reserve(selection.names.size());
    for (const std::string& name : selection.names)
        paths.push_back(JoinedPath(selection.pathName, name));
    return paths;
}

std::string ReportFolderOf(const ReportSelection& selection)
{
    // Covers a bare file name and an empty selection, and keeps the subtraction below from
    // wrapping around.
    if (selection.fileTitle.size() >= selection.pathName.size())
        return {};
    return selection.pathName.substr(0, selection.pathName.size() - selection.fileTitle.size());
}

std::string DatabaseFolderOf(std::string_view chosenFile)
{
    return std::string(chosenFile.substr(0, NameStartOf(chosenFile)));
}
