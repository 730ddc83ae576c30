// The replacement of the import file: every file it replaces stays under some name, the plan
// is told before anything changes, and a run that ended between the link and the rename is
// found so by the next one.
#include "batch/ImportReplacement.h"

#include "batch/ImportLocation.h"
#include "batch/KeptImports.h"
#include "batch/TemporaryImport.h"
#include "platform/Files.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <variant>

namespace
{
ImportLocation LocationIn(const CScratchFolder& folder)
{
    BatchRequest request;
    request.reportFolder = folder.Folder();
    return std::get<ImportLocation>(ResolveImportLocation(request));
}

/// Writes `bytes` into a new temporary file of the folder and puts it in place.
Replacement Place(const ImportLocation& location, const std::string& bytes,
                  std::vector<ReplacementPlan>* told = nullptr, KeptImportsBound bound = {})
{
    CTemporaryImport temporary;
    EXPECT_FALSE(temporary.Create(location.reportFolder));
    EXPECT_FALSE(temporary.Write(bytes.data(), bytes.size()));
    EXPECT_FALSE(temporary.Complete());
    return PutInPlace(temporary, location, bound, [&](const ReplacementPlan& plan) {
        if (told != nullptr)
            told->push_back(plan);
    });
}

/// The contents of every file in the folder.
std::multiset<std::string> Contents(const CScratchFolder& folder)
{
    std::multiset<std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        contents.insert(ReadBytes(entry.path().string()));
    return contents;
}

// Run after run, QASTOR11.TMP is the newest, QASTOR11.TMP.previous the one before, and every
// earlier one is kept under a name of its own, the plan told before each change as made.
TEST(ImportReplacementTest, EveryReplacedFileIsKept)
{
    CScratchFolder folder;
    const ImportLocation location = LocationIn(folder);
    std::vector<ReplacementPlan> told;
    const std::vector<std::string> files{"ONE", "TWO", "THREE", "FOUR"};
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const Replacement replacement = Place(location, files[i], &told);
        ASSERT_TRUE(replacement.placed) << i;
        EXPECT_FALSE(replacement.problem);
        EXPECT_EQ(replacement.previous, i == 0 ? OldImportFile::NoneThere : OldImportFile::KeptAsBackup);
        ASSERT_EQ(told.size(), i + 1);
        EXPECT_EQ(told.back().moves, replacement.moves);
        EXPECT_EQ(replacement.moves.size(), i == 0 ? 0u : i == 1 ? 1u : 2u);
        if (i >= 2)
        {
            EXPECT_EQ(replacement.moves[0].from, kBackupFileName);
            EXPECT_TRUE(IsKeptImportName(replacement.moves[0].to));
            EXPECT_EQ(ReadBytes(folder.File(replacement.moves[0].to)), files[i - 2]);
        }
        EXPECT_EQ(ReadBytes(location.importPath), files[i]);
        if (i > 0)
        {
            EXPECT_EQ(ReadBytes(location.backupPath), files[i - 1]);
        }
    }
    EXPECT_EQ(Contents(folder), std::multiset<std::string>(files.begin(), files.end()));
}

// A run that ended after its link left QASTOR11.TMP.previous as QASTOR11.TMP itself: the next
// run links nothing, moves no older backup, and loses nothing.
TEST(ImportReplacementTest, LinkOfARunThatEndedIsTakenAsItStands)
{
    CScratchFolder folder;
    const ImportLocation location = LocationIn(folder);
    WriteBytes(folder.File(KeptImportName(1000)), "OLDEST");
    WriteBytes(location.importPath, "WAITING");
    ASSERT_FALSE(LinkFile(location.importPath, location.backupPath));

    const Replacement replacement = Place(location, "NEW");
    ASSERT_TRUE(replacement.placed);
    ASSERT_EQ(replacement.moves.size(), 1u);
    EXPECT_EQ(replacement.moves[0], (RunLogMove{kImportFileName, kBackupFileName}));
    EXPECT_EQ(ReadBytes(location.importPath), "NEW");
    EXPECT_EQ(ReadBytes(location.backupPath), "WAITING");
    EXPECT_EQ(Contents(folder), (std::multiset<std::string>{"NEW", "WAITING", "OLDEST"}));
}

// A new file that cannot take the name leaves QASTOR11.TMP as it was, gives the kept files their
// names back and removes none.
TEST(ImportReplacementTest, FailedPlacementLosesNothing)
{
    CScratchFolder folder;
    const ImportLocation location = LocationIn(folder);
    WriteBytes(location.importPath, "WAITING");
    WriteBytes(location.backupPath, "OLDER");
    CTemporaryImport temporary;
    ASSERT_FALSE(temporary.Create(location.reportFolder));
    ASSERT_FALSE(temporary.Complete());
    // The temporary file gone, the rename fails after the kept files have their names.
    ASSERT_FALSE(RemoveFile(temporary.Path()));
    const Replacement replacement = PutInPlace(temporary, location, {});
    EXPECT_FALSE(replacement.placed);
    ASSERT_TRUE(replacement.problem);
    EXPECT_EQ(replacement.problem->kind, BatchProblem::Kind::ImportNotPlaced);
    EXPECT_EQ(replacement.previous, OldImportFile::Unchanged);
    EXPECT_EQ(ReadBytes(location.importPath), "WAITING");
    // The kept files have their names back: the folder is as it was.
    EXPECT_TRUE(replacement.moves.empty());
    EXPECT_EQ(ReadBytes(location.backupPath), "OLDER");
    EXPECT_EQ(Contents(folder), (std::multiset<std::string>{"WAITING", "OLDER"}));
    EXPECT_TRUE(Place(location, "NEW").placed);
    EXPECT_EQ(Contents(folder), (std::multiset<std::string>{"NEW", "WAITING", "OLDER"}));
}

// Beyond the bound, kept files go once the new file is in place, and are named.
TEST(ImportReplacementTest, BoundRemovesAfterThePlacement)
{
    CScratchFolder folder;
    const ImportLocation location = LocationIn(folder);
    for (const char* bytes : {"ONE", "TWO", "THREE"})
        ASSERT_TRUE(Place(location, bytes, nullptr, {1, 0}).placed);
    const Replacement replacement = Place(location, "FOUR", nullptr, {2, 0});
    ASSERT_TRUE(replacement.placed);
    EXPECT_EQ(replacement.removed.size(), 0u);
    const Replacement pruned = Place(location, "FIVE", nullptr, {2, 0});
    ASSERT_EQ(pruned.removed.size(), 1u);
    EXPECT_FALSE(Exists(folder.File(pruned.removed[0])));
    EXPECT_EQ(Contents(folder), (std::multiset<std::string>{"FIVE", "FOUR", "THREE"}));
}
} // namespace
