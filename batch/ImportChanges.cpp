// Which import file each run of the history replaced and where it is now: the run log names
// the moves of the kept files, the folder says whether a kept file is still there.
#include "batch/ImportChanges.h"

#include "batch/BatchProblem.h"
#include "platform/Files.h"
#include "runlog/RunHistory.h"
#include "runlog/RunLogPlacing.h"

void CImportChanges::Run(const RunLogEntry& run, std::string_view line)
{
    RunLogKeeping keeping = KeepingOfLine(line);
    m_trail.Run(run, keeping);
    m_runs.push_back({run.time, RecordsOfRun(run), std::move(keeping.restored)});
}

std::vector<RunImportChange> CImportChanges::Changes() const
{
    const std::vector<std::optional<ReplacedImport>> replaced = m_trail.Replaced();
    std::vector<RunImportChange> changes(m_runs.size());
    for (std::size_t i = 0; i < m_runs.size(); ++i)
    {
        RunImportChange& change = changes[i];
        if (!m_runs[i].restored.empty())
            change.putBack = VisiblePath(m_runs[i].restored);
        if (i >= replaced.size() || !replaced[i])
            continue;
        const ReplacedImport& file = *replaced[i];
        if (file.placedBy && *file.placedBy < m_runs.size())
        {
            const Made& made = m_runs[*file.placedBy];
            change.madeAt = ShortTime(made.time);
            change.records = made.records;
            change.replaced = "the import file of " + change.madeAt + " (" + std::to_string(made.records) +
                              (made.records == 1 ? " record)" : " records)");
        }
        else
            change.replaced = "an import file from before the history";
        // The log says where it went; the folder says whether it is still there.
        if (!file.keptAs.empty() && !m_strFolder.empty() &&
            FactsOfPath(m_strFolder + file.keptAs).kind == FileKind::Regular)
        {
            change.keptName = file.keptAs;
            change.replaced += ", kept as " + VisiblePath(file.keptAs);
        }
        else
            change.replaced += ", no longer kept";
    }
    return changes;
}
