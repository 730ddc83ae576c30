// A report is looked at on the open file, so that what is checked is what is read, and read
// no further than the size it had then. A call that a signal cut short is made again unless
// the stop request is set; a stop request ends the reading at the next read.
#include "platform/ReportFile.h"

namespace
{
std::error_code Interruption()
{
    return std::make_error_code(std::errc::interrupted);
}
} // namespace

CReportFile::Opening CReportFile::Open(const std::string& path)
{
    m_file.Close();
    m_bStopped = false;
    m_bProbed = false;
    m_bGrew = false;
    if (NamesADevice(path))
        return {Opened::NotRegular, {}}; // not even opened: that alone may block or act on the device
    std::error_code error;
    do
        error = m_file.OpenForReading(path);
    while (CutShortBySignal(error) && !StopRequested(m_pStop));
    if (error)
        return {Opened::Failed, error};

    const FileFacts facts = m_file.Facts();
    if (facts.error || facts.kind != FileKind::Regular)
        m_file.Close(); // only looked at: closing it loses nothing
    if (facts.error)
        return {Opened::Failed, facts.error};
    if (facts.kind == FileKind::Folder)
        return {Opened::Directory, std::make_error_code(std::errc::is_a_directory)};
    if (facts.kind == FileKind::Other)
        return {Opened::NotRegular, {}};
    m_identity = facts.identity;
    m_nSize = facts.size;
    m_nLeft = m_nSize;
    m_nTime = facts.time;
    return {Opened::Regular, {}};
}

SourceRead CReportFile::Read(char* buffer, std::size_t capacity)
{
    const std::size_t wanted = m_nLeft < capacity ? static_cast<std::size_t>(m_nLeft) : capacity;
    for (;;)
    {
        if (StopRequested(m_pStop))
        {
            m_bStopped = true;
            return {0, Interruption()};
        }
        if (wanted == 0)
            return ProbeBeyondSize(buffer);
        const Transfer read = m_file.Read(buffer, wanted);
        if (!read.error)
        {
            m_nLeft -= read.count;
            return {read.count, {}};
        }
        if (!CutShortBySignal(read.error))
            return {0, read.error};
    }
}

SourceRead CReportFile::ProbeBeyondSize(char* buffer)
{
    // The size the system gave is read; a byte behind it means the file grew, or is one of the
    // system's files that give their size as 0 and hold more. Either way it is not read on, and
    // a read that fails here is a failed read.
    if (m_bProbed)
        return {};
    Transfer read;
    do
        read = m_file.Read(buffer, 1);
    while (CutShortBySignal(read.error) && !StopRequested(m_pStop));
    if (read.error && !CutShortBySignal(read.error))
        return {0, read.error};
    m_bProbed = true;
    m_bGrew = read.count > 0;
    return {};
}

bool CReportFile::ChangedSinceOpen() const
{
    if (m_bGrew)
        return true;
    const FileFacts facts = m_file.Facts();
    return facts.error || facts.size != m_nSize || facts.time != m_nTime;
}
