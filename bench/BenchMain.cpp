// rtf-bench: the measuring half of bench/run.sh.
//
//   rtf-bench time [--repeat N] [--fresh PATH]... -- COMMAND ARG...
//       Runs COMMAND N times (default 1), standard output discarded, and prints
//       "seconds=<fastest wall time> maxrss_kib=<largest peak RSS> status=<exit status>".
//       The status is the first non-zero one, else 0. With --fresh, PATH is removed before
//       each run, outside the timing: every run then starts as the first one did, rather
//       than also paying for freeing the file the run before wrote (or reading its run log).
//       --fresh may be given more than once.
//   rtf-bench engine --import PATH [--database-folder DIR] REPORT...
//       Converts the reports in this process with the engine alone, into a fresh import file
//       at PATH; exit status 0 when every report converted, 1 otherwise. The conversion is
//       watched by the run's checks, which gather its warnings, as in every run of the
//       programs.

#include "batch/BatchRun.h"
#include "batch/BatchWarning.h"
#include "batch/ReportChecks.h"
#include "bench/ChildRun.h"
#include "convert/ReportConverter.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
int Usage()
{
    std::fputs("usage: rtf-bench time [--repeat N] [--fresh PATH]... -- COMMAND ARG...\n"
               "       rtf-bench engine --import PATH [--database-folder DIR] REPORT...\n",
               stderr);
    return 2;
}

int TimeCommand(int argc, char** argv)
{
    int repeat = 1;
    std::vector<std::string> fresh;
    int i = 2;
    for (; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--")
        {
            ++i;
            break;
        }
        if (arg == "--repeat" && i + 1 < argc)
        {
            const std::string_view value = argv[++i];
            auto parsed = std::from_chars(value.data(), value.data() + value.size(), repeat);
            if (parsed.ec != std::errc() || repeat < 1)
                return Usage();
        }
        else if (arg == "--fresh" && i + 1 < argc)
            fresh.emplace_back(argv[++i]);
        else
            return Usage();
    }
    if (i >= argc)
        return Usage();
    const std::vector<std::string> command(argv + i, argv + argc);

    double best = 0.0;
    long maxRss = 0;
    int status = 0;
    for (int run = 0; run < repeat; ++run)
    {
        for (const std::string& path : fresh)
            std::remove(path.c_str());
        const ChildRunResult result = RunChild(command);
        if (!result.bStarted)
        {
            std::fprintf(stderr, "rtf-bench: cannot run %s: %s\n", command[0].c_str(),
                         std::strerror(result.errorNumber));
            return 1;
        }
        if (run == 0 || result.seconds < best)
            best = result.seconds;
        if (result.maxRssKiB > maxRss)
            maxRss = result.maxRssKiB;
        if (status == 0)
            status = result.exitStatus;
    }
    std::printf("seconds=%.6f maxrss_kib=%ld status=%d\n", best, maxRss, status);
    return 0;
}

int RunEngine(int argc, char** argv)
{
    std::string importPath;
    ConvertOptions options;
    options.naming = NamingChoice::FeatureName; // as the command line names them by default
    int i = 2;
    for (; i + 1 < argc; i += 2)
    {
        const std::string_view arg = argv[i];
        if (arg == "--import")
            importPath = argv[i + 1];
        else if (arg == "--database-folder")
            options.databaseFolder = argv[i + 1];
        else
            break;
    }
    if (importPath.empty() || i >= argc)
        return Usage();

    std::remove(importPath.c_str());
    CReportChecks checks(options.naming);
    CReportConverter converter(std::move(options));
    // The warnings as a run keeps them: the first kWarningsKept, the others only counted.
    std::vector<BatchWarning> warnings;
    int failures = 0;
    for (; i < argc; ++i)
    {
        checks.Start(argv[i]);
        const ConvertOutcome outcome = converter.ConvertReport(argv[i], importPath, &checks);
        checks.Finish(outcome, warnings, kWarningsKept);
        if (outcome.status != ConvertOutcome::Status::Converted)
        {
            std::fprintf(stderr, "rtf-bench: %s did not convert: %s\n", argv[i], outcome.error.message().c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string_view mode = argv[1];
    if (mode == "time")
        return TimeCommand(argc, argv);
    if (mode == "engine")
        return RunEngine(argc, argv);
    return Usage();
}
