// The file-system questions of a drop on POSIX: a FIFO, dropped or inside a dropped folder, is
// looked at but never opened, so a drop cannot hang the dialog waiting for a writer.
#include "dialog/ReportDrop.h"
#include "platform/Files.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace
{
TEST(FileSystemPosix, FifoIsNeitherFileNorFolder)
{
    const CScratchFolder folder;
    std::filesystem::create_directories(folder.File("reports"));
    const std::string fifo = folder.File("reports/pipe.rtf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    WriteBytes(folder.File("reports/a.rtf"), "");

    EXPECT_EQ(KindOfPath(fifo), FileKind::Other);
    EXPECT_EQ(KindOfPath(folder.File("reports")), FileKind::Folder);
    EXPECT_EQ(KindOfPath(folder.File("reports/a.rtf")), FileKind::Regular);
    EXPECT_EQ(KindOfPath(folder.File("missing")), FileKind::Missing);

    const DroppedReports inFolder = ReportsOfDrop({folder.File("reports")});
    EXPECT_EQ(inFolder.reports, std::vector<std::string>{folder.File("reports/a.rtf")});

    const DroppedReports dropped = ReportsOfDrop({fifo});
    EXPECT_TRUE(dropped.reports.empty());
    EXPECT_EQ(MessageOfEmptyDrop(dropped).text, "Nothing was added to the list of reports:\n'" + fifo +
                                                    "' is not a regular file (a pipe, device or socket)");
}
} // namespace
