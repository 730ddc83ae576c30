#pragma once

#include <string>
#include <vector>

/// How to start the command-line converter for one test run.
struct CliRunOptions
{
    bool bAsNobody = false;       ///< drop to uid/gid 65534 first (a root test sees permissions)
    long fileSizeLimit = -1;      ///< RLIMIT_FSIZE in bytes, SIGXFSZ ignored; -1 leaves it
    int timeoutSeconds = 20;      ///< the child is killed after this and the run counts as hung
};

/// What one run of the converter did.
struct CliRunResult
{
    bool bStarted = false;
    bool bHung = false;           ///< killed at the timeout
    int exitCode = -1;            ///< 128 + signal when a signal ended it
    std::string out;              ///< standard output
    std::string err;              ///< standard error
};

/// Runs `program` with `args`; its standard output and error go to files in `scratchDir`.
CliRunResult RunCli(const std::string& program, const std::vector<std::string>& args,
                    const std::string& scratchDir, const CliRunOptions& options = {});
