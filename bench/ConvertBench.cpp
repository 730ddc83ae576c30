// Throughput of the conversion, from memory and through files, watched by the run's checks as
// every run of the programs is. Not a test: run it by hand
// (build/<preset>/bench/convert_bench [megabytes]) after changing the reader, the scanner or
// the record writer. The file run writes its report and import file to the system's
// temporary folder and removes them.
#include "batch/BatchWarning.h"
#include "batch/ReportChecks.h"
#include "convert/ImportWriter.h"
#include "convert/MemorySource.h"
#include "convert/ReportConverter.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

/// A sink that only counts, so that the memory run measures the converter alone.
class CCountingSink final : public CByteSink
{
public:
    std::error_code Write(const char*, std::size_t size) override
    {
        // The bytes themselves are dropped and success is always reported, so no disk or copying
        // cost enters the figure.
        m_nBytes += size;
        return {};
    }
    std::size_t m_nBytes = 0;
};

// Appends whole blocks until the size is reached, so the report may exceed `bytes` by part of a
// block. Each block holds one dimension with eight identical axis rows; a request for 0 bytes
// gives the heading alone.
std::string MakeReport(std::size_t bytes)
{
    std::string report = "{\\rtf1\\ansi\r\n\\par PART NAME  :\\cf2 P-1 DATE=06/15/09 TIME=2:35:12 PM\r\n";
    int block = 0;
    while (report.size() < bytes)
    {
        // The running number gives every dimension a different name.
        report += "\\par DIM D" + std::to_string(block++) + "= DIAMETER OF BORE BORE_2 [MM]\r\n";
        report += "\\par AX     NOMINAL    MEAS       DEV       OUTTOL\r\n";
        for (int row = 0; row < 8; ++row)
            report += "\\par X     12.5    12.5012    0.0012    0.0000\r\n";
        report += "\\par \r\n";
    }
    return report;
}

// The steady clock is unaffected by changes to the system time.
double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 256;
    const std::string report = MakeReport(megabytes * 1024 * 1024);
    const double mb = static_cast<double>(report.size()) / (1024.0 * 1024.0);

    CReportConverter converter(ConvertOptions{"", NamingChoice::Dimension});
    CReportChecks checks(NamingChoice::Dimension);
    std::vector<BatchWarning> warnings;
    for (int run = 0; run < 3; ++run)
    {
        CMemorySource source(report);
        CReportReader reader(source);
        CCountingSink sink;
        CImportWriter writer(sink);
        const auto start = std::chrono::steady_clock::now();
        checks.Start("memory");
        const ConvertOutcome outcome = converter.ConvertStreams(reader, writer, &checks);
        writer.Flush();
        warnings.clear();
        checks.Finish(outcome, warnings);
        const double seconds = Seconds(start);
        std::printf("memory: %.1f MiB in %.3f s = %.0f MiB/s, %lld records, %.1f MiB out\n", mb, seconds, mb / seconds,
                    static_cast<long long>(outcome.dim2Records),
                    static_cast<double>(sink.m_nBytes) / (1024.0 * 1024.0));
    }

    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string reportPath = (folder / "rtf2qastor11-convert-bench.rtf").string();
    const std::string importPath = (folder / "rtf2qastor11-convert-bench.tmp").string();
    std::ofstream(reportPath, std::ios::binary).write(report.data(), static_cast<std::streamsize>(report.size()));
    for (int run = 0; run < 3; ++run)
    {
        std::remove(importPath.c_str());
        const auto start = std::chrono::steady_clock::now();
        checks.Start(reportPath);
        const ConvertOutcome outcome = converter.ConvertReport(reportPath, importPath, &checks);
        warnings.clear();
        checks.Finish(outcome, warnings);
        const double seconds = Seconds(start);
        std::printf("files:  %.1f MiB in %.3f s = %.0f MiB/s, status %d\n", mb, seconds, mb / seconds,
                    static_cast<int>(outcome.status));
    }
    std::remove(importPath.c_str());
    std::remove(reportPath.c_str());
    return 0;
}
