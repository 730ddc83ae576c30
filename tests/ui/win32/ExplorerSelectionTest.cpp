// The answer of the Explorer-kind file dialog read from its buffer: every file the user chose,
// or none at all when the list did not fit and was cut.
#include "ui/win32/ExplorerSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace std::string_literals;

// One buffer and offset for SelectionFromBuffer with the result it must give; the last three
// fields are compared only when answered is true.
struct Case
{
    const char* name;
    std::string buffer;
    std::size_t fileOffset;
    bool answered;
    std::string pathName;
    std::string fileTitle;
    std::vector<std::string> names;
};
} // namespace

TEST(ExplorerSelectionTest, BuffersOfTheFileDialog)
{
    // The s suffix keeps the full length of each literal; without it the string would end at the
    // first embedded NUL. Offset 11 serves both one file and several: in the first row a backslash
    // stands just before it, in the fourth a NUL does, which marks a folder followed by names. One
    // file may end with a single NUL, but a list needs two, so a list ending after one counts as
    // cut.
    const Case cases[] = {
        {"one file", "C:\\Reports\\a.rtf\0\0"s, 11, true, "C:\\Reports\\a.rtf", "a.rtf", {}},
        {"one file in a drive's root", "D:\\a.rtf\0\0"s, 3, true, "D:\\a.rtf", "a.rtf", {}},
        {"one file, buffer exactly full", "C:\\R\\a.rtf\0"s, 5, true, "C:\\R\\a.rtf", "a.rtf", {}},
        {"several files", "C:\\Reports\0a.rtf\0b.rtf\0\0"s, 11, true, "C:\\Reports", "", {"a.rtf", "b.rtf"}},
        {"several files in a drive's root", "D:\\\0a.rtf\0b.rtf\0\0"s, 4, true, "D:\\", "", {"a.rtf", "b.rtf"}},
        {"names in the dialog's order",
         "C:\\R\0z.rtf\0a.rtf\0m.rtf\0\0"s,
         5,
         true,
         "C:\\R",
         "",
         {"z.rtf", "a.rtf", "m.rtf"}},
        {"names with blanks and bytes of the code page",
         "C:\\Berichte \xfc\0a b.rtf\0\xe9t\xe9.rtf\0\0"s,
         13,
         true,
         "C:\\Berichte \xfc",
         "",
         {"a b.rtf", "\xe9t\xe9.rtf"}},
        {"list cut in a name", "C:\\R\0a.rtf\0b.r"s, 5, false, "", "", {}},
        {"list cut before its closing NUL", "C:\\R\0a.rtf\0b.rtf\0"s, 5, false, "", "", {}},
        {"path cut", "C:\\Reports\\a.r"s, 11, false, "", "", {}},
        {"empty buffer", "\0\0"s, 0, false, "", "", {}},
        {"no buffer at all", ""s, 0, false, "", "", {}},
        {"folder without names", "C:\\R\0\0"s, 5, false, "", "", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto selection = SelectionFromBuffer(c.buffer, c.fileOffset);
        // A mismatch leaves the whole test here, so the lines below never read an empty optional.
        ASSERT_EQ(selection.has_value(), c.answered);
        if (!selection)
            continue;
        EXPECT_EQ(selection->pathName, c.pathName);
        EXPECT_EQ(selection->fileTitle, c.fileTitle);
        EXPECT_EQ(selection->names, c.names);
    }
}
