// --history on a folder that holds no run log: an existing folder has no run on record yet
// (exit 0), while a folder that does not exist, or a file given as the folder, is an error
// (exit 1), so that a mistyped folder never reads as an empty history.
#include "cli/HistoryCommand.h"

#include "platform/PathSeparator.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
TEST(HistoryCommandTest, AFolderWithoutALogIsEmptyOnlyWhereItExists)
{
    const CScratchFolder scratch;
    WriteBytes(scratch.File("report.rtf"), "");
    const std::string sep(1, kPathSeparator);
    const struct
    {
        const char* what;
        std::string folder;
        int status;
        std::string err;
    } cases[] = {
        {"an existing folder", scratch.Path(), 0,
         "rtf2qastor11-batch: no run is on record in '" + scratch.File("RTF2Qastor11-runs.jsonl") + "'\n"},
        {"a missing folder", scratch.File("typo"), 1,
         "rtf2qastor11-batch: cannot read the history of '" + scratch.File("typo") + sep +
             "': the folder does not exist\n"},
        {"a missing folder with its separator", scratch.File("typo") + sep, 1,
         "rtf2qastor11-batch: cannot read the history of '" + scratch.File("typo") + sep +
             "': the folder does not exist\n"},
        {"a file", scratch.File("report.rtf"), 1,
         "rtf2qastor11-batch: cannot read the history of '" + scratch.File("report.rtf") + sep +
             "': it is not a folder\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(ShowRunHistory(c.folder, false, out, err), c.status);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), c.err);
    }
}
} // namespace
