// Every problem text of a batch run is made here, so that the dialog and the command line
// say the same thing in the same words.
#include "batch/BatchProblem.h"
#include "batch/ImportLocation.h"

#include "batch/NamePattern.h"
#include "codec/ControlByte.h"
#include "convert/StringRules.h"
#include "platform/SystemErrors.h"

namespace
{
// Each text starts with "; " so that it can follow any finished problem text as it stands.
const char* ConsequenceText(BatchProblem::Consequence consequence)
{
    using Consequence = BatchProblem::Consequence;
    switch (consequence)
    {
    case Consequence::None:
        break;
    case Consequence::NothingConverted:
        return "; nothing was converted";
    // The run gives this only for a report that had yielded at least one record before the fault;
    // otherwise it gives None.
    case Consequence::RecordsKept:
        return "; its records up to there are in the import file";
    case Consequence::RunStopped:
        return "; the run stopped and no import file was written";
    case Consequence::NothingChanged:
        return "; nothing was changed";
    }
    // None comes here and adds nothing to the text.
    return "";
}

/// "cannot VERB WHAT 'PATH'AFTER: " with the path made visible.
std::string Opening(const char* verbAndWhat, std::string_view path, const char* after = "")
{
    // For example, "read report", the path a.rtf and " to its end" give "cannot read report
    // 'a.rtf' to its end: ", and the caller adds the reason.
    std::string text = "cannot ";
    text += verbAndWhat;
    text += " '";
    // The path is escaped here, so callers pass it raw.
    text += VisiblePath(path);
    text += '\'';
    text += after;
    text += ": ";
    return text;
}
} // namespace

std::optional<BatchProblem> ConversionProblem(const ConvertOutcome& outcome, const std::string& path,
                                              BatchProblem::Consequence readFailed)
{
    // Only a failed read carries a system error, and the caller says what became of the records,
    // since the outcome's status does not tell.
    if (outcome.status == ConvertOutcome::Status::ReportReadFailed)
        return BatchProblem{BatchProblem::Kind::ReportNotRead, path, outcome.error, readFailed};
    // A file of another kind has no consequence, whatever readFailed says; outcome.foreign keeps
    // what it is for the words.
    if (outcome.status == ConvertOutcome::Status::NotAReport)
        return BatchProblem{
            BatchProblem::Kind::ReportNotAReport, path, {}, BatchProblem::Consequence::None, outcome.foreign};
    return std::nullopt;
}

std::string SystemReasonText(const std::error_code& error)
{
    // An error code of value zero means that no reason was recorded, so it must not be put into
    // words as a success.
    if (!error)
        return "reason unknown";
    return SystemErrorText(error);
}

// A name holding a line feed between a and b is shown as "a\x0Ab", on one line. The result is for
// display only: a backslash in the name is not escaped, so the text cannot be turned back into the
// path.
std::string VisiblePath(std::string_view path)
{
    constexpr const char* kHexDigits = "0123456789ABCDEF";
    std::string shown;
    // Room for a path without control bytes, the usual case; each control byte needs three
    // characters more, and the string grows for them.
    shown.reserve(path.size());
    for (const char c : path)
    {
        if (!IsControlByte(c))
        {
            shown += c;
            continue;
        }
        // A plain char may be signed; as an unsigned byte it gives two digits from 0 to 15 for the
        // table. 0x1F gives 1 and F.
        const auto byte = static_cast<unsigned char>(c);
        shown += "\\x";
        shown += kHexDigits[byte >> 4];
        shown += kHexDigits[byte & 0x0F];
    }
    return shown;
}

// Each answer is a clause that BatchProblemText sets after the opening, so it starts in lower case
// and has no full stop.
std::string ForeignFileText(ForeignFile foreign)
{
    switch (foreign)
    {
    case ForeignFile::Pdf:
        return "it is a PDF document";
    case ForeignFile::ZipDocument:
        return "it is a ZIP archive or an office document";
    case ForeignFile::Utf16Text:
        return "it is UTF-16 text, which the converter cannot read";
    case ForeignFile::Executable:
        return "it is a program";
    case ForeignFile::Empty:
        return "it is empty";
    case ForeignFile::NoReport:
        return "it is neither RTF nor does it hold a part header or a dimension block";
    case ForeignFile::None:
        break;
    }
    // Reached for None, where nothing more exact is known.
    return "it is a file of another kind";
}

std::string BatchProblemText(const BatchProblem& problem)
{
    return BatchProblemText(problem, problem.path);
}

