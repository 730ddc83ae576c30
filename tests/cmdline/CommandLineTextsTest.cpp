// The words of the shared conventions, whole, as both programs print them.
#include "cmdline/CommandLineTexts.h"

#include "cmdline/CommandLineReader.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(CommandLineTextsTest, CommonOptionsLineUpAtTheColumn)
{
    const std::string helpTail = kSlashQuestionIsHelp ? " (also /?)\n" : "\n";
    EXPECT_EQ(CommonOptionsHelp(17, "REPORT"),
              "  -h, --help     show this help and exit" + helpTail +
                  "  --version      show the version and exit\n"
                  "  --             end of options; every later argument is a REPORT\n");
    EXPECT_EQ(CommonOptionsHelp(26, "FILE"), "  -h, --help              show this help and exit" + helpTail +
                                                 "  --version               show the version and exit\n"
                                                 "  --                      end of options; every later argument is a "
                                                 "FILE\n");
    // A column inside an option's name still leaves a blank before its description.
    EXPECT_EQ(CommonOptionsHelp(4, "X").substr(0, 17), "  -h, --help show");
}

TEST(CommandLineTextsTest, VersionAndUsageError)
{
    EXPECT_EQ(VersionLine("prog", "1.2.3"), "prog 1.2.3");
    EXPECT_EQ(UsageErrorLines("prog", "unknown option '-x'"),
              "prog: unknown option '-x'\nTry 'prog --help' for more information.\n");
}
} // namespace
