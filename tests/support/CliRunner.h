#pragma once

#include <string>
#include <vector>

/// How to start a program for one test run.
struct CliRunOptions
{
    std::string workingFolder; ///< the child's working folder; empty keeps the test's own
    int timeoutSeconds = 20;   ///< the child is killed after this and the run counts as hung
    // POSIX only: a run that asks for these on Windows does not start.
    bool bAsNobody = false;  ///< drop to uid/gid 65534 first (a root test sees permissions)
    long fileSizeLimit = -1; ///< RLIMIT_FSIZE in bytes, SIGXFSZ ignored; -1 leaves it
};

/// What one run of the program did.
struct CliRunResult
{
    bool bStarted = false;
    std::string startProblem; ///< why it did not start, when it did not
    bool bHung = false;       ///< killed at the timeout
    int exitCode = -1;        ///< on POSIX 128 + signal when a signal ended it
    std::string out;          ///< standard output, bytes as written (CR LF on Windows)
    std::string err;          ///< standard error
};

/// Runs `program` with `args` and no standard input; its standard output and error go to the
/// files cli.out and cli.err in `scratchFolder` and are read back when it ends.
CliRunResult RunCli(const std::string& program, const std::vector<std::string>& args, const std::string& scratchFolder,
                    const CliRunOptions& options = {});
