// A drop is treated as a Browse that chose the reports it gives: dropped files as they are,
// dropped folders by the report files directly inside them (not in their subfolders: a drop
// of a large tree must not pull in reports the user never saw). Missing paths, devices and
// folders without reports give nothing, and are named when the drop as a whole gave nothing.
#include "dialog/ReportDrop.h"

#include "batch/BatchProblem.h"
#include "batch/FolderReports.h"
#include "dialog/FileFilters.h"
#include "dialog/FileSelection.h"
#include "platform/Files.h"
#include "platform/PathSeparator.h"

#include <iterator>

namespace
{
// "/reports/" as "/reports", but a root folder ("/", "C:\\") as it is.
std::string WithoutTrailingSeparator(const std::string& folder)
{
    std::string trimmed = folder;
    while (trimmed.size() > 1 && IsPathSeparator(trimmed.back()) && DirectoryOf(trimmed) != trimmed)
        trimmed.pop_back();
    return trimmed;
}

void AddFolder(const std::string& folder, DroppedReports& dropped)
{
    FolderReports inside = ReportsInFolder(folder);
    if (inside.error)
        dropped.skipped.push_back({folder, DropSkip::Reason::FolderUnreadable, inside.error});
    else if (inside.reports.empty())
        dropped.skipped.push_back({folder, DropSkip::Reason::NoReportsInside, {}});
    else
    {
        if (dropped.firstFolder.empty())
            dropped.firstFolder = WithoutTrailingSeparator(folder);
        for (const std::string_view path : inside.reports)
            dropped.reports.emplace_back(path);
    }
}

std::string SkipText(const DropSkip& skip)
{
    std::string quoted = "'" + skip.path + "'";
    switch (skip.reason)
    {
    case DropSkip::Reason::Missing:
        return quoted + " does not exist";
    case DropSkip::Reason::NotAFile:
        return quoted + " is not a regular file (a pipe, device or socket)";
    case DropSkip::Reason::NoReportsInside:
        return "the folder " + quoted + " holds no reports (" + std::string(kReportFilters.front().display) + ")";
    case DropSkip::Reason::FolderUnreadable:
        return "cannot read the folder " + quoted + ": " + SystemReasonText(skip.error);
    }
    return quoted;
}
} // namespace

DroppedReports ReportsOfDrop(const std::vector<std::string>& droppedPaths)
{
    DroppedReports dropped;
    for (const std::string& path : droppedPaths)
    {
        // A device's name is not even looked at: on Windows asking for its attributes opens it.
        if (NamesADevice(path))
        {
            dropped.skipped.push_back({path, DropSkip::Reason::NotAFile, {}});
            continue;
        }
        switch (KindOfPath(path))
        {
        case FileKind::Regular:
            dropped.reports.push_back(path);
            break;
        case FileKind::Folder:
            AddFolder(path, dropped);
            break;
        case FileKind::Missing:
            dropped.skipped.push_back({path, DropSkip::Reason::Missing, {}});
            break;
        case FileKind::Other:
            dropped.skipped.push_back({path, DropSkip::Reason::NotAFile, {}});
            break;
        }
    }
    return dropped;
}

namespace
{
DialogMessage MessageOfSkips(const DroppedReports& dropped, const char* headline)
{
    DialogMessage message;
    message.caption = kProgramCaption;
    message.icon = MessageIcon::Information;
    message.text = headline;
    std::vector<std::string> lines;
    for (const DropSkip& skip : dropped.skipped)
        lines.push_back(SkipText(skip));
    AppendList(message, lines, lines);
    return message;
}
} // namespace

DialogMessage MessageOfEmptyDrop(const DroppedReports& dropped)
{
    return MessageOfSkips(dropped, "Nothing was added to the list of reports:");
}

std::optional<DialogMessage> MessageOfOpenedReports(const DroppedReports& dropped)
{
    if (dropped.reports.empty())
        return MessageOfEmptyDrop(dropped);
    if (dropped.skipped.empty())
        return std::nullopt;
    return MessageOfSkips(dropped, "These were not added to the list of reports:");
}
