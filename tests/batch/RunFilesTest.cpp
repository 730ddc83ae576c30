// The run's own files: a report is read up to the size it had when opened and a change while
// it is read is seen; the temporary import file has a name that looks like nothing else, takes
// the import file's name only in Place, and leaves nothing behind when discarded.
#include "batch/RunFiles.h"

#include "batch/TemporaryImportName.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

/// Everything the source gives, read in small pieces as the report reader does.
std::string ReadAll(CReportFile& file, bool& failed)
{
    std::string bytes;
    char buffer[7];
    for (;;)
    {
        const SourceRead read = file.Read(buffer, sizeof buffer);
        failed = read.failed;
        if (read.failed || read.count == 0)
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
TEST(RunFilesTest, ReportIsReadUpToItsFirstSizeAndAChangeIsSeen)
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
        int errorNumber = 0;
        ASSERT_EQ(file.Open(path, errorNumber), CReportFile::Opened::Regular) << errorNumber;
        c.change(path);
        bool failed = false;
        EXPECT_EQ(ReadAll(file, failed), c.expectedBytes);
        EXPECT_FALSE(failed);
        EXPECT_EQ(file.ChangedSinceOpen(), c.expectedChanged);
    }
}

// A stop request ends the reading at the next read, and the source says it was a stop, not a
// failure of the file.
TEST(RunFilesTest, StopRequestEndsTheReading)
{
    CScratchFolder folder;
    WriteBytes(folder.File("r.rtf"), std::string(100, 'x'));
    StopFlag stop{false};
    CReportFile file(&stop);
    int errorNumber = 0;
    ASSERT_EQ(file.Open(folder.File("r.rtf"), errorNumber), CReportFile::Opened::Regular);
    char buffer[10];
    EXPECT_EQ(file.Read(buffer, sizeof buffer).count, 10u);
    stop = true;
    const SourceRead read = file.Read(buffer, sizeof buffer);
    EXPECT_TRUE(read.failed);
    EXPECT_TRUE(file.Stopped());
}

TEST(RunFilesTest, FolderAndMissingFileAreNotOpened)
{
    CScratchFolder folder;
    CReportFile file(nullptr);
    int errorNumber = 0;
    EXPECT_EQ(file.Open(folder.Path(), errorNumber), CReportFile::Opened::Directory);
    EXPECT_EQ(file.Open(folder.File("missing.rtf"), errorNumber), CReportFile::Opened::Failed);
    EXPECT_EQ(errorNumber, ENOENT);
}

// The name must not look like an import file or a report to anyone: no "QASTOR11", no
// extension that a short name of *.TMP would match, nothing *.rtf matches.
TEST(RunFilesTest, TemporaryNameLooksLikeNoImportFileOrReport)
{
    const std::string name = TemporaryImportName();
    EXPECT_EQ(name.rfind(kTemporaryImportPrefix, 0), 0u) << name;
    const std::string lower = Lower(name);
    EXPECT_EQ(lower.find("qastor11"), std::string::npos) << name;
    const std::string extension = lower.substr(lower.rfind('.'));
    EXPECT_NE(extension.rfind(".tmp", 0), 0u) << name;
    EXPECT_NE(extension, ".rtf") << name;
    EXPECT_NE(TemporaryImportName(), name) << "two runs would try the same name first";
}

// Discarded, the file is gone; placed, it has the import file's name and bytes, replacing what
// was there, and a later discard removes nothing.
TEST(RunFilesTest, TemporaryFileIsPlacedOrRemoved)
{
    CScratchFolder folder;
    const std::string importPath = folder.File("QASTOR11.TMP");
    WriteBytes(importPath, "OLD");
    int errorNumber = 0;

    CTemporaryImport discarded;
    ASSERT_EQ(discarded.Create(folder.Folder()), 0);
    ASSERT_TRUE(Exists(discarded.Path()));
    const std::string discardedPath = discarded.Path();
    EXPECT_EQ(discarded.Discard(), 0);
    EXPECT_FALSE(Exists(discardedPath));

    CTemporaryImport placed;
    ASSERT_EQ(placed.Create(folder.Folder()), 0);
    ASSERT_TRUE(placed.Write("NEW\r\n", 5, errorNumber));
    EXPECT_EQ(placed.Place(importPath), 0);
    EXPECT_EQ(placed.Discard(), 0);
    EXPECT_EQ(ReadBytes(importPath), "NEW\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

// The identity follows the file, not the name: a hard link is the same file.
TEST(RunFilesTest, IdentityIsTheFileNotTheName)
{
    CScratchFolder folder;
    WriteBytes(folder.File("a"), "x");
    WriteBytes(folder.File("b"), "x");
    fs::create_hard_link(folder.File("a"), folder.File("link"));
    EXPECT_EQ(IdentityOfPath(folder.File("link")), IdentityOfPath(folder.File("a")));
    EXPECT_NE(IdentityOfPath(folder.File("b")), IdentityOfPath(folder.File("a")));
    EXPECT_FALSE(IdentityOfPath(folder.File("missing")));
}
} // namespace
