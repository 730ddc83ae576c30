// A report is read up to the size it had when opened, a change while it is read is seen, and
// a stop request ends the reading.
#include "platform/ReportFile.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
/// Everything the source gives, read in small pieces as the report reader does.
std::string ReadAll(CReportFile& file, std::error_code& error)
{
    std::string bytes;
    char buffer[7];
    for (;;)
    {
        const SourceRead read = file.Read(buffer, sizeof buffer);
        error = read.error;
        if (read.error || read.count == 0)
            return bytes;
        bytes.append(buffer, read.count);
    }
}

void Append(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << bytes;
}

// A report that grows or shrinks between its opening and the end of its reading: no more than
// its first size is read, and the change is seen; one left alone is no change.
TEST(ReportFileTest, ReportIsReadUpToItsFirstSizeAndAChangeIsSeen)
{
    struct ChangeCase
    {
        const char* what;
        void (*change)(const std::string& path);
        std::string expectedBytes;
        bool expectedChanged;
    };
    const ChangeCase cases[] = {
        {"untouched", [](const std::string&) {}, "0123456789", false},
        {"grows", [](const std::string& path) { Append(path, "ABCDEF"); }, "0123456789", true},
        {"shrinks", [](const std::string& path) { fs::resize_file(path, 4); }, "0123", true},
    };
    for (const ChangeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CScratchFolder folder;
        const std::string path = folder.File("r.rtf");
        WriteBytes(path, "0123456789");
        CReportFile file(nullptr);
        const CReportFile::Opening opening = file.Open(path);
        ASSERT_EQ(opening.opened, CReportFile::Opened::Regular) << opening.error;
        c.change(path);
        std::error_code error;
        EXPECT_EQ(ReadAll(file, error), c.expectedBytes);
        EXPECT_FALSE(error) << error;
        EXPECT_EQ(file.ChangedSinceOpen(), c.expectedChanged);
    }
}

// A stop request ends the reading at the next read, and the source says it was a stop, not a
// failure of the file.
TEST(ReportFileTest, StopRequestEndsTheReading)
{
    CScratchFolder folder;
    WriteBytes(folder.File("r.rtf"), std::string(100, 'x'));
    StopFlag stop{false};
    CReportFile file(&stop);
    ASSERT_EQ(file.Open(folder.File("r.rtf")).opened, CReportFile::Opened::Regular);
    char buffer[10];
    EXPECT_EQ(file.Read(buffer, sizeof buffer).count, 10u);
    stop = true;
    const SourceRead read = file.Read(buffer, sizeof buffer);
    EXPECT_TRUE(read.error);
    EXPECT_TRUE(file.Stopped());
}

TEST(ReportFileTest, FolderAndMissingFileAreNotOpened)
{
    CScratchFolder folder;
    CReportFile file(nullptr);
    const CReportFile::Opening asFolder = file.Open(folder.Path());
    EXPECT_EQ(asFolder.opened, CReportFile::Opened::Directory);
    EXPECT_EQ(asFolder.error, std::errc::is_a_directory);
    const CReportFile::Opening missing = file.Open(folder.File("missing.rtf"));
    EXPECT_EQ(missing.opened, CReportFile::Opened::Failed);
    EXPECT_EQ(missing.error, std::errc::no_such_file_or_directory) << missing.error;
}
} // namespace
