// The temporary import file has a name that looks like nothing else, takes the import file's
// name only in Place, and leaves nothing behind when discarded.
#include "batch/TemporaryImport.h"
#include "batch/TemporaryImportName.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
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

// The name must not look like an import file or a report to anyone: no "QASTOR11", no
// extension that a short name of *.TMP would match, nothing *.rtf matches.
TEST(TemporaryImportTest, TemporaryNameLooksLikeNoImportFileOrReport)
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
TEST(TemporaryImportTest, TemporaryFileIsPlacedOrRemoved)
{
    CScratchFolder folder;
    const std::string importPath = folder.File("QASTOR11.TMP");
    WriteBytes(importPath, "OLD");

    CTemporaryImport discarded;
    ASSERT_FALSE(discarded.Create(folder.Folder()));
    ASSERT_TRUE(Exists(discarded.Path()));
    const std::string discardedPath = discarded.Path();
    EXPECT_FALSE(discarded.Discard());
    EXPECT_FALSE(Exists(discardedPath));

    CTemporaryImport placed;
    ASSERT_FALSE(placed.Create(folder.Folder()));
    ASSERT_FALSE(placed.Write("NEW\r\n", 5));
    EXPECT_FALSE(placed.Place(importPath));
    EXPECT_FALSE(placed.Discard());
    EXPECT_EQ(ReadBytes(importPath), "NEW\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

// A name that cannot be created, in a folder that is not there, gives the system's reason and
// leaves nothing open.
TEST(TemporaryImportTest, MissingFolderGivesTheSystemsReason)
{
    CScratchFolder folder;
    CTemporaryImport nowhere;
    EXPECT_EQ(nowhere.Create(folder.File("missing") + "/"), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(nowhere.IsOpen());
    EXPECT_FALSE(nowhere.Discard());
}

// A temporary file that is gone already, with its folder, leaves nothing to remove: the
// discard is no failure.
TEST(TemporaryImportTest, FileGoneAlreadyIsNoFailureToRemove)
{
#ifdef _WIN32
    GTEST_SKIP() << "a file open without delete sharing cannot be removed by another on Windows";
#else
    CScratchFolder folder;
    fs::create_directory(folder.File("sub"));
    CTemporaryImport gone;
    ASSERT_FALSE(gone.Create(folder.File("sub") + "/"));
    ASSERT_FALSE(gone.Write("x", 1));
    fs::remove_all(folder.File("sub"));
    EXPECT_FALSE(gone.Discard());
    EXPECT_TRUE(gone.Path().empty());
#endif
}
} // namespace
