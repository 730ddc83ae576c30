#pragma once

#include <string>
#include <vector>

/// What one run of a child process took.
struct ChildRunResult
{
    bool bStarted = false; ///< false when fork or exec failed (see errorNumber)
    int errorNumber = 0;
    int exitStatus = -1;  ///< exit code, or 128 + signal number when a signal ended it
    double seconds = 0.0; ///< wall-clock time from fork to reaped
    long maxRssKiB = 0;   ///< the child's peak resident set size (ru_maxrss of wait4)
};

/// Runs argv[0] with the arguments argv[1..] (looked up in PATH), its standard output sent
/// to /dev/null and its standard error kept, and waits for it.
ChildRunResult RunChild(const std::vector<std::string>& argv);
