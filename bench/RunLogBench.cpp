// The writing of the run log's lines, the look through the log for earlier conversions, and
// the reading of the whole history, on a log of 50,000 runs (ten years of a station that
// converts several times a day), each run with a few reports; the look through one line of a
// run of 20,000 reports, every one of them wanted; and what a run reads of a folder's log after
// 1,000 runs of 10,000 reports, its ends alone or all of it. The looks and the reading give the
// most heap their loop held (heap_peak_KiB, counted by this program's operator new). Not a
// test: run by hand (build/<preset>/bench/runlog_bench).
#include "convert/ByteSink.h"
#include "convert/MemorySource.h"
#include "platform/ReportFile.h"
#include "runlog/RunHistory.h"
#include "runlog/RunLogEnds.h"
#include "runlog/RunLogEntry.h"
#include "runlog/RunLogLineWriter.h"
#include "runlog/RunLogLookup.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace
{
/// The heap in use and its peak, counted by the operator new and delete below, so that a case
/// can tell the most memory its loop held beyond what it started with.
struct HeapUse
{
    static inline std::atomic<std::size_t> now{0};
    static inline std::atomic<std::size_t> peak{0};

    static void Add(void* block)
    {
        const std::size_t after = now += malloc_usable_size(block);
        std::size_t seen = peak.load();
        while (after > seen && !peak.compare_exchange_weak(seen, after))
        {}
    }
};

/// Starts counting the peak from the heap in use now; Held gives the most held beyond it.
class CHeapPeak
{
public:
    CHeapPeak() : m_nStart(HeapUse::now.load()) { HeapUse::peak = m_nStart; }
    double HeldKiB() const { return static_cast<double>(HeapUse::peak.load() - m_nStart) / 1024; }

private:
    std::size_t m_nStart;
};
} // namespace

void* operator new(std::size_t size)
{
    void* block = std::malloc(std::max<std::size_t>(size, 1));
    if (block == nullptr)
        throw std::bad_alloc();
    HeapUse::Add(block);
    return block;
}

// This operator delete frees what the operator new above took from malloc, which GCC cannot
// tell.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* block) noexcept
{
    if (block != nullptr)
        HeapUse::now -= malloc_usable_size(block);
    std::free(block);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}

namespace
{
constexpr int kRuns = 50000;
constexpr int kReportsPerRun = 4;

ContentHash HashNumber(std::uint64_t n)
{
    return ContentHash{n * 0x9E3779B97F4A7C15u, ~n * 0xC2B2AE3D27D4EB4Fu};
}

RunLogEntry RunOf(int run, int reports)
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
    for (int i = 0; i < reports; ++i)
    {
        RunLogReport& report = entry.reports.emplace_back();
        report.path = "C:\\Quality\\Reports\\PART-" + std::to_string(run) + "-" + std::to_string(i) + ".rtf";
        report.size = 48213;
        report.modified = "2026-12-20T13:58:00+01:00";
        report.hash = HashNumber(static_cast<std::uint64_t>(run * reports + i));
        report.records = 120;
        report.warnings = {{"unreadable row", 1}};
    }
    return entry;
}

const std::vector<RunLogEntry>& Runs()
{
    static const std::vector<RunLogEntry> runs = [] {
        std::vector<RunLogEntry> all;
        for (int run = 0; run < kRuns; ++run)
            all.push_back(RunOf(run, kReportsPerRun));
        return all;
    }();
    return runs;
}

const std::string& Log()
{
    static const std::string log = [] {
        std::string text;
        for (const RunLogEntry& entry : Runs())
            text += RunLogLine(entry);
        return text;
    }();
    return log;
}

/// Counts what it is given, as the log file takes the pieces of a line.
class CCountingSink final : public CByteSink
{
public:
    std::error_code Write(const char* data, std::size_t size) override
    {
        benchmark::DoNotOptimize(data);
        m_nBytes += size;
        return {};
    }
    std::size_t m_nBytes = 0;
};

void Write(benchmark::State& state)
{
    const std::vector<RunLogEntry>& runs = Runs();
    std::vector<RunLogCountView> warnings;
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        CCountingSink sink;
        for (const RunLogEntry& run : runs)
        {
            CRunLogLineWriter line(sink);
            line.Begin(run);
            for (const RunLogReport& report : run.reports)
            {
                warnings.clear();
                for (const RunLogCount& count : report.warnings)
                    warnings.push_back({count.kind, count.count});
                line.Report({report.path, report.size, report.modified, report.hash, report.records, warnings, {}});
            }
            benchmark::DoNotOptimize(line.End());
        }
        bytes = sink.m_nBytes;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}
BENCHMARK(Write)->Unit(benchmark::kMillisecond);

