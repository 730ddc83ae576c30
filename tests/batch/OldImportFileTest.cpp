// The old import file goes before a run converts anything; what cannot go is said with the
// system's reason and left as it was.
#include "batch/OldImportFile.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
using Result = OldImportRemoval::Result;

TEST(OldImportFileTest, OnlyAFileThatIsGoneCountsAsRemoved)
{
    struct RemovalCase
    {
        const char* what;
        std::string made; ///< what is made below the folder first: a file, a folder when it ends in "/"
        std::string path; ///< below the folder
        Result expectedResult;
        std::error_code expectedError;
        bool expectedStillThere;
    };
    const std::error_code kIsAFolder = std::make_error_code(std::errc::is_a_directory);
    const RemovalCase cases[] = {
        {"a file", "QASTOR11.TMP", "QASTOR11.TMP", Result::Removed, {}, false},
        {"nothing there", "", "QASTOR11.TMP", Result::NothingThere, {}, false},
        {"a missing folder on the way", "", "missing/QASTOR11.TMP", Result::NothingThere, {}, false},
        {"a file on the way", "plain", "plain/QASTOR11.TMP", Result::NothingThere, {}, false},
        // Removing an empty folder of that name would hide a mistake.
        {"a folder in its place", "QASTOR11.TMP/", "QASTOR11.TMP", Result::Failed, kIsAFolder, true},
    };
    for (const RemovalCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CScratchFolder folder;
        if (c.made.ends_with('/'))
            fs::create_directory(folder.File(c.made));
        else if (!c.made.empty())
            WriteBytes(folder.File(c.made), "OLD");
        const std::string path = folder.File(c.path);
        const OldImportRemoval removal = RemoveOldImportFile(path);
        EXPECT_EQ(removal.result, c.expectedResult);
        EXPECT_EQ(removal.error, c.expectedError) << removal.error.message();
        EXPECT_EQ(fs::exists(path), c.expectedStillThere);
    }
}
} // namespace
