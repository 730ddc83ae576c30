/*
 * Pins the wording a user sees when a batch run meets a problem. One test feeds hand-built
 * problems to BatchProblemText and compares the whole sentence. The other feeds bare error codes
 * to SystemReasonText, which words the reason part on its own. Both are driven by tables of input
 * and expected text, and no batch is run and no file touched, so a row needs nothing but its
 * values. Windows codes get rows and checks of their own, compiled in on that platform alone.
 */
#include "batch/BatchProblem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace
{
using Kind = BatchProblem::Kind;
using Consequence = BatchProblem::Consequence;

// Builds the error a failed C library call would leave, without having to provoke the failure.
std::error_code Errno(int value)
{
    // The generic category marks the value as an errno, so ENOSPC here means the same condition on
    // any platform; the system category would have it read as a Win32 code on Windows.
    return {value, std::generic_category()};
}

#ifdef _WIN32
// Counterpart of Errno for codes as GetLastError gives them.
std::error_code Windows(DWORD code)
{
    // std::error_code stores an int while DWORD is unsigned, and braces refuse a narrowing
    // conversion, hence the cast. The codes used below all fit, the largest being 0x20000000.
    return {static_cast<int>(code), std::system_category()};
}
#endif

struct ProblemCase
{
    // Filled in the order kind, subject, error, consequence. The subject is mostly a path, but for
    // the two locked-folder kinds it describes the holder of the lock, and it is empty where the
    // sentence names nothing.
    BatchProblem problem;
    // The complete sentence, reason and consequence included; it is compared exactly, so
    // punctuation and quotes count too.
    std::string expected;
};

// The whole text of every kind, so that a changed word shows here and not in a user's report.
TEST(BatchProblemTest, NamesFileReasonAndConsequence)
{
    // A sentence is put together from the four values. LockNotTaken, for example, gives "cannot
    // create the lock file", the path follows in quotes, EACCES adds ": Permission denied" and
    // NothingChanged adds "; nothing was changed". Consequence::None appends nothing, though some
    // kinds, such as TemporaryNotRemoved, bring a closing clause of their own. Control bytes in a
    // subject come out as \x and two hex digits: carriage return and line feed become \x0D\x0A,
    // while an ordinary space stays as it is. A new kind needs a row here, since nothing in the
    // loop notices one that is absent.
    const ProblemCase cases[] = {
        {{Kind::NoReportFolder, "", {}, Consequence::None},
         "cannot write the import file: no report folder is set; choose the reports with Browse or type "
         "their folder"},
        {{Kind::NoReportListed, "", {}, Consequence::NothingChanged}, "the list names no report; nothing was changed"},
        {{Kind::FolderLocked, "desk-2, process 4711, since 09:15:02", {}, Consequence::NothingChanged},
         "another run (desk-2, process 4711, since 09:15:02) is writing into this folder; nothing was changed"},
        {{Kind::FolderLockedUnverifiable, "desk-2, process 4711, since 09:15:02", {}, Consequence::NothingChanged},
         "another run (desk-2, process 4711, since 09:15:02) is writing into this folder, as its lock file says; "
         "the folder's file system keeps no locks, so if that computer is known to be down, remove "
         "QASTOR11.TMP.lock from the folder; nothing was changed"},
        {{Kind::LockNotTaken, "in/QASTOR11.TMP.lock", Errno(EACCES), Consequence::NothingChanged},
         "cannot create the lock file 'in/QASTOR11.TMP.lock': Permission denied; nothing was changed"},
        {{Kind::NameNotRegular, "in/QASTOR11.TMP", {}, Consequence::NothingChanged},
         "cannot replace 'in/QASTOR11.TMP': it is not a regular file but a link, folder or device; nothing was "
         "changed"},
        {{Kind::NameNotExamined, "in/QASTOR11.TMP", Errno(EACCES), Consequence::NothingChanged},
         "cannot look at 'in/QASTOR11.TMP': Permission denied; nothing was changed"},
        {{Kind::PreviousNotKept, "in/QASTOR11.TMP.previous", Errno(EBUSY), Consequence::None},
         "cannot keep the previous import file as 'in/QASTOR11.TMP.previous': Device or resource busy"},
        {{Kind::ReportNotOpened, "in/a.rtf", Errno(ENOENT), Consequence::None},
         "cannot open report 'in/a.rtf': No such file or directory"},
        {{Kind::ReportNotRead, "in/a.rtf", Errno(EIO), Consequence::RecordsKept},
         "cannot read report 'in/a.rtf' to its end: Input/output error; its records up to there are in the "
         "import file"},
        {{Kind::ReportIsUnfinished, "in/rtf2q-unfinished-0123456789abcdef.part", {}, Consequence::None},
         "cannot convert report 'in/rtf2q-unfinished-0123456789abcdef.part': it is an unfinished import file, not a "
         "report"},
        {{Kind::ReportIsBackup, "in/QASTOR11.TMP.previous", {}, Consequence::None},
         "cannot convert report 'in/QASTOR11.TMP.previous': it is the backup of an import file, not a report"},
        {{Kind::ReportIsLockFile, "in/QASTOR11.TMP.lock", {}, Consequence::None},
         "cannot convert report 'in/QASTOR11.TMP.lock': it is the lock file of a run, not a report"},
        {{Kind::ReportNotRegular, "in/fifo", {}, Consequence::None},
         "cannot open report 'in/fifo': it is not a regular file (a pipe, device or socket)"},
        {{Kind::ReportChanged, "in/a.rtf", {}, Consequence::RecordsKept},
         "cannot read report 'in/a.rtf' whole: it changed while it was read; its records up to there are in the "
         "import file"},
        {{Kind::ReportIsImportFile, "in/link.rtf", {}, Consequence::None},
         "cannot convert report 'in/link.rtf': it is the import file itself"},
        {{Kind::ReportFolderControlByte, "in\r\nx", {}, Consequence::NothingConverted},
         "cannot use report folder 'in\\x0D\\x0Ax': it holds a control byte, which a folder name should not hold; "
         "nothing was converted"},
        {{Kind::DatabaseFolderControlByte, "db\x7F", {}, Consequence::NothingConverted},
         "cannot use database folder 'db\\x7F': it holds a control byte, which would break the lines of the import "
         "file; nothing was converted"},
        {{Kind::ReportFolderAmbiguous, "d \t", {}, Consequence::NothingConverted},
         "cannot use report folder 'd \\x09': without its trailing blanks it names another folder, 'd'; nothing was "
         "converted"},
        {{Kind::FolderNotWritable, "ro/", Errno(EROFS), Consequence::RunStopped},
         "cannot create a file in report folder 'ro/': Read-only file system; the run stopped and no import file "
         "was written"},
        {{Kind::ImportNotWritten, "out/QASTOR11.TMP", Errno(EFBIG), Consequence::RunStopped},
         "cannot write the new import file 'out/QASTOR11.TMP': File too large; the run stopped and no import file "
         "was written"},
        {{Kind::ImportNotPlaced, "out/QASTOR11.TMP", Errno(EISDIR), Consequence::None},
         "cannot put the new import file in place as 'out/QASTOR11.TMP': Is a directory"},
        {{Kind::TemporaryNotRemoved, "out/rtf2q-unfinished-0123456789abcdef.part", Errno(EACCES), Consequence::None},
         "cannot remove the temporary file 'out/rtf2q-unfinished-0123456789abcdef.part': Permission denied; it holds "
         "no finished import file and may be deleted"},
        {{Kind::Interrupted, "", {}, Consequence::None}, "interrupted before the end of the run"},
        // A name cannot forge a line of the output.
        {{Kind::ReportNotOpened, "a\nb.rtf", Errno(ENOENT), Consequence::None},
         "cannot open report 'a\\x0Ab.rtf': No such file or directory"},
        // A fault whose reason got lost still reads as a sentence.
        {{Kind::ReportNotOpened, "a.rtf", {}, Consequence::None}, "cannot open report 'a.rtf': reason unknown"},
    };
    for (const ProblemCase& c : cases)
    {
        // Names the row in a failure message, as the comparison below is the same line for them
        // all.
        SCOPED_TRACE(c.expected);
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, so one run shows
        // all changed wordings.
        EXPECT_EQ(BatchProblemText(c.problem), c.expected);
    }
}

// The reason is said in the system's words: the C library's for an errno; on Windows the C
// runtime's for the codes it has an errno for, else the system's own, without the full stop.
TEST(BatchProblemTest, ReasonIsInTheSystemsWords)
{
    // The expected words are taken from strerror instead of being spelled out, so they follow the
    // C library in use. Storing them as std::string copies them at once, which matters because a
    // later strerror call may overwrite its buffer. The first row is a default error code, value
    // 0, which stands for a lost reason and must not read as success.
    const std::pair<std::error_code, std::string> cases[] = {
        {{}, "reason unknown"},
        {Errno(ENOSPC), std::strerror(ENOSPC)},
#ifdef _WIN32
        {Windows(ERROR_FILE_NOT_FOUND), std::strerror(ENOENT)},
        {Windows(ERROR_PATH_NOT_FOUND), std::strerror(ENOENT)},
        {Windows(ERROR_ACCESS_DENIED), std::strerror(EACCES)},
        {Windows(ERROR_DISK_FULL), std::strerror(ENOSPC)},
        {Windows(0x20000000), "system error 536870912"}, // a code the system has no words for
#endif
    };
    // Streaming the code adds its category and number to a failure message, which tells apart rows
    // whose words are alike.
    for (const auto& [error, expected] : cases)
        EXPECT_EQ(SystemReasonText(error), expected) << error;
#ifdef _WIN32
    // A code no errno says: the system's own words, as a clause to quote in a sentence.
    const std::string sharing = SystemReasonText(Windows(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(sharing.empty());
    // A file held open by another program must not read like a missing permission, whose words the
    // table above expects for ERROR_ACCESS_DENIED.
    EXPECT_NE(sharing, std::strerror(EACCES));
    // "system error" with a number is the fallback for codes without a text, as in the 0x20000000
    // row; finding it here would mean the system's message was not fetched.
    EXPECT_EQ(sharing.find("system error"), std::string::npos) << sharing;
    // Windows message texts usually end in a full stop and a line break. Left on, they would split
    // a sentence such as "cannot open ...: reason; nothing was changed" in the middle.
    EXPECT_TRUE(sharing.back() != '.' && sharing.back() != '\n' && sharing.back() != '\r') << sharing;
#endif
}
} // namespace
