// Two real runs into one folder: the first, a copy of the program held after its first report
// (StopChildMain-posix.cpp), holds the folder's lock; a second run is refused at once and
// changes nothing, or with --wait waits and then puts its file in place after the first's. A
// run killed while it held the lock leaves its lock file and temporary file; the next run
// takes the lock over and removes the temporary file, also when the shell hands it every name
// in the folder. Each case runs with flock as the system gives it and with flock refused in
// every program (a preloaded library), as on a file system without locks, where the lock
// file's creation is the lock: the runs meet at the same points and say the same.
#include "platform/LockFile.h"
#include "platform/MachineTime.h"

#include "tests/support/CliRunner.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FolderNames.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
const std::string kReportA = "PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D1= A B C F1 X\r\nAX NOM\r\n"
                             "X 1 2 3 4\r\n\r\n";
const std::string kReportB = "PART NAME  : P2  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D2= A B C F2 X\r\nAX NOM\r\n"
                             "Y 1 2 3 4\r\n\r\n";
constexpr auto kPatience = std::chrono::seconds(20);

/// A program started in the background, its standard error in a file.
struct Child
{
    pid_t pid = -1;
    int ready = -1; ///< the held child's "after the first report" byte comes here
    int go = -1;    ///< a byte here lets the held child go on
};

