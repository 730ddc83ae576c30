#include "batch/ImportLocation.h"
#include "platform/PathSeparator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace
{
struct ImportPathCase
{
    const char* name;
    std::string folder;
    std::string expectedFolder; ///< the report folder as the run makes its files in it
};

ImportLocation LocationOf(const std::string& reportFolder)
{
    BatchRequest request;
    request.reportFolder = reportFolder;
    const auto resolved = ResolveImportLocation(request);
    if (const BatchProblem* problem = std::get_if<BatchProblem>(&resolved))
    {
        ADD_FAILURE() << "refused: " << BatchProblemText(*problem);
        return {};
    }
    return std::get<ImportLocation>(resolved);
}

TEST(ImportLocationTest, JoinsTrimmedFolderAndFileName)
{
    // The platform's separator: "/" on POSIX systems, the backslash on Windows.
    const std::string sep(1, kPathSeparator);
    const bool backslashSeparates = kPathSeparator == '\\';
    const ImportPathCase cases[] = {
        {"folder without separator gets one", "in", "in" + sep},
        {"folder with separator gets no second one", "in" + sep, "in" + sep},
        {"a slash separates on every platform", "in/", "in/"},
        {"the root folder stays the root", "/", "/"},
        // Trailing whitespace of every kind goes, before the separator test.
        {"trailing whitespace goes", "in/ \t\r\n\v\f", "in/"},
        {"whitespace after a name without separator", "in  ", "in" + sep},
        // Leading whitespace is part of the folder name.
        {"leading whitespace stays", " in", " in" + sep},
        // A no-break space (its UTF-8 form ends in 0xA0) is no whitespace; a backslash separates
        // only on Windows.
        {"no-break space is kept", "in\xC2\xA0", "in\xC2\xA0" + sep},
        {"backslash is a separator only on Windows", "in\\", backslashSeparates ? "in\\" : "in\\/"},
        {"bytes above 0x7F are kept as they are", "r\xC3\xA9ports", "r\xC3\xA9ports" + sep},
    };
    for (const ImportPathCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ImportLocation location = LocationOf(c.folder);
        EXPECT_EQ(location.reportFolder, c.expectedFolder);
        EXPECT_EQ(location.importPath, c.expectedFolder + "QASTOR11.TMP");
    }
}

// The folders are refused by their names alone, before the disk is looked at; the problem
// names the folder as it was given.
TEST(ImportLocationTest, FolderThatCannotHoldTheImportFileIsAProblem)
{
    using Kind = BatchProblem::Kind;
    struct RefusalCase
    {
        std::string reportFolder;
        std::string databaseFolder;
        Kind expectedKind;
        std::string expectedPath;
    };
    const RefusalCase cases[] = {
        {"", "", Kind::NoReportFolder, ""},
        {" \t\r\n", "D:\\DB\\", Kind::NoReportFolder, ""},
        {"in\x1b/", "", Kind::ReportFolderControlByte, "in\x1b/"},
        {"in\x7F", "", Kind::ReportFolderControlByte, "in\x7F"},
        {"in/", "D:\\DB\r\n", Kind::DatabaseFolderControlByte, "D:\\DB\r\n"},
        // Both at fault: the report folder is named first.
        {"in\n/", "D:\\DB\n", Kind::ReportFolderControlByte, "in\n/"},
    };
    for (const RefusalCase& c : cases)
    {
        SCOPED_TRACE(c.expectedPath);
        BatchRequest request;
        request.reportFolder = c.reportFolder;
        request.databaseFolder = c.databaseFolder;
        const auto resolved = ResolveImportLocation(request);
        ASSERT_TRUE(std::holds_alternative<BatchProblem>(resolved));
        const BatchProblem& problem = std::get<BatchProblem>(resolved);
        EXPECT_EQ(problem.kind, c.expectedKind);
        EXPECT_EQ(problem.path, c.expectedPath);
    }
}

TEST(ImportLocationTest, BlankFolderIsOnlyWhitespace)
{
    EXPECT_TRUE(IsBlankFolder(""));
    EXPECT_TRUE(IsBlankFolder(" \t\r\n\v\f"));
    EXPECT_FALSE(IsBlankFolder("\xA0"));
    EXPECT_FALSE(IsBlankFolder(" /"));
}
// The statistics database reads both folders in the system's ANSI code page (Windows): one
// that the code page cannot hold is refused, with the words saying why, and the DIRECTORY line
// carries the code page's bytes. POSIX takes the bytes as they are.
TEST(ImportLocationTest, FoldersTheDatabaseCannotReadAreRefusedOnWindows)
{
    using Kind = BatchProblem::Kind;
    const bool windows = kPathSeparator == '\\';
    const std::string cyrillic = "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82\xD1\x8B"; // "Отчёты"
    const std::string umlaut = "Pr\xC3\xBC"
                               "fung"; // "Prüfung", which the Western code page holds
    struct Case
    {
        std::string reportFolder;
        std::string databaseFolder;
        std::optional<Kind> refusal; ///< on Windows
        std::string words;
    };
    const Case cases[] = {
        {"in" + cyrillic, "D:\\DB\\", Kind::ReportFolderNotAnsi,
         "cannot use report folder 'in" + cyrillic +
             "': the statistics database reads folder names in the system's ANSI code page, which has no place "
             "for some of its characters; nothing was converted"},
        {"in", "D:\\" + cyrillic, Kind::DatabaseFolderNotAnsi,
         "cannot use database folder 'D:\\" + cyrillic +
             "': the import file names it in the system's ANSI code page, which has no place for some of its "
             "characters; nothing was converted"},
        {"in" + umlaut, "D:\\" + umlaut, std::nullopt, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reportFolder + " " + c.databaseFolder);
        BatchRequest request;
        request.reportFolder = c.reportFolder;
        request.databaseFolder = c.databaseFolder;
        const auto resolved = ResolveImportLocation(request);
        const BatchProblem* problem = std::get_if<BatchProblem>(&resolved);
        if (!windows || !c.refusal)
        {
            EXPECT_EQ(problem, nullptr) << BatchProblemText(*problem);
            continue;
        }
        ASSERT_NE(problem, nullptr);
        EXPECT_EQ(problem->kind, *c.refusal);
        EXPECT_EQ(BatchProblemText(*problem), c.words);
    }
    EXPECT_EQ(ImportDatabaseFolder("D:\\" + umlaut + "\\"), windows ? "D:\\Pr\xFC"
                                                                      "fung\\"
                                                                    : "D:\\" + umlaut + "\\");
}

// "Z:" is the current folder of drive Z on Windows, not its root; on POSIX it is a folder's name.
TEST(ImportLocationTest, DriveAloneIsThatDrivesCurrentFolder)
{
    const std::filesystem::path current = std::filesystem::current_path();
    const std::string drive = kPathSeparator == '\\' ? current.string().substr(0, 2) : "Z:";
    std::string expected = kPathSeparator == '\\' ? current.string() : "Z:";
    if (!IsPathSeparator(expected.back()))
        expected += kPathSeparator;
    EXPECT_EQ(LocationOf(drive).reportFolder, expected);
    EXPECT_EQ(LocationOf(drive).importPath, expected + "QASTOR11.TMP");
}
} // namespace
