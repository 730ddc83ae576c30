// The cleanup at a run's start removes only files that a run of ours can have left: each row
// is one file of a name like an unfinished import file's, made in a folder of its own, and
// whether it is removed or left alone and named (the fault this catches: any regular file of
// such a name, in any case, a user's text or a second name of another file, was deleted).
#include "batch/Leftovers.h"

#include "batch/BatchRun.h"
#include "batch/BatchSummary.h"

#include "tests/support/FileBytes.h"
#include "tests/support/FolderNames.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const std::string kRecords = "READLOCK:10\x03 WRITELOCK:20\x03 MEMPAGES:64\x03 VARNAME:0\x03 CONTROLCALC:0\x03 "
                             "USERID:0\x03\r\nFILE P1 1 1/2/03 13:02:03\r\n";
constexpr const char* kLive = "rtf2q-unfinished-1111111111111111.part";

/// How a row's file is made.
enum class Made
{
    File,     ///< a regular file of the bytes
    HardLink, ///< a second name of a file "kept.txt" of the bytes
    Symlink,  ///< a link to a file "kept.txt" of the bytes
    Folder,   ///< a folder
};

TEST(LeftoversTest, RemovesOnlyWhatARunOfOursLeft)
{
    const struct Row
    {
        const char* what;
        std::string name;
        Made made;
        std::string bytes;
        bool removed;
    } rows[] = {
        {"exact name, records", "rtf2q-unfinished-0123456789abcdef.part", Made::File, kRecords, true},
        {"exact name, empty", "rtf2q-unfinished-0123456789abcdef.part", Made::File, "", true},
        {"exact name, a first line cut short", "rtf2q-unfinished-0123456789abcdef.part", Made::File, "READL", true},
        {"exact name, a row's note first", "rtf2q-unfinished-0123456789abcdef.part", Made::File,
         "Other line Axis [X] [a b]\r\n" + kRecords, true},
        {"other case", "RTF2Q-UNFINISHED-0123456789ABCDEF.PART", Made::File, kRecords, false},
        {"hex digits in capitals", "rtf2q-unfinished-0123456789ABCDEF.part", Made::File, kRecords, false},
        {"a user's text", "rtf2q-unfinished-0123456789abcdef.part", Made::File, "notes\n", false},
        {"records after other bytes", "rtf2q-unfinished-0123456789abcdef.part", Made::File, "x" + kRecords, false},
        {"a hard link", "rtf2q-unfinished-0123456789abcdef.part", Made::HardLink, kRecords, false},
        {"a symbolic link", "rtf2q-unfinished-0123456789abcdef.part", Made::Symlink, kRecords, false},
        {"a folder", "rtf2q-unfinished-0123456789abcdef.part", Made::Folder, "", false},
        {"the live run's file", kLive, Made::File, kRecords, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        CScratchFolder folder;
        const std::string path = folder.File(row.name);
        std::error_code made;
        switch (row.made)
        {
        case Made::File:
            WriteBytes(path, row.bytes);
            break;
        case Made::HardLink:
            WriteBytes(folder.File("kept.txt"), row.bytes);
            fs::create_hard_link(folder.File("kept.txt"), path, made);
            break;
        case Made::Symlink:
            WriteBytes(folder.File("kept.txt"), row.bytes);
            fs::create_symlink("kept.txt", path, made);
            break;
        case Made::Folder:
            fs::create_directory(path, made);
            break;
        }
        // Wine makes no symbolic links; a system without them has no such case.
        if (made && row.made == Made::Symlink)
            continue;
        if (made)
        {
            ADD_FAILURE() << "cannot make the file here: " << made.message();
            continue;
        }
        const std::vector<std::string> before = FolderNames(folder.Path());
        const LeftoverRemoval removal = RemoveLeftovers(folder.Folder(), kLive);
        EXPECT_TRUE(removal.problems.empty());
        EXPECT_EQ(removal.removed, row.removed ? 1u : 0u);
        EXPECT_EQ(removal.bytesFreed, row.removed ? row.bytes.size() : 0u);
        EXPECT_EQ(removal.leftAlone, row.removed ? std::vector<std::string>{} : std::vector<std::string>{path});
        std::vector<std::string> after = before;
        if (row.removed)
            std::erase(after, row.name);
        EXPECT_EQ(FolderNames(folder.Path()), after);
        if (row.made == Made::HardLink || row.made == Made::Symlink)
        {
            EXPECT_EQ(ReadBytes(folder.File("kept.txt")), row.bytes);
        }
    }
}

// A name of the prefix but not of the form is no concern of the cleanup; a file of the form
// that is left alone is named once in the run's notes.
TEST(LeftoversTest, FileLeftAloneIsNamedOnceInTheNotes)
{
    CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), "PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D1= A B C F1 X\r\nAX NOM\r\n"
                                     "X 1 2 3 4\r\n\r\n");
    WriteBytes(folder.File("rtf2q-unfinished-0123456789abcdef.part"), "notes\n");
    WriteBytes(folder.File("rtf2q-unfinished-notes.part"), "mine");
    BatchRequest request;
    request.reportFolder = folder.Folder();
    request.reportPaths = {folder.File("a.rtf")};
    const BatchResult result = ProcessReports(request);
    EXPECT_EQ(result.leftoversRemoved, 0u);
    const std::string note = "a file named like an unfinished import file was left alone: " +
                             folder.File("rtf2q-unfinished-0123456789abcdef.part");
    const std::string text = ComposeSummary(result).Text();
    EXPECT_NE(text.find(note + "\n"), std::string::npos) << text;
    EXPECT_EQ(text.find(note), text.rfind(note)) << text;
    EXPECT_EQ(ReadBytes(folder.File("rtf2q-unfinished-0123456789abcdef.part")), "notes\n");
    EXPECT_EQ(ReadBytes(folder.File("rtf2q-unfinished-notes.part")), "mine");
}
} // namespace
