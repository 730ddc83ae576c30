#pragma once

#include "convert/ByteSource.h"
#include "platform/Files.h"
#include "platform/StopSignals.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

/// One report, read through the system's own file calls: opened without blocking on a pipe and
/// without becoming the controlling terminal, and read up to the size it had when it was
/// opened; a byte found behind that size counts as a change. A path that names a device is
/// not even opened.
class CReportFile final : public CByteSource
{
public:
    enum class Opened
    {
        Regular,    ///< open and ready to be read
        Directory,  ///< a folder: not opened
        NotRegular, ///< a pipe, device or socket: not opened, nothing read from it
        Failed,     ///< the system refused
    };

    /// What Open did; the error says why for Directory and Failed.
    struct Opening
    {
        Opened opened = Opened::Failed;
        std::error_code error;
    };

    /// `stop` (may be null) is looked at before every read.
    explicit CReportFile(const StopFlag* stop) : m_pStop(stop) {}

    Opening Open(const std::string& path);
    FileIdentity Identity() const noexcept { return m_identity; }
    /// The size when it was opened, in bytes.
    std::uint64_t Size() const noexcept { return m_nSize; }
    /// The modification time when it was opened, in the system's units (see FileFacts).
    std::int64_t ModifiedTime() const noexcept { return m_nTime; }

    SourceRead Read(char* buffer, std::size_t capacity) override;

    /// True when a read ended because the stop request was set.
    bool Stopped() const noexcept { return m_bStopped; }
    /// True when the file's size or modification time now differs from when it was opened.
    bool ChangedSinceOpen() const;

private:
    SourceRead ProbeBeyondSize(char* buffer);

    const StopFlag* m_pStop;
    CSystemFile m_file;
    FileIdentity m_identity;
    std::uint64_t m_nSize = 0; ///< the size when opened
    std::uint64_t m_nLeft = 0; ///< bytes still to be read of that size
    std::int64_t m_nTime = 0;  ///< the modification time when opened, in the system's units
    bool m_bStopped = false;
    bool m_bProbed = false; ///< the read behind the size was made
    bool m_bGrew = false;   ///< it found a byte
};
