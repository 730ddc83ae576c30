#pragma once

#include <string>

/// What went wrong in a batch run, as a value; BatchProblemText makes the words of it.
struct BatchProblem
{
    enum class Kind
    {
        NoReportFolder,             ///< the report folder is empty or blank: nowhere to write
        OldImportNotRemoved,        ///< the previous import file stays, so nothing is converted
        ReportNotOpened,            ///< a report could not be opened; the run goes on
        ReportNotRead,              ///< reading a report stopped before its end; the run goes on
        ImportNotCreated,           ///< the import file could not be created; the run stops
        ImportNotOpened,            ///< the existing import file could not be reopened; the run stops
        ImportNotWritten,           ///< a write to the import file failed; the run stops
        IncompleteImportNotRemoved, ///< after a stop the incomplete import file stays behind
    };

    /// What became of the run and the import file because of the problem.
    enum class Consequence
    {
        None,
        NothingConverted,      ///< no report was touched
        RecordsKept,           ///< the report's records up to the fault are in the import file
        RunStopped,            ///< no later report was converted
        RunStoppedFileRemoved, ///< no later report was converted and the import file is gone
    };

    Kind kind = Kind::NoReportFolder;
    std::string path;    ///< the file the problem is about; empty for NoReportFolder
    int errorNumber = 0; ///< the system's errno, 0 when none is known
    Consequence consequence = Consequence::None;
};

/// The problem in plain words, "cannot VERB WHAT 'PATH': REASON" and what followed from it,
/// e.g. "cannot open report 'a.rtf': No such file or directory".
std::string BatchProblemText(const BatchProblem& problem);

/// The system's reason for an errno value in plain words; "reason unknown" for 0.
std::string SystemReasonText(int errorNumber);
