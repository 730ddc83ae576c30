// The folders of a request are checked before anything on disk is touched. A control byte
// (CR, LF and the like) in the database folder would be copied into the DIRECTORY line and
// break the import file's lines; in the report folder it is a typing or scripting mistake.
// Trailing blanks of the report folder are trimmed, but where the folder as typed exists and
// the trimmed one is another existing folder, the run would write where the user did not say.
// On Windows both folders must fit the ANSI code page, in which the statistics database reads
// them, and a drive alone ("Z:") is that drive's current folder.
#include "batch/ImportLocation.h"

#include "codec/ControlByte.h"
#include "convert/StringRules.h"
#include "platform/AnsiNames.h"
#include "platform/Files.h"
#include "platform/PathSeparator.h"
#include "runlog/RunLogEntry.h"

#include <algorithm>

namespace
{
bool HoldsControlByte(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), IsControlByte);
}

BatchProblem Refusal(BatchProblem::Kind kind, const std::string& path)
{
    return {kind, path, {}, BatchProblem::Consequence::NothingConverted};
}
} // namespace

ResolvedImportLocation ResolveImportLocation(const BatchRequest& request)
{
    using Kind = BatchProblem::Kind;
    if (IsBlankFolder(request.reportFolder))
        return BatchProblem{Kind::NoReportFolder, {}, {}, BatchProblem::Consequence::None};
    const std::string_view trimmed = TrimRightView(request.reportFolder);
    if (HoldsControlByte(trimmed))
        return Refusal(Kind::ReportFolderControlByte, request.reportFolder);
    if (HoldsControlByte(request.databaseFolder))
        return Refusal(Kind::DatabaseFolderControlByte, request.databaseFolder);
    if (trimmed.size() != request.reportFolder.size() && NamesAnotherFolder(request.reportFolder, std::string(trimmed)))
        return Refusal(Kind::ReportFolderAmbiguous, request.reportFolder);
    if (!DatabaseBytesOf(request.databaseFolder))
        return Refusal(Kind::DatabaseFolderNotAnsi, request.databaseFolder);

    ImportLocation location;
    // A drive alone is the drive's current folder, which the full path names.
    location.reportFolder = IsDriveAlone(trimmed) ? AbsolutePath(std::string(trimmed)) : std::string(trimmed);
    if (!DatabaseBytesOf(location.reportFolder))
        return Refusal(Kind::ReportFolderNotAnsi, location.reportFolder);
    if (!IsPathSeparator(location.reportFolder.back()))
        location.reportFolder += kPathSeparator;
    location.importPath = location.reportFolder + kImportFileName;
    location.backupPath = location.reportFolder + kBackupFileName;
    location.lockPath = location.reportFolder + kLockFileName;
    location.runLogPath = location.reportFolder + std::string(kRunLogFileName);
    // "\\?\pipe\" (say, the folder of a report that was a device) must not have its
    // "QASTOR11.TMP" opened, which would be a pipe of that name; "\\.\C:\" writes to a drive
    // as a device path, and "NUL\" is the device.
    if (NamesADeviceFolder(location.reportFolder) || NamesADevice(location.importPath))
        return Refusal(Kind::ReportFolderIsDevice, location.reportFolder);
    return location;
}

std::string ImportDatabaseFolder(const std::string& databaseFolder)
{
    return DatabaseBytesOf(databaseFolder).value_or(std::string());
}

bool IsBlankFolder(std::string_view reportFolder)
{
    return TrimRightView(reportFolder).empty();
}
