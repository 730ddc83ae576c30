#include "fuzz/ConvertHarness.h"

#include "convert/ReportConverter.h"

namespace
{
struct MemoryRun
{
    ConvertOutcome outcome;
    std::string text;
};

MemoryRun ConvertFromMemory(std::string_view bytes, std::size_t chunkBytes, std::size_t maxRead)
{
    CReportConverter converter(HarnessOptions());
    MemoryRun run;
    run.outcome = converter.ConvertBytes(bytes, run.text, chunkBytes, maxRead);
    return run;
}
} // namespace

ConvertOptions HarnessOptions()
{
    return {"D:\\QUALITY %s %d\\DB1\\", NamingChoice::FeatureName};
}

std::string ConvertAndCheck(std::string_view reportBytes, std::string& output)
{
    const MemoryRun whole = ConvertFromMemory(reportBytes, CReportReader::kChunkBytes, static_cast<std::size_t>(-1));
    output = whole.text;
    if (whole.outcome.status != ConvertOutcome::Status::Converted)
        return "bytes from memory did not convert (status " + std::to_string(static_cast<int>(whole.outcome.status)) +
               ")";

    const ImportCheckResult check = CheckImportText(whole.text, HarnessOptions());
    if (!check.problem.empty())
        return check.problem;
    if (check.dim2Records != whole.outcome.dim2Records)
        return "the outcome counts " + std::to_string(whole.outcome.dim2Records) + " DIM2 records, the output holds " +
               std::to_string(check.dim2Records);

    // Where the reads happen to end must not matter: a CR LF or a 0x1A split across two reads,
    // a piece that spans several.
    const std::size_t chunk = 1 + reportBytes.size() % 13;
    const MemoryRun pieces = ConvertFromMemory(reportBytes, chunk, 1 + reportBytes.size() % 5);
    if (pieces.text != whole.text)
        return "reading in chunks of " + std::to_string(chunk) + " bytes gives other output";
    return {};
}
