#include "runlog/RunLogUpkeep.h"

#include "platform/Files.h"
#include "platform/FreeMemory.h"
#include "runlog/RunLogEnds.h"

#include <exception>
#include <utility>

CRunLogUpkeep::CRunLogUpkeep(std::string logPath) : m_strLogPath(std::move(logPath))
{
    try
    {
        m_thread = std::thread([this] { Work(); });
    }
    catch (const std::exception&)
    {
        // No thread: the lookup does it all.
    }
}

const RunLogUpkeepFindings* CRunLogUpkeep::Finish()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_findings ? &*m_findings : nullptr;
}

void CRunLogUpkeep::Work()
{
    try
    {
        CSystemFile log;
        if (log.OpenForReading(m_strLogPath))
            return;
        const FileFacts facts = log.Facts();
        if (facts.error || facts.kind != FileKind::Regular)
            return;
        RunLogUpkeepFindings findings;
        findings.identity = facts.identity;
        findings.size = facts.size;
        findings.ends = LookAtRunLogEnds(log, facts.size);
        if (!findings.ends.error && findings.ends.foreignLine == 0)
        {
            const std::string indexPath = RunLogIndexPathOf(m_strLogPath);
            for (int extension = 0; extension < kRunLogIndexExtensionsPerRun; ++extension)
            {
                if (!ExtendRunLogIndex(log, facts, indexPath))
                    break;
            }
            findings.tail = RunLogIndexTail(log, facts, indexPath);
        }
        m_findings = std::move(findings);
        // What the work held stays with this thread's heap otherwise, beside what the lookup
        // holds after it.
        ReturnFreeMemory();
    }
    catch (const std::exception&)
    {
        m_findings.reset(); // out of memory: the lookup reads the log itself
    }
}
