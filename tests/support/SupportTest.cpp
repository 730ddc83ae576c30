// The shared test helpers, where a fault would hide failures of other suites: a comparison
// that passes unequal bytes or points at the wrong offset, case names that are not valid or
// not unique, a runner that changes an argument on its way to the child, and a scratch folder
// that leaves entries behind.
#include "tests/support/CaseName.h"
#include "tests/support/CliRunner.h"
#include "tests/support/FileBytes.h"
#include "tests/support/SameBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
TEST(SameBytesTest, NamesTheFirstDifferenceAndShowsControlBytes)
{
    EXPECT_TRUE(SameBytes("a\x03\r\n", "a\x03\r\n"));
    EXPECT_TRUE(SameBytes("", ""));

    // Both strings hold six bytes and agree on A, B and 0x03; at offset 3 one has CR and the other
    // LF.
    const ::testing::AssertionResult differs = SameBytes("AB\x03\r\nC", "AB\x03\nC\x1A");
    ASSERT_FALSE(differs);
    EXPECT_EQ(std::string(differs.message()), "bytes differ at offset 3 (expected 6 bytes, got 6)\n"
                                              "--- expected from offset 0:\nAB{SEP}{CR}{LF}\nC\n"
                                              "--- actual from offset 0:\nAB{SEP}{LF}\nC{0x1A}");

    // One side a prefix of the other: the difference is where the shorter one ends.
    const ::testing::AssertionResult shorter = SameBytes(std::string(100, 'x') + "yz", std::string(100, 'x'));
    ASSERT_FALSE(shorter);
    // The window starts 40 bytes before offset 100, so 40 of the x bytes remain on each side and
    // only the expected one goes on with yz.
    EXPECT_EQ(std::string(shorter.message()), "bytes differ at offset 100 (expected 102 bytes, got 100)\n"
                                              "--- expected from offset 60:\n" +
                                                  std::string(40, 'x') +
                                                  "yz\n"
                                                  "--- actual from offset 60:\n" +
                                                  std::string(40, 'x'));
}

TEST(SameBytesTest, VisibleMarksEveryByteThatIsNotPrintableAscii)
{
    // The explicit length of 6 keeps the leading NUL, which would otherwise end the string at
    // once. The blank is printable and stays as it is, while the tab is marked.
    EXPECT_EQ(Visible(std::string("\0\x7F\x80\xFF \t", 6)), "{0x00}{0x7F}{0x80}{0xFF} {0x09}");
}

TEST(CaseNameTest, GivesValidStableNames)
{
    // The literal with \xFC is split because the f after it would be read as another hex digit. A
    // description with no letter or digit counts as empty, like the last one.
    const std::pair<const char*, const char*> cases[] = {
        {"nothing at all", "NothingAtAll"},
        {"CR as last byte of a chunk", "CRAsLastByteOfAChunk"},
        {"separator, lone CR and % in names", "SeparatorLoneCRAndInNames"},
        {"0x1A at the end", "0x1AAtTheEnd"},
        {"Ma\xDF-Pr\xFC"
         "fung",
         "MaPrFung"},
        {"", "Empty"},
        {" - ", "Empty"},
    };
    for (const auto& [description, name] : cases)
        EXPECT_EQ(CaseName(description), name) << description;
}

// Runs within one test share the folder, so each overwrites the cli.out and cli.err of the one
// before; a CliRunResult keeps its own copy of the output.
class CliRunnerTest : public ::testing::Test
{
protected:
    CliRunResult Run(const std::vector<std::string>& args, const CliRunOptions& options = {})
    {
        return RunCli(RTF_ARGS_ECHO_HELPER, args, m_folder.Path(), options);
    }

    CScratchFolder m_folder;
};

// Each argument must reach the child byte for byte; on Windows the runner builds one command
// line that the child's runtime splits again, where blanks, quotes and backslashes matter.
TEST_F(CliRunnerTest, ArgumentsArriveUnchanged)
{
    const std::vector<std::string> args = {
        "plain",
        "",
        "with blank",
        "tab\there",
        "C:\\reports\\",
        "\\\\server\\share\\reports\\",
        "quote\"inside",
        "trailing\\\"",
        "\\\\\"",
        "Ma\xDF-Pr\xFC"
        "fung.rtf",
        "--report-folder=C:\\a b\\",
    };
    const CliRunResult run = Run(args);
    ASSERT_TRUE(run.bStarted) << run.startProblem;
    EXPECT_FALSE(run.bHung);
    EXPECT_EQ(run.exitCode, 0);
    // The helper's output is expected to end each argument with a NUL, which no argument can
    // contain, so an empty argument shows up and two joined ones cannot pass for one.
    std::string expected;
    for (const std::string& arg : args)
        expected += arg + '\0';
    EXPECT_TRUE(SameBytes(expected, run.out));
    EXPECT_EQ(run.err, "to standard error");
}

TEST_F(CliRunnerTest, ExitStatusTimeoutAndWorkingFolder)
{
    EXPECT_EQ(Run({"exit", "3"}).exitCode, 3);

    CliRunOptions quick;
    // One second instead of the default twenty, as this run always waits out its whole timeout.
    quick.timeoutSeconds = 1;
    const CliRunResult hung = Run({"sleep"}, quick);
    EXPECT_TRUE(hung.bStarted);
    EXPECT_TRUE(hung.bHung);

    const CScratchFolder other;
    CliRunOptions elsewhere;
    elsewhere.workingFolder = other.Path();
    const CliRunResult cwd = Run({"cwd"}, elsewhere);
    // Comparing as paths rather than strings lets the two differ in the kind of separator on
    // Windows.
    EXPECT_EQ(fs::path(cwd.out), fs::path(other.Path())) << cwd.out;

    const CliRunResult missing = RunCli(m_folder.File("no-such-program"), {}, m_folder.Path());
    // On Windows the start itself fails. On POSIX the fork succeeds, so the run counts as started,
    // and the child exits with 127 when execv returns.
    EXPECT_TRUE(!missing.bStarted || missing.exitCode == 127) << missing.exitCode;
}

TEST(ScratchFolderTest, IsFreshAndRemovedWithReadOnlyContent)
{
    std::string path;
    {
        const CScratchFolder first;
        const CScratchFolder second;
        // The path is copied out because the inner scope ends the folder's life before the last
        // check.
        path = first.Path();
        EXPECT_NE(first.Path(), second.Path());
        EXPECT_TRUE(fs::is_empty(path));
        EXPECT_EQ(first.Folder(), first.Path() + static_cast<char>(fs::path::preferred_separator));
        fs::create_directory(first.File("sub"));
        WriteBytes(first.File("sub/locked"), "x");
        // The file is written and locked before its folder loses write permission, since nothing
        // could be created in the folder afterwards.
        fs::permissions(first.File("sub/locked"), fs::perms::none);
        fs::permissions(first.File("sub"), fs::perms::owner_read | fs::perms::owner_exec);
    }
    // The destructor ignores its errors, so a leftover becomes visible only through this check.
    EXPECT_FALSE(Exists(path));
}

TEST(FileBytesTest, KeepsEveryByte)
{
    const CScratchFolder folder;
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    // Line ends in several forms and 0x1A follow, the bytes that Windows text mode would translate
    // or take as the end of the file.
    all += "\r\n\n\r\x1A";
    WriteBytes(folder.File("all"), all);
    EXPECT_TRUE(SameBytes(all, ReadBytes(folder.File("all"))));
    EXPECT_FALSE(ReadBytesIfAny(folder.File("missing")).has_value());
    EXPECT_FALSE(Exists(folder.File("missing")));
}
} // namespace
