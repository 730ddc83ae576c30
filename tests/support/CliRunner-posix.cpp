// The child is started with fork and execv, because a run as uid 65534 and a file-size limit
// must be set up in the child before it executes the program; everything the child needs is
// prepared before the fork, so it only makes system calls. The parent polls for the child's
// end so that a hung program is killed at the timeout instead of stalling the suite.
#include "tests/support/CliRunner.h"

#include "tests/support/FileBytes.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
struct ChildSetup
{
    const char* program;
    char* const* argv;
    const char* outPath;
    const char* errPath;
    const char* workingFolder; ///< nullptr keeps the parent's
    const CliRunOptions& options;
};

[[noreturn]] void ExecChild(const ChildSetup& setup)
{
    const int devNull = open("/dev/null", O_RDONLY);
    const int out = open(setup.outPath, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int err = open(setup.errPath, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (devNull < 0 || out < 0 || err < 0)
        _exit(126);
    dup2(devNull, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    if (setup.workingFolder != nullptr && chdir(setup.workingFolder) != 0)
        _exit(126);

    if (setup.options.fileSizeLimit >= 0)
    {
        // An ignored SIGXFSZ turns a write past the limit into an EFBIG error: a full disk.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        limit.rlim_cur = static_cast<rlim_t>(setup.options.fileSizeLimit);
        limit.rlim_max = static_cast<rlim_t>(setup.options.fileSizeLimit);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(126);
    }
    if (setup.options.bAsNobody)
    {
        constexpr gid_t kNobodyGroup = 65534;
        constexpr uid_t kNobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(kNobodyGroup) != 0 || setuid(kNobody) != 0)
            _exit(126);
    }
    execv(setup.program, setup.argv);
    _exit(127);
}
} // namespace

CliRunResult RunCli(const std::string& program, const std::vector<std::string>& args, const std::string& scratchFolder,
                    const CliRunOptions& options)
{
    CliRunResult result;
    const std::string outPath = scratchFolder + "/cli.out";
    const std::string errPath = scratchFolder + "/cli.err";
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const ChildSetup setup{program.c_str(),
                           argv.data(),
                           outPath.c_str(),
                           errPath.c_str(),
                           options.workingFolder.empty() ? nullptr : options.workingFolder.c_str(),
                           options};

    const pid_t pid = fork();
    if (pid < 0)
    {
        result.startProblem = std::string("fork failed: ") + std::strerror(errno);
        return result;
    }
    if (pid == 0)
        ExecChild(setup);

    result.bStarted = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
    int status = 0;
    for (;;)
    {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
        {
            result.startProblem = std::string("waitpid failed: ") + std::strerror(errno);
            return result;
        }
        if (std::chrono::steady_clock::now() >= deadline)
        {
            result.bHung = true;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadBytesIfAny(outPath).value_or("");
    result.err = ReadBytesIfAny(errPath).value_or("");
    return result;
}
