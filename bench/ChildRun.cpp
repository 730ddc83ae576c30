/*
 * Forks a child that execs the command, while the parent times it and reaps it with wait4, which
 * gives exit status and resource usage together. A failed exec sends its errno through the pipe; a
 * successful one closes the pipe, so the parent reads end of file.
 */
#include "bench/ChildRun.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

ChildRunResult RunChild(const std::vector<std::string>& argv)
{
    ChildRunResult result;
    std::vector<char*> args;
    // These pointers borrow the strings of argv, and execvp needs the null entry at the end.
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // A pipe with close-on-exec tells the parent whether exec succeeded.
    int execPipe[2];
    if (pipe2(execPipe, O_CLOEXEC) != 0)
    {
        result.errorNumber = errno;
        return result;
    }

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
    {
        result.errorNumber = errno;
        close(execPipe[0]);
        close(execPipe[1]);
        return result;
    }
    if (pid == 0)
    {
        close(execPipe[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0)
            dup2(devNull, STDOUT_FILENO);
        execvp(args[0], args.data());
        const int err = errno;
        (void)!write(execPipe[1], &err, sizeof err);
        // _exit skips the exit handlers and stdio buffers copied from the parent.
        _exit(127);
    }

    // The parent's own write end must go first, or the read below would never meet end of file.
    close(execPipe[1]);
    int execError = 0;
    const bool bExecFailed = read(execPipe[0], &execError, sizeof execError) == sizeof execError;
    close(execPipe[0]);

    int status = 0;
    rusage usage{};
    // The child is reaped even when exec failed, so no zombie stays behind.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR)
    {}
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (bExecFailed)
    {
        result.errorNumber = execError;
        return result;
    }
    result.bStarted = true;
    result.maxRssKiB = usage.ru_maxrss;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}
