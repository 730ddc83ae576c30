#include "batch/BatchRun.h"
#include "batch/PathSeparator.h"

#include <gtest/gtest.h>

namespace
{
struct ImportPathCase
{
    const char* name;
    std::string folder;
    std::string expected;
};

TEST(ImportPathTest, JoinsTrimmedFolderAndFileName)
{
    // The platform's separator: "/" on POSIX systems, the backslash on Windows.
    const std::string sep(1, kPathSeparator);
    const bool backslashSeparates = kPathSeparator == '\\';
    const ImportPathCase cases[] = {
        {"folder without separator gets one", "in", "in" + sep + "QASTOR11.TMP"},
        {"folder with separator gets no second one", "in" + sep, "in" + sep + "QASTOR11.TMP"},
        {"a slash separates on every platform", "in/", "in/QASTOR11.TMP"},
        {"the root folder stays the root", "/", "/QASTOR11.TMP"},
        // Trailing whitespace of every kind goes, before the separator test.
        {"trailing whitespace goes", "in/ \t\r\n\v\f", "in/QASTOR11.TMP"},
        {"whitespace after a name without separator", "in  ", "in" + sep + "QASTOR11.TMP"},
        // Leading whitespace is part of the folder name.
        {"leading whitespace stays", " in", " in" + sep + "QASTOR11.TMP"},
        // 0xA0 is no whitespace byte; a backslash separates only on Windows.
        {"no-break space is kept", "in\xA0", "in\xA0" + sep + "QASTOR11.TMP"},
        {"backslash is a separator only on Windows", "in\\",
         backslashSeparates ? "in\\QASTOR11.TMP" : "in\\/QASTOR11.TMP"},
        {"bytes above 0x7F are kept as they are", "r\xC3\xA9ports", "r\xC3\xA9ports" + sep + "QASTOR11.TMP"},
    };
    for (const ImportPathCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeImportPath(c.folder), c.expected);
    }
}

TEST(ImportPathTest, BlankFolderIsOnlyWhitespace)
{
    EXPECT_TRUE(IsBlankFolder(""));
    EXPECT_TRUE(IsBlankFolder(" \t\r\n\v\f"));
    EXPECT_FALSE(IsBlankFolder("\xA0"));
    EXPECT_FALSE(IsBlankFolder(" /"));
}
} // namespace
