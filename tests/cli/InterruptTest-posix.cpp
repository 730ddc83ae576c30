// A real signal to a real child at a moment the test controls: the copy of the program in
// StopChildMain.cpp holds its run after the first report and says so on a pipe; the real
// program is caught while it blocks reading its list of reports from standard input. Either
// way the child must remove what it wrote, say so, leave the old import file as it was, and end
// by the same signal. A SIGKILL stands for a crash: then only the temporary file and the lock
// file may be left, never a cut or lost import file.
#include "tests/support/CaseName.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FolderNames.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
const std::string kReport = "PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D1= A B C F1 X\r\nAX MEAS\r\n"
                            "X 1 2 3 4\r\n\r\n";
constexpr auto kPatience = std::chrono::seconds(20);

enum class Moment
{
    AfterFirstReport, ///< the stop child, held after its first report
    ReadingTheList,   ///< the real program, blocked reading --files-from -
};

struct InterruptCase
{
    const char* what;
    int signalNumber;
    Moment moment;
};

void PrintTo(const InterruptCase& c, std::ostream* out)
{
    *out << c.what;
}

/// Whether the process is blocked in a read of its standard input, as /proc tells it.
bool ReadsStandardInput(pid_t pid)
{
    const std::string syscall = ReadBytesIfAny("/proc/" + std::to_string(pid) + "/syscall").value_or("");
    return syscall.rfind("0 0x0 ", 0) == 0; // the read system call on descriptor 0
}

class InterruptTest : public ::testing::TestWithParam<InterruptCase>
{};

TEST_P(InterruptTest, RemovesWhatItWroteAndEndsByTheSameSignal)
{
    const InterruptCase& c = GetParam();
    CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), kReport);
    WriteBytes(folder.File("b.rtf"), kReport);
    WriteBytes(folder.File("QASTOR11.TMP"), "OLD");

    int ready[2];
    int input[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(input), 0);
    const bool held = c.moment == Moment::AfterFirstReport;
    const std::string program = held ? RTF_STOP_CHILD_EXE : RTF_BATCH_EXE;
    std::vector<std::string> args = {program};
    if (held)
        args.insert(args.end(), {folder.File("a.rtf"), folder.File("b.rtf")});
    else
        args.insert(args.end(), {"--report-folder", folder.Folder(), "--files-from", "-"});
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string errPath = folder.File("err.txt");

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(ready[1], 3);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(ready[1]);
    ::close(input[0]);

    // Wait for the moment, then interrupt.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    bool reached = false;
    if (held)
    {
        pollfd readyPoll{ready[0], POLLIN, 0};
        char byte = 0;
        reached = ::poll(&readyPoll, 1, static_cast<int>(std::chrono::milliseconds(kPatience).count())) == 1 &&
                  ::read(ready[0], &byte, 1) == 1;
    }
    else
        while (!(reached = ReadsStandardInput(pid)) && std::chrono::steady_clock::now() < deadline)
            ::poll(nullptr, 0, 5);
    EXPECT_TRUE(reached) << "the child never reached the moment";
    ::kill(pid, reached ? c.signalNumber : SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(ready[0]);
    ::close(input[1]);

    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(WTERMSIG(status), c.signalNumber);
    const std::string err = ReadBytes(errPath);
    if (c.signalNumber == SIGKILL)
    {
        // A crash: nothing is said and nothing cleaned up, but only the temporary file and the
        // lock file are left, and the old import file is as it was.
        EXPECT_EQ(err, "");
        const std::vector<std::string> names = FolderNames(folder.Path());
        ASSERT_EQ(names.size(), 6u) << ::testing::PrintToString(names);
        EXPECT_EQ(names[1], "QASTOR11.TMP.lock");
        EXPECT_EQ(names[5].rfind("rtf2q-unfinished-", 0), 0u) << names[5];
        EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP")), "OLD");
    }
    else if (held)
    {
        EXPECT_EQ(err, "rtf2qastor11-batch: interrupted before the end of the run\n"
                       "rtf2qastor11-batch: nothing was changed; QASTOR11.TMP is as it was\n");
        EXPECT_EQ(FolderNames(folder.Path()), (std::vector<std::string>{"QASTOR11.TMP", "a.rtf", "b.rtf", "err.txt"}));
        EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP")), "OLD");
    }
    else
    {
        EXPECT_EQ(err, "rtf2qastor11-batch: interrupted while the list of reports was read; nothing was changed\n");
        EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP")), "OLD");
        EXPECT_EQ(FolderNames(folder.Path()), (std::vector<std::string>{"QASTOR11.TMP", "a.rtf", "b.rtf", "err.txt"}));
    }
}

