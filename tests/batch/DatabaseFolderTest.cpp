// The look at the database folder before a run: one rule on every platform, over the
// platform's own calls.
#include "batch/DatabaseFolder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
struct Case
{
    const char* name;
    void (*make)(const CScratchFolder& scratch); ///< fills the folder "db" (or leaves it out)
    DatabaseFolderLook look;
};

void MakeFolder(const CScratchFolder& scratch)
{
    std::filesystem::create_directory(scratch.File("db"));
}

const Case kCases[] = {
    {"Missing", [](const CScratchFolder&) {}, DatabaseFolderLook::NotFound},
    {"AFileOfThatName", [](const CScratchFolder& s) { WriteBytes(s.File("db"), "x"); }, DatabaseFolderLook::NotFound},
    {"Empty", MakeFolder, DatabaseFolderLook::NoDbd},
    {"OtherFilesOnly",
     [](const CScratchFolder& s) {
         MakeFolder(s);
         WriteBytes(s.File("db/notes.txt"), "x");
         WriteBytes(s.File("db/.dbd"), "x");                      // no name before the extension
         WriteBytes(s.File("db/a.dbdx"), "x");                    // another extension
         std::filesystem::create_directory(s.File("db/sub.dbd")); // a folder, not a file
     },
     DatabaseFolderLook::NoDbd},
    {"ADatabaseFileInAnyCase",
     [](const CScratchFolder& s) {
         MakeFolder(s);
         WriteBytes(s.File("db/notes.txt"), "x");
         WriteBytes(s.File("db/Plant1.DbD"), "x");
     },
     DatabaseFolderLook::Fine},
};
} // namespace

class DatabaseFolderLookTest : public testing::TestWithParam<Case>
{};

TEST_P(DatabaseFolderLookTest, WhatTheFolderHolds)
{
    const CScratchFolder scratch;
    GetParam().make(scratch);
    EXPECT_EQ(LookAtDatabaseFolder(scratch.File("db")), GetParam().look);
    // A trailing separator names the same folder.
    EXPECT_EQ(LookAtDatabaseFolder(scratch.File("db") + "/"), GetParam().look);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DatabaseFolderLookTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(DatabaseFolderWarningTest, OnlyAFolderSeenMissingOrEmptyWarns)
{
    const CScratchFolder scratch;
    ASSERT_TRUE(DatabaseFolderWarning(""));
    EXPECT_EQ(DatabaseFolderWarning("")->kind, BatchWarning::Kind::NoDatabaseFolder);
    ASSERT_TRUE(DatabaseFolderWarning(scratch.File("none")));
    EXPECT_EQ(DatabaseFolderWarning(scratch.File("none"))->kind, BatchWarning::Kind::DatabaseFolderNotFound);
    ASSERT_TRUE(DatabaseFolderWarning(scratch.Path()));
    EXPECT_EQ(DatabaseFolderWarning(scratch.Path())->kind, BatchWarning::Kind::DatabaseFolderNoDbd);
    WriteBytes(scratch.File("q.dbd"), "x");
    EXPECT_FALSE(DatabaseFolderWarning(scratch.Path()));
#ifndef _WIN32
    // A Windows folder named for the database machine cannot be looked at from here.
    EXPECT_FALSE(DatabaseFolderWarning("C:\\Quality\\db1\\"));
    EXPECT_FALSE(DatabaseFolderWarning("\\\\server\\share\\db"));
#endif
}
