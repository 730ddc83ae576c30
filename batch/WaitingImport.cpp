// What the waiting import file holds, as far as the folder's own history can tell: a run that
// is about to replace (or add to) it says so before the folder changes.
#include "batch/WaitingImport.h"

#include "codec/ContentHash.h"
#include "platform/ReportFile.h"
#include "runlog/RunHistory.h"
#include "runlog/RunLogEntry.h"
#include "runlog/RunLogLines.h"

#include <memory>

namespace
{
constexpr std::size_t kPieceBytes = 1 << 16;

/// The digest of every byte of the open file; none when a read failed.
std::optional<ContentHash> DigestOf(CReportFile& file)
{
    CContentHasher hasher;
    const auto piece = std::make_unique_for_overwrite<char[]>(kPieceBytes);
    for (;;)
    {
        const SourceRead read = file.Read(piece.get(), kPieceBytes);
        if (read.error)
            return std::nullopt;
        if (read.count == 0)
            return hasher.Digest();
        hasher.Add(piece.get(), read.count);
    }
}
} // namespace

WaitingImport LookAtWaitingImport(const ImportLocation& location, bool describe)
{
    WaitingImport waiting;
    CReportFile file(nullptr);
    if (file.Open(location.importPath).opened != CReportFile::Opened::Regular)
        return waiting;
    waiting.present = true;
    waiting.bytes = file.Size();
    waiting.modifiedTime = file.ModifiedTime();
    if (!describe)
        return waiting;
    const std::optional<ContentHash> digest = DigestOf(file);
    if (!digest)
        return waiting;
    CReportFile log(nullptr);
    if (log.Open(location.runLogPath).opened != CReportFile::Opened::Regular)
        return waiting;
    // The log is read in blocks, and only a line that holds the file's digest is parsed, so
    // that a long log costs no more memory than one of its lines; the latest such line counts.
    const std::string digestText = digest->Hex();
    ForEachRunLogBlock(log, [&](std::string_view block) {
        if (block.find(digestText) == std::string_view::npos)
            return;
        ForEachLineOfBlock(block, [&](std::string_view line) {
            if (line.find(digestText) == std::string_view::npos)
                return;
            const std::optional<RunLogEntry> run = ParseRunLogLine(line);
            if (!run || run->importFile.empty() || run->importHash != digest)
                return;
            waiting.logged = true;
            waiting.loggedTime = run->time;
            waiting.loggedUser = run->user;
            waiting.loggedHost = run->host;
            waiting.loggedReports = run->reports.size();
            waiting.records = RecordsOfRun(*run);
        });
    });
    return waiting;
}