const InterruptCase kInterruptCases[] = {
    {"Ctrl-C mid-run", SIGINT, Moment::AfterFirstReport},
    {"kill mid-run", SIGTERM, Moment::AfterFirstReport},
    {"terminal closed mid-run", SIGHUP, Moment::AfterFirstReport},
    {"crash mid-run", SIGKILL, Moment::AfterFirstReport},
    {"Ctrl-C while the list is read", SIGINT, Moment::ReadingTheList},
};

INSTANTIATE_TEST_SUITE_P(Signals, InterruptTest, ::testing::ValuesIn(kInterruptCases),
                         [](const ::testing::TestParamInfo<InterruptCase>& param) {
                             return CaseName(param.param.what);
                         });
/// Whether the process is blocked in a write to its standard output, as /proc tells it.
bool WritesStandardOutput(pid_t pid)
{
    const std::string syscall = ReadBytesIfAny("/proc/" + std::to_string(pid) + "/syscall").value_or("");
    return syscall.rfind("1 0x1 ", 0) == 0; // the write system call on descriptor 1
}

// A stop that comes once the new import file is in place, while "Process Complete!" waits for
// a full pipe: the file stays, the program does not end by the signal as if nothing were
// written, and says on standard error that the import file is complete.
TEST(InterruptAfterTheFileTest, StopWhileTheResultIsWrittenLeavesTheFileAndSaysSo)
{
    CScratchFolder folder;
    WriteBytes(folder.File("a.rtf"), kReport);
    WriteBytes(folder.File("QASTOR11.TMP"), "OLD");
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    // Filled first, so that the program's first write to it blocks.
    ::fcntl(output[1], F_SETFL, O_NONBLOCK);
    const std::string block(4096, 'x');
    while (::write(output[1], block.data(), block.size()) > 0)
    {}
    ::fcntl(output[1], F_SETFL, 0);
    std::string program = RTF_BATCH_EXE;
    std::string report = folder.File("a.rtf");
    char* argv[] = {program.data(), report.data(), nullptr};
    const std::string errPath = folder.File("err.txt");

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        ::dup2(output[1], STDOUT_FILENO);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, STDERR_FILENO);
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    ::close(output[1]);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    bool reached = false;
    while (!(reached = WritesStandardOutput(pid)) && std::chrono::steady_clock::now() < deadline)
        ::poll(nullptr, 0, 5);
    EXPECT_TRUE(reached) << "the program never blocked writing its result";
    ::kill(pid, reached ? SIGTERM : SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(output[0]);

    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadBytes(errPath),
              "rtf2qastor11-batch: warning: no database folder is given, so the records have no DIRECTORY line\n"
              "rtf2qastor11-batch: the import file " +
                  folder.File("QASTOR11.TMP") + " is complete; this message could not be written\n");
    EXPECT_NE(ReadBytes(folder.File("QASTOR11.TMP")).find("DIM2: D1"), std::string::npos);
    EXPECT_EQ(ReadBytes(folder.File("QASTOR11.TMP.previous")), "OLD");
    EXPECT_EQ(FolderNames(folder.Path()),
              (std::vector<std::string>{"QASTOR11.TMP", "QASTOR11.TMP.previous", "a.rtf", "err.txt"}));
}
} // namespace
