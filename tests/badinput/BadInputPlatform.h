#pragma once

// What the bad-input tests need of the system that only POSIX systems have: FIFOs, file
// modes that stop a reader or writer, /dev/zero, /dev/full, /proc, a file-size limit and
// uid 65534. On Windows none of them exists; the cases that need one are skipped there with
// PosixOnlyReason().

#include <string>

/// Whether this system has them; false on Windows.
bool HasPosixBadInputs();

/// The reason printed when a case that needs them is skipped.
std::string PosixOnlyReason(const std::string& what);

/// Whether the tests run as root, whom file modes do not stop.
bool IsRoot();

/// Creates a named pipe; false when it could not.
bool MakeFifo(const std::string& path);

/// Opens a named pipe for writing without blocking and closes it again, which releases a
/// reader blocked on it; false when nobody was reading.
bool TouchFifoForWriting(const std::string& path);

/// Sets the permission bits of a file or folder.
void SetMode(const std::string& path, unsigned mode);

/// Makes `link` a symbolic link to `target`; false when it could not.
bool MakeSymlink(const std::string& target, const std::string& link);

/// Limits the size of files this process writes, so that a write past `bytes` fails with
/// EFBIG (a full disk), for as long as the object lives.
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(long bytes);
    ~CFileSizeLimit();
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

    bool IsSet() const { return m_bSet; }

private:
    bool m_bSet = false;
    unsigned long long m_nSavedCurrent = 0;
    unsigned long long m_nSavedMaximum = 0;
    bool m_bHandlerSaved = false;
    void (*m_pSavedHandler)(int) = nullptr;
};
