#include "batch/ImportLocation.h"
#include "batch/PathSeparator.h"

#include <gtest/gtest.h>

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
        // 0xA0 is no whitespace byte; a backslash separates only on Windows.
        {"no-break space is kept", "in\xA0", "in\xA0" + sep},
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
} // namespace
