// The command line's report lists (--files-from, --null) and the cases where the command itself
// is at fault or its result cannot be shown, each with what must be on disk afterwards.
#include "cli/BatchCli.h"

#include "tests/support/CaseName.h"
#include "tests/support/FileBytes.h"
#include "tests/support/InputStream.h"
#include "tests/support/Replaced.h"
#include "tests/support/SameBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace std::string_literals;

const std::string kReport = "PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D1= A B C F1 X\r\nAX MEAS\r\n"
                            "X 1 2 3 4\r\n\r\n";
constexpr const char* kOld = "OLD";
// A name that only a NUL-separated list can carry; Windows allows no line break in a name, so
// there it is a name with blanks.
const std::string kOddName = std::filesystem::path::preferred_separator == '/' ? "line\nbreak.rtf" : "line break .rtf";

struct ListCase
{
    const char* what;
    std::vector<std::string> args; ///< "{dir}/" stands for the folder
    std::string input;             ///< standard input; "{dir}/" as in args
    int expectedStatus;
    std::string expectedErrStart;       ///< the start of standard error; "{dir}/" as in args
    std::optional<int> expectedRecords; ///< DIM2 records in the import file; none: no file; -1: the old one
};

std::string WithFolder(std::string text, const std::string& folder)
{
    return Replaced(std::move(text), "{dir}/", folder);
}

std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

const ListCase kListCases[] = {
    {"null separated list from standard input",
     {"--null", "--files-from", "-"},
     "{dir}/a.rtf\0{dir}/"s + kOddName + "\0\0{dir}/a.rtf"s,
     0,
     "rtf2qastor11-batch: warning: no database folder is given",
     3},
    {"lines with CR LF and empty lines",
     {"--files-from", "-"},
     "{dir}/a.rtf\r\n\r\n{dir}/a.rtf\n",
     0,
     "rtf2qastor11-batch: warning: no database folder is given",
     2},
    {"arguments come before the list",
     {"{dir}/a.rtf", "--files-from", "-"},
     "{dir}/missing.rtf\n",
     1,
     "rtf2qastor11-batch: cannot open report '{dir}/missing.rtf'",
     1},
    // The list is read whole before anything is removed, so the import file in it is passed over.
    {"list names the import file",
     {"--files-from", "-"},
     "{dir}/QASTOR11.TMP\n{dir}/a.rtf\n",
     0,
     "rtf2qastor11-batch: note: passed over '{dir}/QASTOR11.TMP': it is the import file itself",
     1},
    {"list file that cannot be read",
     {"--report-folder", "{dir}/", "--files-from", "{dir}/missing.txt"},
     "",
     1,
     "rtf2qastor11-batch: cannot read the list of reports '{dir}/missing.txt': No such file or directory; nothing "
     "was changed\n",
     -1},
    {"empty list with a report folder changes nothing",
     {"--report-folder", "{dir}/", "--files-from", "-"},
     "",
     1,
     "rtf2qastor11-batch: the list names no report; nothing was changed\n",
     -1},
    {"empty list without a report folder changes nothing",
     {"--files-from", "-"},
     "\n\n",
     1,
     "rtf2qastor11-batch: the list names no report; nothing was changed\n",
     -1},
    {"null without a list",
     {"--null", "{dir}/a.rtf"},
     "",
     2,
     "rtf2qastor11-batch: option '--null' needs '--files-from'\n",
     -1},
    {"database folder with a carriage return",
     {"--database-folder", "D:\\DB\r", "{dir}/a.rtf"},
     "",
     2,
     "rtf2qastor11-batch: cannot use database folder 'D:\\DB\\x0D': it holds a control byte",
     -1},
    {"report folder with a line feed",
     {"--report-folder", "{dir}/x\ny", "{dir}/a.rtf"},
     "",
     2,
     "rtf2qastor11-batch: cannot use report folder '{dir}/x\\x0Ay': it holds a control byte",
     -1},
};

void PrintTo(const ListCase& c, std::ostream* out)
{
    *out << c.what;
}

class BatchCliListTest : public ::testing::TestWithParam<ListCase>
{};

TEST_P(BatchCliListTest, ConvertsTheListedReportsOrChangesNothing)
{
    const ListCase& c = GetParam();
    CScratchFolder folder;
    const std::string dir = folder.Folder();
    WriteBytes(folder.File("a.rtf"), kReport);
    WriteBytes(folder.File(kOddName), kReport);
    WriteBytes(folder.File("QASTOR11.TMP"), kOld);

    std::vector<std::string> args;
    for (const std::string& arg : c.args)
        args.push_back(WithFolder(arg, dir));
    const auto input = InputOf(WithFolder(c.input, dir));
    ASSERT_TRUE(input);
    BatchCliEnvironment environment;
    environment.standardInput = input.get();
    std::ostringstream out;
    std::ostringstream err;

    EXPECT_EQ(RunBatchCli(args, out, err, environment), c.expectedStatus) << err.str();
    EXPECT_EQ(err.str().rfind(WithFolder(c.expectedErrStart, dir), 0), 0u) << err.str();
    // A run that wrote no record is no completion; these runs name no database folder, which
    // is a warning.
    EXPECT_EQ(out.str().rfind("Converted with ", 0) == 0, c.expectedStatus == 0 && c.expectedRecords.value_or(0) > 0)
        << out.str();

    const std::optional<std::string> import = ReadBytesIfAny(folder.File("QASTOR11.TMP"));
    if (!c.expectedRecords)
        EXPECT_FALSE(import) << "the old import file stays";
    else if (*c.expectedRecords < 0)
        EXPECT_EQ(import, std::optional<std::string>(kOld)) << "the old import file was touched";
    else
    {
        ASSERT_TRUE(import);
        EXPECT_EQ(CountOf(*import, "DIM2: "), static_cast<std::size_t>(*c.expectedRecords));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchCliListTest, ::testing::ValuesIn(kListCases),
                         [](const ::testing::TestParamInfo<ListCase>& param) { return CaseName(param.param.what); });

/// A stream buffer whose every write fails, as a full disk or a closed pipe behind standard
/// output makes it.
class CFailingBuffer final : public std::streambuf
{
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
};

// "Process Complete!" that cannot be written is no success: status 1 and a word on standard
// error that the import file itself is complete, so that a script does not take it for missing.
TEST(BatchCliOutputTest, ResultThatCannotBeWrittenGivesStatusOne)
{
    CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), kReport);
    CFailingBuffer failing;
    std::ostream out(&failing);
    std::ostringstream err;
    EXPECT_EQ(RunBatchCli({folder.File("a.rtf")}, out, err), 1);
    EXPECT_EQ(err.str(), "rtf2qastor11-batch: warning: no database folder is given, so the records have no DIRECTORY "
                         "line\nrtf2qastor11-batch: the import file " +
                             folder.File("QASTOR11.TMP") + " is complete; this message could not be written\n");
    EXPECT_TRUE(Exists(folder.File("QASTOR11.TMP")));
}
} // namespace
