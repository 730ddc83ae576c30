/*
 * Runs a program as a child process and collects its exit code and output. The child sends its
 * output to files in the scratch folder, so it cannot block on a full pipe while the parent only
 * polls for its end. The parent reads those files after the child has been reaped.
 */
#include "CliRunner.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Runs in the forked child and never returns. It leaves through _exit, so that the stdio buffers
// copied from the parent are not flushed a second time; 126 means the preparation failed, 127 that
// execv did.
[[noreturn]] void ExecChild(const std::string& program, const std::vector<std::string>& args,
                            const std::string& outPath, const std::string& errPath,
                            const CliRunOptions& options)
{
    // The files are opened before the user changes, so this needs the parent's rights and not
    // those of uid 65534.
    const int devNull = open("/dev/null", O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (devNull < 0 || out < 0 || err < 0)
        _exit(126);
    dup2(devNull, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);

    // The ignored signal and the limit both survive execv. The limit also holds for the redirected
    // output files.
    if (options.fileSizeLimit >= 0)
    {
        // An ignored SIGXFSZ turns a write past the limit into an EFBIG error: a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        limit.rlim_cur = static_cast<rlim_t>(options.fileSizeLimit);
        limit.rlim_max = static_cast<rlim_t>(options.fileSizeLimit);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(126);
    }
    if (options.bAsNobody)
    {
        constexpr gid_t kNobodyGroup = 65534;
        constexpr uid_t kNobody = 65534;
        // The order matters: after setuid the process would no longer have the right to change its
        // groups.
        if (setgroups(0, nullptr) != 0 || setgid(kNobodyGroup) != 0 || setuid(kNobody) != 0)
            _exit(126);
    }

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}
} // namespace

CliRunResult RunCli(const std::string& program, const std::vector<std::string>& args,
                    const std::string& scratchDir, const CliRunOptions& options)
{
    CliRunResult result;
    const std::string outPath = scratchDir + "/cli.out";
    const std::string errPath = scratchDir + "/cli.err";
    const pid_t pid = fork();
    if (pid < 0)
        return result;
    if (pid == 0)
        ExecChild(program, args, outPath, errPath, options);

    result.bStarted = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
    int status = 0;
    for (;;)
    {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        // An interrupted wait is tried again; after any other failure there is no status to
        // decode.
        if (done < 0 && errno != EINTR)
            return result;
        if (std::chrono::steady_clock::now() >= deadline)
        {
            result.bHung = true;
            kill(pid, SIGKILL);
            // This wait blocks until the killed child is reaped, which leaves no zombie and fills
            // status for the exit code below.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A signal death follows the shell's convention: a child ended by SIGKILL, signal 9, gives
    // 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadWhole(outPath);
    result.err = ReadWhole(errPath);
    return result;
}
