// A list without end: --files-from /dev/zero is refused once it goes beyond a bound (a name
// longer than a path can be, or a million empty names with --null), as a usage error that
// names the list, and nothing on disk is changed.
#include "cli/BatchCli.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
TEST(ListBoundsPosixTest, EndlessListIsAUsageErrorNamingIt)
{
    const CScratchFolder folder;
    WriteBytes(folder.File("QASTOR11.TMP"), "OLD");
    const struct
    {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"--report-folder", folder.Path(), "--files-from", "/dev/zero"},
         "it names a report longer than the system's longest path (4095 bytes)"},
        {{"--report-folder", folder.Path(), "--null", "--files-from", "/dev/zero"},
         "it holds more than a million empty names"},
    };
    for (const auto& c : cases)
    {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunBatchCli(c.args, out, err), 2);
        EXPECT_EQ(err.str(), "rtf2qastor11-batch: cannot take the list of reports '/dev/zero': " + c.reason +
                                 "\nTry 'rtf2qastor11-batch --help' for more information.\n");
        EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP")), "OLD");
    }
}
} // namespace
