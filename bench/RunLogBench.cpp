// The look through the run log for earlier conversions, and the reading of the whole history,
// on a log of 50,000 runs (ten years of a station that converts several times a day), each run
// with a few reports. Not a test: run by hand (build/<preset>/bench/runlog_bench).
#include "convert/MemorySource.h"
#include "runlog/RunHistory.h"
#include "runlog/RunLogEntry.h"
#include "runlog/RunLogLookup.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
constexpr int kRuns = 50000;
constexpr int kReportsPerRun = 4;

ContentHash HashNumber(std::uint64_t n)
{
    return ContentHash{n * 0x9E3779B97F4A7C15u, ~n * 0xC2B2AE3D27D4EB4Fu};
}

const std::string& Log()
{
    static const std::string log = [] {
        std::string text;
        for (int run = 0; run < kRuns; ++run)
        {
            RunLogEntry entry;
            entry.time = "2026-12-20T14:03:11+01:00";
            entry.user = "quality";
            entry.host = "CMM-2";
            entry.program = "rtf2qastor11-batch";
            entry.version = "1.0.1";
            entry.databaseFolder = "C:\\QASTOR\\DATABASE";
            entry.naming = "feature";
            entry.outcome = "converted";
            entry.importFile = "QASTOR11.TMP";
            entry.importSize = 123456;
            entry.importHash = HashNumber(~static_cast<std::uint64_t>(run));
            for (int i = 0; i < kReportsPerRun; ++i)
            {
                RunLogReport& report = entry.reports.emplace_back();
                report.path = "C:\\Quality\\Reports\\PART-" + std::to_string(run) + "-" + std::to_string(i) + ".rtf";
                report.size = 48213;
                report.modified = "2026-12-20T13:58:00+01:00";
                report.hash = HashNumber(static_cast<std::uint64_t>(run * kReportsPerRun + i));
                report.records = 120;
                report.warnings = {{"unreadable row", 1}};
            }
            text += RunLogLine(entry);
        }
        return text;
    }();
    return log;
}

void LookUp(benchmark::State& state)
{
    const std::string& log = Log();
    // The reports of a new run of 20: one converted before, in the log's middle.
    std::vector<ContentHash> wanted;
    for (std::uint64_t i = 0; i < 19; ++i)
        wanted.push_back(HashNumber(1000000000 + i));
    wanted.push_back(HashNumber(kRuns * kReportsPerRun / 2));
    for (auto _ : state)
    {
        CMemorySource source(log);
        const RunLogLookup found = LookUpEarlierConversions(source, wanted);
        benchmark::DoNotOptimize(found.earlier.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(log.size()));
    state.counters["log_MiB"] = static_cast<double>(log.size()) / (1 << 20);
}
BENCHMARK(LookUp)->Unit(benchmark::kMillisecond);

void ReadHistory(benchmark::State& state)
{
    const std::string& log = Log();
    for (auto _ : state)
    {
        CMemorySource source(log);
        const RunHistory history = ReadRunHistory(source);
        benchmark::DoNotOptimize(history.runs.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(log.size()));
}
BENCHMARK(ReadHistory)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
