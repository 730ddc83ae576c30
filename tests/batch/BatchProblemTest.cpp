#include "BatchProblem.h"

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
        {{Kind::ImportNotCreated, "out/QASTOR11.TMP", ENOTDIR, Consequence::RunStopped},
         "cannot create import file 'out/QASTOR11.TMP': Not a directory; the run stopped"},
        {{Kind::ImportNotOpened, "out/QASTOR11.TMP", EISDIR, Consequence::RunStopped},
         "cannot open import file 'out/QASTOR11.TMP': Is a directory; the run stopped"},
        {{Kind::ImportNotWritten, "out/QASTOR11.TMP", ENOSPC, Consequence::RunStoppedFileRemoved},
         "cannot write import file 'out/QASTOR11.TMP': No space left on device; the run stopped and the "
         "incomplete import file was removed"},
        {{Kind::IncompleteImportNotRemoved, "out/QASTOR11.TMP", ENOTEMPTY, Consequence::None},
         "cannot remove the incomplete import file 'out/QASTOR11.TMP': Directory not empty"},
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