/// Starts `program` with `args`; a held child gets the ready and go pipes on descriptors 3 and 4.
Child Start(const std::string& program, std::vector<std::string> args, const std::string& errPath, bool held)
{
    int ready[2] = {-1, -1};
    int go[2] = {-1, -1};
    if (held && (::pipe(ready) != 0 || ::pipe(go) != 0))
        return {};
    if (held)
        args.insert(args.begin(), "--go-on-descriptor-4");
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        const int devNull = ::open("/dev/null", O_RDWR);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        if (held)
        {
            ::dup2(ready[1], 3);
            ::dup2(go[0], 4);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Child child;
    child.pid = pid;
    if (held)
    {
        ::close(ready[1]);
        ::close(go[0]);
        child.ready = ready[0];
        child.go = go[1];
    }
    return child;
}

bool ReachedFirstReport(const Child& child)
{
    pollfd readyPoll{child.ready, POLLIN, 0};
    char byte = 0;
    return ::poll(&readyPoll, 1, static_cast<int>(std::chrono::milliseconds(kPatience).count())) == 1 &&
           ::read(child.ready, &byte, 1) == 1;
}

/// Lets the held child go on and waits for its end; gives its exit status, -1 for a signal.
int Finish(Child& child)
{
    if (child.go >= 0)
    {
        const char go = 'G';
        EXPECT_EQ(::write(child.go, &go, 1), 1);
        ::close(child.go);
        ::close(child.ready);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Waits for the end of a child that was killed; gives its exit status, -1 for a signal. Nothing
/// is written to its go pipe: with the child gone, that write would end this process by SIGPIPE.
int Reap(Child& child)
{
    if (child.go >= 0)
    {
        ::close(child.go);
        ::close(child.ready);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Waits until the file holds `text`, or the patience runs out.
bool Says(const std::string& path, const std::string& text)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (ReadBytesIfAny(path).value_or("").find(text) == std::string::npos)
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        ::poll(nullptr, 0, 10);
    }
    return true;
}

/// The names in the folder that are unfinished import files.
std::vector<std::string> UnfinishedFiles(const std::string& folder)
{
    std::vector<std::string> unfinished;
    for (const std::string& name : FolderNames(folder))
    {
        if (name.starts_with("rtf2q-unfinished-"))
            unfinished.push_back(name);
    }
    return unfinished;
}

/// Whether the programs the test starts have flock.
enum class Flock
{
    Available,
    Refused,
};

class FolderLockTest : public ::testing::TestWithParam<Flock>
{
protected:
    void SetUp() override
    {
        WriteBytes(m_folder.File("a.rtf"), kReportA);
        WriteBytes(m_folder.File("b.rtf"), kReportB);
        WriteBytes(m_folder.File("QASTOR11.TMP"), "OLD");
        // Every program started from here on inherits it; this process keeps its own flock.
        if (GetParam() == Flock::Refused)
        {
            ::setenv("LD_PRELOAD", RTF_FLOCK_REFUSED_LIB, 1);
            ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
        }
    }
    void TearDown() override
    {
        ::unsetenv("LD_PRELOAD");
        ::unsetenv("ASAN_OPTIONS");
    }

    std::string Dir() const { return m_folder.Folder(); }
    std::string Err(const char* name) const { return m_output.File(name); }
    /// The records a run of the report gives on its own, as the first run wrote them.
    std::string RecordsOf(const std::string& report)
    {
        CScratchFolder alone;
        WriteBytes(alone.File("r.rtf"), ReadBytes(m_folder.File(report)));
        const CliRunResult run = RunCli(RTF_BATCH_EXE, {alone.File("r.rtf")}, m_output.Path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return ReadBytes(alone.File("QASTOR11.TMP"));
    }

    CScratchFolder m_folder;
    CScratchFolder m_output;
};

TEST_P(FolderLockTest, SecondRunIsRefusedAtOnceAndChangesNothing)
{
    Child first = Start(RTF_STOP_CHILD_EXE, {Dir() + "a.rtf", Dir() + "a.rtf"}, Err("first.err"), true);
    ASSERT_GT(first.pid, 0);
    ASSERT_TRUE(ReachedFirstReport(first));

    const CliRunResult second = RunCli(RTF_BATCH_EXE, {Dir() + "b.rtf"}, m_output.Path());
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.out, "");
    const std::string start =
        "rtf2qastor11-batch: another run (" + HostName() + ", process " + std::to_string(first.pid) + ", since ";
    EXPECT_EQ(second.err.rfind(start, 0), 0u) << second.err;
    const std::string end = ") is writing into this folder; nothing was changed\n";
    EXPECT_TRUE(second.err.ends_with(end)) << second.err;
    EXPECT_EQ(second.err.size(), start.size() + std::string("hh:mm:ss").size() + end.size()) << second.err;
    EXPECT_EQ(ReadBytes(Dir() + "QASTOR11.TMP"), "OLD");
    // The first run's unfinished file is still there: the second run took it for no leftover.
    EXPECT_EQ(UnfinishedFiles(m_folder.Path()).size(), 1u);

    EXPECT_EQ(Finish(first), 0) << ReadBytes(Err("first.err"));
    EXPECT_EQ(ReadBytes(Dir() + "QASTOR11.TMP"), RecordsOf("a.rtf") + RecordsOf("a.rtf"));
    EXPECT_EQ(ReadBytes(Dir() + "QASTOR11.TMP.previous"), "OLD");
    EXPECT_EQ(FolderNames(m_folder.Path()),
              (std::vector<std::string>{"QASTOR11.TMP", "QASTOR11.TMP.previous", "a.rtf", "b.rtf"}));
}

TEST_P(FolderLockTest, SecondRunWithWaitComesAfterTheFirst)
{
    Child first = Start(RTF_STOP_CHILD_EXE, {Dir() + "a.rtf", Dir() + "a.rtf"}, Err("first.err"), true);
    ASSERT_GT(first.pid, 0);
    ASSERT_TRUE(ReachedFirstReport(first));
    Child second = Start(RTF_BATCH_EXE, {"--wait", "60", Dir() + "b.rtf"}, Err("second.err"), false);
    ASSERT_GT(second.pid, 0);
    EXPECT_TRUE(Says(Err("second.err"), ") is writing into this folder; waiting up to 60 seconds\n"))
        << ReadBytes(Err("second.err"));

    EXPECT_EQ(Finish(first), 0) << ReadBytes(Err("first.err"));
    EXPECT_EQ(Finish(second), 0) << ReadBytes(Err("second.err"));
    EXPECT_EQ(ReadBytes(Dir() + "QASTOR11.TMP"), RecordsOf("b.rtf"));
    EXPECT_EQ(ReadBytes(Dir() + "QASTOR11.TMP.previous"), RecordsOf("a.rtf") + RecordsOf("a.rtf"));
    EXPECT_EQ(FolderNames(m_folder.Path()),
              (std::vector<std::string>{"QASTOR11.TMP", "QASTOR11.TMP.previous", kKeptName, "a.rtf", "b.rtf"}));
}

TEST_P(FolderLockTest, KilledRunsLockIsTakenOverAndItsTemporaryFileRemoved)
{
    Child killed = Start(RTF_STOP_CHILD_EXE, {Dir() + "a.rtf", Dir() + "b.rtf"}, Err("killed.err"), true);
    ASSERT_GT(killed.pid, 0);
    ASSERT_TRUE(ReachedFirstReport(killed));
    ::kill(killed.pid, SIGKILL);
    EXPECT_EQ(Reap(killed), -1);
    std::vector<std::string> names = FolderNames(m_folder.Path());
    ASSERT_EQ(names.size(), 5u) << ::testing::PrintToString(names);
    const std::string leftover = names[4];
    EXPECT_EQ(leftover.rfind("rtf2q-unfinished-", 0), 0u) << leftover;
    // The run hands its records to the file in large blocks, so a run killed this early may
    // have written none yet; records of a longer run killed mid-way stand in for them.
    if (ReadBytes(Dir() + leftover).empty())
        WriteBytes(Dir() + leftover, RecordsOf("a.rtf"));
    const std::size_t leftoverBytes = ReadBytes(Dir() + leftover).size();
    EXPECT_GT(leftoverBytes, 0u);

    // Every name of the folder, as "rtf2qastor11-batch *" hands them over.
    CliRunOptions inFolder;
    inFolder.workingFolder = m_folder.Path();
    const CliRunResult next = RunCli("/bin/sh", {"-c", "exec \"$0\" *", RTF_BATCH_EXE}, m_output.Path(), inFolder);
    // The tool's own files are passed over with a note, so that such a run succeeds every time.
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_EQ(next.out, "Converted with 3 warnings\n2 reports converted into ./QASTOR11.TMP (2 records); 3 "
                        "warnings; the previous import file is kept as QASTOR11.TMP.previous\n");
    EXPECT_EQ(next.err, "rtf2qastor11-batch: note: removed 1 unfinished import file of runs that ended early, "
                        "which freed " +
                            std::to_string(leftoverBytes) +
                            " bytes\n"
                            "rtf2qastor11-batch: note: passed over 'QASTOR11.TMP': it is the import file itself\n"
                            "rtf2qastor11-batch: note: passed over 'QASTOR11.TMP.lock': it is the lock file of a "
                            "run, not a report\n"
                            "rtf2qastor11-batch: note: passed over '" +
                            leftover +
                            "': it is an unfinished import file, not a report\n"
                            "rtf2qastor11-batch: warning: no database folder is given, so the records have no "
                            "DIRECTORY line\n"
                            "rtf2qastor11-batch: warning: 'a.rtf' line 3: heading 'NOM' (1 block): the records take "
                            "the row's numbers by position: field 4 holds NOM, and no column is a measured value\n"
                            "rtf2qastor11-batch: warning: 'b.rtf' line 3: heading 'NOM' (1 block): the records take "
                            "the row's numbers by position: field 4 holds NOM, and no column is a measured value\n");
    EXPECT_EQ(ReadBytes(Dir() + "QASTOR11.TMP"), RecordsOf("a.rtf") + RecordsOf("b.rtf"));
    EXPECT_EQ(ReadBytes(Dir() + "QASTOR11.TMP.previous"), "OLD");
    EXPECT_EQ(FolderNames(m_folder.Path()),
              (std::vector<std::string>{"QASTOR11.TMP", "QASTOR11.TMP.previous", "a.rtf", "b.rtf"}));
}
// A lock file that another user's run made cannot be opened for writing: while that run holds
// it, it is named as the run in the folder; once no run holds it, the next run removes it and
// goes on. Only root can make a file of another user's here; the runs go as uid 65534.
TEST_P(FolderLockTest, AnotherUsersLockFileIsHeldOrTakenOver)
{
    if (GetParam() == Flock::Refused)
        GTEST_SKIP() << "a lock file of another computer is never taken over without flock";
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root, to run the converter as another user";
    ::chmod(m_folder.Path().c_str(), 0777);
    for (const char* name : {"a.rtf", "b.rtf", "QASTOR11.TMP"})
        ::chmod((Dir() + name).c_str(), 0644);
    const std::string lockPath = Dir() + "QASTOR11.TMP.lock";
    WriteBytes(lockPath, "host desk-2\nprocess 4711\nsince 09:15:02\n");
    ::chmod(lockPath.c_str(), 0644);
    CliRunOptions asNobody;
    asNobody.bAsNobody = true;

    const int held = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const CliRunResult refused = RunCli(RTF_BATCH_EXE, {Dir() + "a.rtf"}, m_output.Path(), asNobody);
    ::close(held);
    if (!refused.bStarted || refused.exitCode == 126 || refused.exitCode == 127)
        GTEST_SKIP() << "the converter cannot run as uid 65534 here: " << refused.err;
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "rtf2qastor11-batch: another run (desk-2, process 4711, since 09:15:02) is writing into "
                           "this folder; nothing was changed\n");
    EXPECT_EQ(ReadBytes(Dir() + "QASTOR11.TMP"), "OLD");

    const CliRunResult next = RunCli(RTF_BATCH_EXE, {Dir() + "a.rtf"}, m_output.Path(), asNobody);
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(ReadBytes(Dir() + "QASTOR11.TMP.previous"), "OLD");
    EXPECT_EQ(FolderNames(m_folder.Path()),
              (std::vector<std::string>{"QASTOR11.TMP", "QASTOR11.TMP.previous", "a.rtf", "b.rtf"}));
}

// Without flock, a lock file left in the folder decides by what it says: one of a run of
// another computer, or one that names no run whole (a run that has just created it, or died
// doing so), is never taken over, and the message says how to remove it; one of a run of this
// computer that is gone is replaced, and the unfinished file it names is removed.
TEST_P(FolderLockTest, LockFileLeftInTheFolderWithoutFlock)
{
    if (GetParam() == Flock::Available)
        GTEST_SKIP() << "with flock, a lock file that no run holds is taken over whatever it says";
    const std::string unverifiable = ") is writing into this folder, as its lock file says; the folder's file "
                                     "system keeps no locks, so if that computer is known to be down, remove "
                                     "QASTOR11.TMP.lock from the folder; nothing was changed\n";
    const std::string leftover = "rtf2q-unfinished-00000000000000ff.part";
    const struct Case
    {
        const char* what;
        std::string text;
        std::string err; ///< empty: the run goes on
    } cases[] = {
        {"another computer's run", "host desk-2\nprocess 4711\nsince 09:15:02\nunfinished " + leftover + "\n",
         "rtf2qastor11-batch: another run (desk-2, process 4711, since 09:15:02" + unverifiable},
        {"a file a run has just created", "",
         "rtf2qastor11-batch: another run (unknown host, process 0, since an unknown time" + unverifiable},
        {"a run of this computer that is gone",
         "host " + HostName() + "\nprocess 1073741820\nsince 09:15:02\nunfinished " + leftover + "\n", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteBytes(Dir() + "QASTOR11.TMP", "OLD");
        WriteBytes(Dir() + "QASTOR11.TMP.lock", c.text);
        WriteBytes(Dir() + leftover, RecordsOf("b.rtf"));
        const CliRunResult run = RunCli(RTF_BATCH_EXE, {Dir() + "a.rtf"}, m_output.Path());
        if (!c.err.empty())
        {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err, c.err);
            EXPECT_EQ(ReadBytes(Dir() + "QASTOR11.TMP.lock"), c.text);
            EXPECT_EQ(ReadBytes(Dir() + "QASTOR11.TMP"), "OLD");
            EXPECT_TRUE(Exists(Dir() + leftover));
            // As the message says: once the file is removed, the next run goes on.
            ::unlink((Dir() + "QASTOR11.TMP.lock").c_str());
            ::unlink((Dir() + leftover).c_str());
            const CliRunResult next = RunCli(RTF_BATCH_EXE, {Dir() + "a.rtf"}, m_output.Path());
            EXPECT_EQ(next.exitCode, 0) << next.err;
        }
        else
        {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_NE(run.err.find("note: removed 1 unfinished import file of runs that ended early"),
                      std::string::npos)
                << run.err;
        }
        EXPECT_EQ(ReadBytes(Dir() + "QASTOR11.TMP"), RecordsOf("a.rtf"));
        std::vector<std::string> names = FolderNames(m_folder.Path());
        std::erase(names, "QASTOR11.TMP.{time}.previous"); // the cases before kept theirs
        EXPECT_EQ(names, (std::vector<std::string>{"QASTOR11.TMP", "QASTOR11.TMP.previous", "a.rtf", "b.rtf"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Flock, FolderLockTest, ::testing::Values(Flock::Available, Flock::Refused),
                         [](const ::testing::TestParamInfo<Flock>& param) {
                             return param.param == Flock::Available ? "FlockAvailable" : "FlockRefused";
                         });
} // namespace
