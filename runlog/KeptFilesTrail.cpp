/*
 * Replays the log's renames and removals on a map from name to file, so that the map holds the
 * latest names once the last run is given. Run has to be called in log order, since a run's index
 * is the number of calls before it. Replaced then searches the map for the name each replaced file
 * still has.
 */
#include "runlog/KeptFilesTrail.h"

#include "runlog/RunLogKeys.h"

namespace
{
constexpr std::string_view kImportName = "QASTOR11.TMP";
} // namespace

void CKeptFilesTrail::Run(const RunLogEntry& run, const RunLogKeeping& keeping)
{
    const auto index = static_cast<FileId>(m_replaced.size());
    std::optional<FileId> replaced;
    for (const RunLogMove& move : keeping.kept)
    {
        // A file first met at run 3 gets -1 - 3 = -4, below zero and so apart from the indexes of
        // runs.
        const auto from = m_names.find(move.from);
        FileId file = 0;
        if (from != m_names.end())
            file = from->second;
        else if (move.from == kImportName)
            file = -1 - index;
        else
            continue; // a name the log never saw filled
        if (move.from == kImportName)
            replaced = file;
        else
            m_names.erase(move.from);
        m_names[move.to] = file;
    }
    for (const std::string& name : keeping.removed)
        m_names.erase(name);
    // Comes after the moves, so that the old import file has taken its kept name before its entry
    // is overwritten.
    if (!run.importFile.empty() && (run.outcome == kRunLogOutcomeConverted || run.outcome == kRunLogOutcomeRestored))
        m_names[std::string(kImportName)] = index;
    m_replaced.push_back(replaced);
}

std::vector<std::optional<ReplacedImport>> CKeptFilesTrail::Replaced() const
{
    std::vector<std::optional<ReplacedImport>> replaced(m_replaced.size());
    for (std::size_t i = 0; i < m_replaced.size(); ++i)
    {
        if (!m_replaced[i])
            continue;
        const FileId file = *m_replaced[i];
        ReplacedImport& what = replaced[i].emplace();
        if (file >= 0)
            what.placedBy = static_cast<std::size_t>(file);
        for (const auto& [name, holder] : m_names)
        {
            if (holder == file && name != kImportName)
            {
                what.keptAs = name;
                break;
            }
        }
    }
    return replaced;
}
