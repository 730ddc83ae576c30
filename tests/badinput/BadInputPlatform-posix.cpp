/*
 * Makes the POSIX-only inputs through direct system calls. CFileSizeLimit changes state of the
 * whole process: its constructor saves the limit and the SIGXFSZ handler, and its destructor puts
 * back what was changed.
 */
#include "tests/badinput/BadInputPlatform.h"

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

bool HasPosixBadInputs()
{
    return true;
}

std::string PosixOnlyReason(const std::string& what)
{
    return what + " exists only on POSIX systems";
}

bool IsRoot()
{
    return geteuid() == 0;
}

bool MakeFifo(const std::string& path)
{
    return mkfifo(path.c_str(), 0666) == 0;
}

bool TouchFifoForWriting(const std::string& path)
{
    // Without O_NONBLOCK this open would itself wait for a reader; with it, a FIFO nobody reads
    // fails at once.
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

void SetMode(const std::string& path, unsigned mode)
{
    chmod(path.c_str(), static_cast<mode_t>(mode));
}

bool MakeSymlink(const std::string& target, const std::string& link)
{
    return symlink(target.c_str(), link.c_str()) == 0;
}

// An ignored SIGXFSZ turns a write past the limit into an EFBIG error.
CFileSizeLimit::CFileSizeLimit(long bytes)
{
    rlimit saved{};
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0)
        return;
    m_nSavedCurrent = saved.rlim_cur;
    m_nSavedMaximum = saved.rlim_max;
    m_pSavedHandler = std::signal(SIGXFSZ, SIG_IGN);
    m_bHandlerSaved = m_pSavedHandler != SIG_ERR;
    rlimit small = saved;
    // Only the soft limit is lowered, because a process without privileges could not raise the
    // hard limit again.
    small.rlim_cur = static_cast<rlim_t>(bytes);
    m_bSet = setrlimit(RLIMIT_FSIZE, &small) == 0;
}

CFileSizeLimit::~CFileSizeLimit()
{
    // The limit goes back before the handler, so the default action of SIGXFSZ, which ends the
    // process, never meets the small limit.
    if (m_bSet)
    {
        rlimit saved{};
        saved.rlim_cur = static_cast<rlim_t>(m_nSavedCurrent);
        saved.rlim_max = static_cast<rlim_t>(m_nSavedMaximum);
        setrlimit(RLIMIT_FSIZE, &saved);
    }
    if (m_bHandlerSaved)
        std::signal(SIGXFSZ, m_pSavedHandler);
}
