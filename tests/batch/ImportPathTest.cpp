#include "BatchRun.h"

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
    const ImportPathCase cases[] = {
        {"folder without separator gets one", "in", "in/QASTOR11.TMP"},
        {"folder with separator gets no second one", "in/", "in/QASTOR11.TMP"},
        {"the root folder stays the root", "/", "/QASTOR11.TMP"},
        // Trailing whitespace of every kind goes, before the separator test.
        {"trailing whitespace goes", "in/ \t\r\n\v\f", "in/QASTOR11.TMP"},
        {"whitespace after a name without separator", "in  ", "in/QASTOR11.TMP"},
        // Leading whitespace is part of the folder name.
        {"leading whitespace stays", " in", " in/QASTOR11.TMP"},
        // 0xA0 is no whitespace byte, and a backslash is no separator here.
        {"no-break space is kept", "in\xA0", "in\xA0/QASTOR11.TMP"},
        {"backslash is an ordinary byte", "in\\", "in\\/QASTOR11.TMP"},
        {"bytes above 0x7F are kept as they are", "r\xC3\xA9ports", "r\xC3\xA9ports/QASTOR11.TMP"},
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