/// Times the look for `wanted` through `log`, with its size under `sizeCounter` and the most
/// heap the look held.
void TimeLookUp(benchmark::State& state, const std::string& log, const std::vector<ContentHash>& wanted,
                const char* sizeCounter)
{
    const CHeapPeak heap;
    for (auto _ : state)
    {
        CMemorySource source(log);
        const RunLogLookup found = LookUpEarlierConversions(source, wanted);
        benchmark::DoNotOptimize(found.earlier.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(log.size()));
    state.counters[sizeCounter] = static_cast<double>(log.size()) / (1 << 20);
    state.counters["heap_peak_KiB"] = heap.HeldKiB();
}

void LookUp(benchmark::State& state)
{
    // The reports of a new run of 20: one converted before, in the log's middle.
    std::vector<ContentHash> wanted;
    for (std::uint64_t i = 0; i < 19; ++i)
        wanted.push_back(HashNumber(1000000000 + i));
    wanted.push_back(HashNumber(kRuns * kReportsPerRun / 2));
    TimeLookUp(state, Log(), wanted, "log_MiB");
}
BENCHMARK(LookUp)->Unit(benchmark::kMillisecond);

void LookUpInALongLine(benchmark::State& state)
{
    constexpr int kReports = 20000;
    static const std::string log = RunLogLine(RunOf(0, kReports));
    std::vector<ContentHash> wanted;
    for (int i = 0; i < kReports; ++i)
        wanted.push_back(HashNumber(static_cast<std::uint64_t>(i)));
    TimeLookUp(state, log, wanted, "line_MiB");
}
BENCHMARK(LookUpInALongLine)->Unit(benchmark::kMillisecond);

/// A folder's log after 1,000 runs of 10,000 reports each (about 2.7 GB), written once into
/// the system's temporary folder and removed when the program ends: what a run into that
/// folder reads before it appends its line.
class CLongLog
{
public:
    static constexpr int kLongRuns = 1000;
    static constexpr int kReportsPerLongRun = 10000;

    CLongLog() : m_strPath((std::filesystem::temp_directory_path() / "runlog_bench-long.jsonl").string())
    {
        std::ofstream out(m_strPath, std::ios::binary | std::ios::trunc);
        for (int run = 0; run < kLongRuns; ++run)
            out << RunLogLine(RunOf(run, kReportsPerLongRun));
    }
    ~CLongLog() { std::filesystem::remove(m_strPath); }
    CLongLog(const CLongLog&) = delete;
    CLongLog& operator=(const CLongLog&) = delete;

    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};

const CLongLog& LongLog()
{
    static const CLongLog log;
    return log;
}

/// The reports of a new run of 10,000, none converted before.
std::vector<ContentHash> NewReports()
{
    std::vector<ContentHash> wanted;
    for (int i = 0; i < CLongLog::kReportsPerLongRun; ++i)
        wanted.push_back(HashNumber(4000000000u + static_cast<std::uint64_t>(i)));
    return wanted;
}

/// A run that looks for none of its contents (--allow-repeat) reads the ends of the long log.
void EndsOfALongLog(benchmark::State& state)
{
    const std::string& path = LongLog().Path();
    const CHeapPeak heap;
    for (auto _ : state)
    {
        CSystemFile file;
        if (file.OpenForReading(path))
            state.SkipWithError("the long log could not be opened");
        const RunLogLookup found = LookAtRunLogEnds(file, file.Facts().size);
        benchmark::DoNotOptimize(found.damagedLines);
    }
    state.counters["heap_peak_KiB"] = heap.HeldKiB();
}
BENCHMARK(EndsOfALongLog)->Unit(benchmark::kMillisecond);

/// A run of 10,000 new reports looks for them through the whole long log.
void LookUpInALongLog(benchmark::State& state)
{
    const std::string& path = LongLog().Path();
    const std::vector<ContentHash> wanted = NewReports();
    const CHeapPeak heap;
    for (auto _ : state)
    {
        CReportFile file(nullptr);
        if (file.Open(path).opened != CReportFile::Opened::Regular)
            state.SkipWithError("the long log could not be opened");
        const RunLogLookup found = LookUpEarlierConversions(file, wanted);
        benchmark::DoNotOptimize(found.earlier.size());
    }
    state.counters["heap_peak_KiB"] = heap.HeldKiB();
}
BENCHMARK(LookUpInALongLog)->Unit(benchmark::kMillisecond)->Iterations(3);

void ReadHistory(benchmark::State& state)
{
    const std::string& log = Log();
    const CHeapPeak heap;
    for (auto _ : state)
    {
        CMemorySource source(log);
        const RunHistory history = ReadRunHistory(source);
        benchmark::DoNotOptimize(history.runs.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(log.size()));
    state.counters["heap_peak_KiB"] = heap.HeldKiB();
}
BENCHMARK(ReadHistory)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
