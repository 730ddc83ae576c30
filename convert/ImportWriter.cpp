#include "ImportWriter.h"

#include "NumberFormat.h"

CImportWriter::CImportWriter(CByteSink& sink) : m_sink(sink)
{
    // Room for a full block and the line that crosses the threshold, so that the steady state
    // never allocates (lines are at most a few piece lengths long).
    m_strBuffer.reserve(kFlushBytes + 32 * 1024);
}

void CImportWriter::AppendInt(std::int64_t value)
{
    ::AppendInt(m_strBuffer, value);
}

void CImportWriter::AppendFixed(double value)
{
    AppendFixed12_6(m_strBuffer, value);
}

void CImportWriter::EndLine()
{
    m_strBuffer.append("\r\n", 2);
    if (m_strBuffer.size() >= kFlushBytes)
        Flush();
}

bool CImportWriter::Flush()
{
    if (!m_bFailed && !m_strBuffer.empty())
    {
        int errorNumber = 0;
        if (!m_sink.Write(m_strBuffer.data(), m_strBuffer.size(), errorNumber))
            SetFailed(errorNumber);
    }
    m_strBuffer.clear();
    return !m_bFailed;
}

void CImportWriter::SetFailed(int errorNumber) noexcept
{
    if (!m_bFailed)
    {
        m_bFailed = true;
        m_nErrorNumber = errorNumber;
    }
}
