#include "batch/BatchProblem.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace
{
using Kind = BatchProblem::Kind;
using Consequence = BatchProblem::Consequence;

struct ProblemCase
{
    BatchProblem problem;
    std::string expected;
};

// The whole text of every kind, so that a changed word shows here and not in a user's report.
TEST(BatchProblemTest, NamesFileReasonAndConsequence)
{
    const ProblemCase cases[] = {
        {{Kind::NoReportFolder, "", 0, Consequence::None},
         "cannot write the import file: no report folder is set; choose the reports with Browse or type "
         "their folder"},
        {{Kind::OldImportNotRemoved, "in/QASTOR11.TMP", EISDIR, Consequence::NothingConverted},
         "cannot remove the old import file 'in/QASTOR11.TMP': Is a directory; nothing was converted"},
        {{Kind::ReportNotOpened, "in/a.rtf", ENOENT, Consequence::None},
         "cannot open report 'in/a.rtf': No such file or directory"},
        {{Kind::ReportNotRead, "in/a.rtf", EIO, Consequence::RecordsKept},
         "cannot read report 'in/a.rtf' to its end: Input/output error; its records up to there are in the "
         "import file"},
        {{Kind::OldImportHeldOpen, "in/QASTOR11.TMP", 0, Consequence::NothingConverted},
         "cannot remove the old import file 'in/QASTOR11.TMP': another program holds it open, and it keeps its name "
         "until that program closes it; nothing was converted"},
        {{Kind::ReportNotRegular, "in/fifo", 0, Consequence::None},
         "cannot open report 'in/fifo': it is not a regular file (a pipe, device or socket)"},
        {{Kind::ReportChanged, "in/a.rtf", 0, Consequence::RecordsKept},
         "cannot read report 'in/a.rtf' whole: it changed while it was read; its records up to there are in the "
         "import file"},
        {{Kind::ReportIsImportFile, "in/link.rtf", 0, Consequence::None},
         "cannot convert report 'in/link.rtf': it is the import file itself"},
        {{Kind::ReportFolderControlByte, "in\r\nx", 0, Consequence::NothingConverted},
         "cannot use report folder 'in\\x0D\\x0Ax': it holds a control byte, which a folder name should not hold; "
         "nothing was converted"},
        {{Kind::DatabaseFolderControlByte, "db\x7F", 0, Consequence::NothingConverted},
         "cannot use database folder 'db\\x7F': it holds a control byte, which would break the lines of the import "
         "file; nothing was converted"},
        {{Kind::ReportFolderAmbiguous, "d \t", 0, Consequence::NothingConverted},
         "cannot use report folder 'd \\x09': without its trailing blanks it names another folder, 'd'; nothing was "
         "converted"},
        {{Kind::FolderNotWritable, "ro/", EROFS, Consequence::RunStopped},
         "cannot create a file in report folder 'ro/': Read-only file system; the run stopped and no import file "
         "was written"},
        {{Kind::ImportNotWritten, "out/QASTOR11.TMP", EFBIG, Consequence::RunStopped},
         "cannot write the new import file 'out/QASTOR11.TMP': File too large; the run stopped and no import file "
         "was written"},
        {{Kind::ImportNotPlaced, "out/QASTOR11.TMP", EISDIR, Consequence::None},
         "cannot put the new import file in place as 'out/QASTOR11.TMP': Is a directory; no import file was written"},
        {{Kind::TemporaryNotRemoved, "out/rtf2q-unfinished-0123456789abcdef.part", EACCES, Consequence::None},
         "cannot remove the temporary file 'out/rtf2q-unfinished-0123456789abcdef.part': Permission denied; it holds "
         "no finished import file and may be deleted"},
        {{Kind::Interrupted, "", 0, Consequence::None}, "interrupted before the end of the run"},
        // A name cannot forge a line of the output.
        {{Kind::ReportNotOpened, "a\nb.rtf", ENOENT, Consequence::None},
         "cannot open report 'a\\x0Ab.rtf': No such file or directory"},
        // A fault whose errno got lost still reads as a sentence.
        {{Kind::ReportNotOpened, "a.rtf", 0, Consequence::None}, "cannot open report 'a.rtf': reason unknown"},
    };
    for (const ProblemCase& c : cases)
    {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(BatchProblemText(c.problem), c.expected);
    }
}
} // namespace
