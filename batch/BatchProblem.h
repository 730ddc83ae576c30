#pragma once

#include "convert/ConvertOutcome.h"
#include "convert/ForeignFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

/// What went wrong in a batch run, as a value; BatchProblemText makes the words of it.
struct BatchProblem
{
    enum class Kind
    {
        NoReportListed,            ///< the request names no report: nothing is done
        NoReportFolder,            ///< the report folder is empty or blank: nowhere to write
        ReportFolderControlByte,   ///< the report folder holds a control byte: nothing is done
        DatabaseFolderControlByte, ///< the database folder holds a control byte: nothing is done
        ReportFolderAmbiguous,     ///< trimming the folder's trailing blanks names another folder
        ReportFolderNotAnsi,       ///< Windows: the ANSI code page cannot hold the report folder
        ReportFolderIsDevice,      ///< Windows: the report folder is in the device namespace or a device
        DatabaseFolderNotAnsi,     ///< Windows: the ANSI code page cannot hold the database folder
        PatternMatchedNothing,     ///< a wildcard report argument matched no file; the run goes on
        FolderWithoutReports,      ///< a folder given as a report holds no report; the run goes on
        FolderNotRead,             ///< a folder given as a report could not be listed; the run goes on
        FolderLocked,              ///< another run writes into the folder: nothing is done; `path`
                                   ///< names that run, "host, process 4711, since 09:15:02"
        FolderLockedUnverifiable,  ///< the same, on a file system without locks, by a run that
                                   ///< cannot be asked (another computer's): its lock file
                                   ///< stands until it is removed
        LockNotTaken,              ///< the folder's lock file could not be made: nothing is done
        NameNotRegular,            ///< the import or backup file's name holds a link, folder or device
        NameNotExamined,           ///< what the import or backup file's name holds could not be seen
        PreviousNotKept,           ///< the previous import file could not become the backup
        ReportIsImportFile,        ///< a listed report is the import file itself; refused, the run goes on
        ReportIsUnfinished,        ///< a listed report is a temporary import file; refused, the run goes on
        ReportIsBackup,            ///< a listed report is the backup of an import file; refused, the run goes on
        ReportIsLockFile,          ///< a listed report is a run's lock file; refused, the run goes on
        ReportIsRunLog,            ///< a listed report is the run log of a folder; refused, the run goes on
        ReportNotOpened,           ///< a report could not be opened; the run goes on
        ReportNotRegular,          ///< a report is a pipe, device or socket: not opened; the run goes on
        ReportNotRead,             ///< reading a report stopped before its end; the run goes on
        ReportChanged,             ///< a report's size or time changed while it was read; the run goes on
        ReportNotAReport,          ///< a listed file is plainly no report (a PDF, ...): it adds nothing
        FolderNotWritable,         ///< no new file can be made in the report folder; the run stops
        ImportNotWritten,          ///< a write to the new import file failed; the run stops
        ImportNotPlaced,           ///< the finished file could not be given the import file's name
        WaitingNotRead,            ///< the waiting import file, to be added to, could not be read
        WaitingChanged,            ///< the waiting import file changed before the new records were added
        TemporaryNotRemoved,       ///< after a stop the run's temporary file stays behind
        KeptNotRemoved,            ///< a kept import file beyond the bound could not be removed
        NotAKeptImport,            ///< the file to restore is no import file that a run kept
        Interrupted,               ///< a stop request (Ctrl-C, a signal, Cancel) ended the run
    };

    /// What became of the run and the import file because of the problem.
    enum class Consequence
    {
        None,
        NothingConverted, ///< no report was touched
        RecordsKept,      ///< the report's records up to the fault are in the import file
        RunStopped,       ///< no later report was converted and no import file was written
        NothingChanged,   ///< the run stopped before it changed anything in the folder
    };

    Kind kind = Kind::NoReportFolder;
    std::string path; ///< the file or folder the problem is about; empty when there is none
    /// The system's reason; empty when none is known or the problem has none.
    std::error_code error;
    Consequence consequence = Consequence::None;
    ForeignFile foreign = ForeignFile::None; ///< ReportNotAReport: what the file is
};

/// The problem of the report at `path` whose conversion ended as `outcome`: ReportNotRead, with
/// `readFailed` as what became of its records, or ReportNotAReport; none when it converted.
std::optional<BatchProblem> ConversionProblem(const ConvertOutcome& outcome, const std::string& path,
                                              BatchProblem::Consequence readFailed);

/// The problem in plain words, "cannot VERB WHAT 'PATH': REASON" and what followed from it,
/// e.g. "cannot open report 'a.rtf': No such file or directory". Control bytes of the path are
/// shown escaped (see VisiblePath), so that a file name cannot forge a line of the output.
std::string BatchProblemText(const BatchProblem& problem);
/// The same words with `path` where the problem's path goes: the path itself, or a shortened
/// form of it for a narrow message.
std::string BatchProblemText(const BatchProblem& problem, std::string_view path);

/// What a file that is no report is, "it is a PDF document".
std::string ForeignFileText(ForeignFile foreign);

/// The system's reason in plain words (see SystemErrorText); "reason unknown" for none.
std::string SystemReasonText(const std::error_code& error);

/// The path with every control byte (0x00 to 0x1F and 0x7F) written as "\xHH", for messages.
std::string VisiblePath(std::string_view path);
