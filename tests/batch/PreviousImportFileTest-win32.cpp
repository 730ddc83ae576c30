// Windows: what becomes of the previous import file when another program holds it or when it is
// read-only. A file held with delete sharing, or a read-only one, is replaced in one step and
// keeps the backup's name; one held without delete sharing cannot be replaced, and then nothing
// is changed. Whatever the system allowed,
// the run says what it did, and the previous file's bytes are under one of the two names.
#include "batch/BatchRun.h"
#include "batch/BatchSummary.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <windows.h>

namespace
{
const std::string kReport = "PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D1= A B C F1 X\r\n"
                            "AX NOM\r\nX 1 2 3 4\r\n\r\n";

struct HeldCase
{
    const char* what;
    DWORD sharing;   ///< how the other program shares the previous file; ~0 for a read-only file
    bool expectKept; ///< the previous file becomes the backup and the new one takes its name
};

BatchResult RunInto(const CScratchFolder& folder)
{
    BatchRequest request;
    request.reportFolder = folder.Folder();
    request.reportPaths = {folder.File("a.rtf")};
    return ProcessReports(request);
}

TEST(PreviousImportFileTest, HeldOrReadOnlyPreviousFileIsKeptOrLeftAsItWas)
{
    constexpr DWORD kReadOnly = ~DWORD{0};
    const HeldCase cases[] = {
        {"held with delete sharing", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
        {"held without delete sharing", FILE_SHARE_READ | FILE_SHARE_WRITE, false},
        {"read-only", kReadOnly, true},
    };
    for (const HeldCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CScratchFolder folder;
        WriteBytes(folder.File("a.rtf"), kReport);
        const std::string importPath = folder.File("QASTOR11.TMP");
        const std::string backupPath = folder.File("QASTOR11.TMP.previous");
        WriteBytes(importPath, "OLD");
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.sharing == kReadOnly)
            SetFileAttributesA(importPath.c_str(), FILE_ATTRIBUTE_READONLY);
        else
        {
            held = CreateFileA(importPath.c_str(), GENERIC_READ, c.sharing, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }

        const BatchResult result = RunInto(folder);
        const std::string outcome = ComposeSummary(result).outcome->Words();
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);

        EXPECT_EQ(result.importWritten, c.expectKept) << outcome;
        if (c.expectKept)
        {
            EXPECT_EQ(result.oldImport, OldImportFile::KeptAsBackup);
            EXPECT_NE(outcome.find("the previous import file is kept as QASTOR11.TMP.previous"), std::string::npos);
            EXPECT_EQ(ReadBytesIfAny(backupPath), std::optional<std::string>("OLD"));
            EXPECT_NE(ReadBytes(importPath).find("DIM2: D1"), std::string::npos);
        }
        else
        {
            ASSERT_EQ(result.problems.size(), 1u);
            EXPECT_EQ(BatchProblemText(result.problems.front())
                          .rfind("cannot put the new import file in place as '" + importPath + "': ", 0),
                      0u)
                << BatchProblemText(result.problems.front());
            EXPECT_EQ(outcome, "nothing was changed; QASTOR11.TMP is as it was");
            EXPECT_EQ(ReadBytesIfAny(importPath), std::optional<std::string>("OLD"));
            // The held file may keep the backup's name as a second name of its own, which the
            // next run takes as its backup: the same bytes, no file of its own.
            if (Exists(backupPath))
            {
                EXPECT_EQ(ReadBytesIfAny(backupPath), std::optional<std::string>("OLD"));
            }
        }

        // The read-only attribute goes with the file to its new name.
        if (c.sharing == kReadOnly)
        {
            EXPECT_NE(GetFileAttributesA(backupPath.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
            SetFileAttributesA(backupPath.c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }
}
} // namespace