// The problem's own path is not read here: every text that names one uses the parameter, so a
// shortened form shows throughout. A new kind needs a case here, or its text would be the
// consequence alone.
std::string BatchProblemText(const BatchProblem& problem, std::string_view path)
{
    using Kind = BatchProblem::Kind;
    // Made for every kind, though only those that stem from a system call use it; the others give
    // fixed words.
    const std::string reason = SystemReasonText(problem.error);
    std::string text;
    switch (problem.kind)
    {
    case Kind::NoReportListed:
        text = "the list names no report";
        break;
    case Kind::NoReportFolder:
        // Returns at once, so no consequence is added: the text already says what to do.
        return "cannot write the import file: no report folder is set; choose the reports with "
               "Browse or type their folder";
    case Kind::ReportFolderControlByte:
        text = Opening("use report folder", path) + "it holds a control byte, which a folder name should not hold";
        break;
    case Kind::DatabaseFolderControlByte:
        text = Opening("use database folder", path) +
               "it holds a control byte, which would break the lines of the import file";
        break;
    case Kind::ReportFolderAmbiguous:
        // Both names are quoted, so the blanks can be seen: the folder "in " is shown as 'in ' and
        // then as 'in'.
        text = Opening("use report folder", path) + "without its trailing blanks it names another folder, '" +
               VisiblePath(TrimRightView(path)) + "'";
        break;
    case Kind::ReportFolderNotAnsi:
        text = Opening("use report folder", path) +
               "the statistics database reads folder names in the system's ANSI code page, which has no "
               "place for some of its characters";
        break;
    case Kind::ReportFolderIsDevice:
        text = Opening("use report folder", path) +
               "it lies in the system's device namespace or names a device, not a folder on a disk";
        break;
    case Kind::DatabaseFolderNotAnsi:
        text = Opening("use database folder", path) +
               "the import file names it in the system's ANSI code page, which has no place for some of its "
               "characters";
        break;
    case Kind::PatternMatchedNothing:
        text = Opening("find a report matching", path) + "no file matches it";
        break;
    case Kind::FolderWithoutReports:
        text = Opening("find a report in folder", path) + "it holds no file " + std::string(kReportPatternDisplay);
        break;
    case Kind::FolderNotRead:
        text = Opening("read folder", path) + reason;
        break;
    case Kind::FolderLocked:
        // For the two locked kinds the path holds a description of the other run, not a file, so
        // it goes without the usual opening. It is escaped all the same.
        text = "another run (" + VisiblePath(path) + ") is writing into this folder";
        break;
    case Kind::FolderLockedUnverifiable:
        // Nobody can ask that other run whether it still lives, so the text names the lock file
        // for the user to remove, and under which condition.
        text = "another run (" + VisiblePath(path) + ") is writing into this folder, as its lock file says; the " +
               "folder's file system keeps no locks, so if that computer is known to be down, remove " +
               std::string(kLockFileName) + " from the folder";
        break;
    case Kind::LockNotTaken:
        text = Opening("create the lock file", path) + reason;
        break;
    case Kind::NameNotRegular:
        text = Opening("replace", path) + "it is not a regular file but a link, folder or device";
        break;
    case Kind::NameNotExamined:
        text = Opening("look at", path) + reason;
        break;
    case Kind::PreviousNotKept:
        text = Opening("keep the previous import file as", path) + reason;
        break;
    case Kind::ReportIsImportFile:
        text = Opening("convert report", path) + "it is the import file itself";
        break;
    case Kind::ReportIsUnfinished:
        text = Opening("convert report", path) + "it is an unfinished import file, not a report";
        break;
    case Kind::ReportIsBackup:
        text = Opening("convert report", path) + "it is the backup of an import file, not a report";
        break;
    case Kind::ReportIsLockFile:
        text = Opening("convert report", path) + "it is the lock file of a run, not a report";
        break;
    case Kind::ReportIsRunLog:
        text = Opening("convert report", path) + "it is the run log of a report folder, not a report";
        break;
    case Kind::ReportNotOpened:
        text = Opening("open report", path) + reason;
        break;
    case Kind::ReportNotRegular:
        text = Opening("open report", path) + "it is not a regular file (a pipe, device or socket)";
        break;
    case Kind::ReportNotRead:
        text = Opening("read report", path, " to its end") + reason;
        break;
    case Kind::ReportChanged:
        // A change is found by comparing the file, not by a failed call, so there is no system
        // reason to give.
        text = Opening("read report", path, " whole") + "it changed while it was read";
        break;
    case Kind::ReportNotAReport:
        text = Opening("convert report", path) + ForeignFileText(problem.foreign) + ", not a report; it adds nothing";
        // These two replace the text just made, as their clauses do not read well before "not a
        // report". An empty file gives "cannot convert report 'a.rtf': not a report: it is empty",
        // a PDF "cannot convert report 'a.rtf': it is a PDF document, not a report; it adds
        // nothing".
        if (problem.foreign == ForeignFile::Empty || problem.foreign == ForeignFile::NoReport)
            text = Opening("convert report", path) + "not a report: " + ForeignFileText(problem.foreign);
        break;
    case Kind::FolderNotWritable:
        text = Opening("create a file in report folder", path) + reason;
        break;
    case Kind::ImportNotWritten:
        text = Opening("write the new import file", path) + reason;
        break;
    case Kind::ImportNotPlaced:
        text = Opening("put the new import file in place as", path) + reason;
        break;
    case Kind::WaitingNotRead:
        text = Opening("add the new records to the waiting import file", path) + reason;
        break;
    case Kind::WaitingChanged:
        // The run compares size and modification time with those it saw earlier; a difference
        // comes without a system error, so the likely cause is named instead.
        text = Opening("add the new records to the waiting import file", path) +
               "it changed while the reports were converted (the database may have read it)";
        break;
    case Kind::TemporaryNotRemoved:
        // The reason comes before the advice, so that the system's words stay next to the path
        // they explain.
        text = Opening("remove the temporary file", path) + reason +
               "; it holds no finished import file and may be deleted";
        break;
    case Kind::KeptNotRemoved:
        text = Opening("remove the kept import file", path) + reason + "; it is kept on";
        break;
    case Kind::NotAKeptImport:
        text = Opening("restore", path) + "it is no import file that a run kept (QASTOR11.TMP.previous or "
                                          "QASTOR11.TMP.*.previous)";
        break;
    case Kind::Interrupted:
        // No path is named, since a stop request concerns the whole run.
        text = "interrupted before the end of the run";
        break;
    }
    // Comes last for every kind but NoReportFolder. An interrupted run that had changed nothing
    // reads "interrupted before the end of the run; nothing was changed".
    text += ConsequenceText(problem.consequence);
    return text;
}
