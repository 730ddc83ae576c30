#pragma once

// What files and folders dropped onto the report list give: the dropped files themselves and
// the reports inside each dropped folder. Whatever gave nothing is kept with its reason, so the
// user is told why a drop changed nothing.

#include "batch/NameOrder.h"
#include "dialog/DialogMessage.h"

#include <optional>
#include <string>
#include <system_error>
#include <vector>

/// A dropped path that gave no report.
struct DropSkip
{
    enum class Reason
    {
        Missing,          ///< nothing at that path
        NotAFile,         ///< a pipe, device or socket
        NoReportsInside,  ///< a folder without a file that the report filter matches
        FolderUnreadable, ///< a folder that could not be listed
    };

    std::string path;
    Reason reason = Reason::Missing;
    std::error_code error; ///< the system's reason for FolderUnreadable
};

/// The reports of one drop, in the order dropped; a folder stands for the files directly inside
/// it that the first report filter (*.rtf, in either case) matches, sorted by name.
struct DroppedReports
{
    std::vector<std::string> reports;
    std::vector<DropSkip> skipped;
    /// The first dropped folder that gave reports, as dropped (without a trailing separator
    /// unless it is a root folder); empty when only files gave reports.
    std::string firstFolder;
};

/// Looks at each dropped path on the file system and gathers the reports it gives.
DroppedReports ReportsOfDrop(const std::vector<std::string>& droppedPaths);

/// What the user is told when a drop added no report: each dropped path and why it gave none.
DialogMessage MessageOfEmptyDrop(const DroppedReports& dropped);

/// What the user is told of reports the program was opened with: nothing when every path gave
/// reports; else each path that gave none and why, also when the others gave some.
std::optional<DialogMessage> MessageOfOpenedReports(const DroppedReports& dropped);
