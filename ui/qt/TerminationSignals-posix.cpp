// Termination signals of the dialog program, by the self-pipe pattern: the handler writes one
// byte, the signal's number, into a non-blocking pipe and restores errno; the dialog's thread
// reads it when its event loop sees the pipe readable, and only there does anything happen.
#include "ui/qt/TerminationSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace
{
// The pipe's writing end for the handler, which can reach nothing else; -1 while no object
// watches.
std::atomic<int> g_writeEnd{-1};

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free atomic");

extern "C" void OnTerminationSignal(int signalNumber)
{
    const int savedErrno = errno;
    const int writeEnd = g_writeEnd.load();
    if (writeEnd >= 0)
    {
        const auto byte = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds a signal that has not been read: nothing is lost.
        [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    }
    errno = savedErrno;
}
} // namespace

CTerminationSignals::CTerminationSignals(QObject* parent) : QObject(parent)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        // The program still works; a termination signal then ends it as it would any program.
        std::fprintf(stderr,
                     "RTF2Qastor11: termination signals cannot be caught (%s); a logout during a run may "
                     "leave its unfinished import file behind\n",
                     std::strerror(errno));
        return;
    }
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    g_writeEnd.store(m_writeEnd);
    m_pNotifier = new QSocketNotifier(m_readEnd, QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &CTerminationSignals::OnReadable);

    struct sigaction action
    {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART: the toolkit's own system calls are not cut short by a signal.
    action.sa_flags = static_cast<int>(SA_RESETHAND) | SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
    {
        sigaction(kSignals[i], nullptr, &m_previous[i]);
        if (m_previous[i].sa_handler == SIG_IGN)
            continue;
        m_bInstalled[i] = sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

CTerminationSignals::~CTerminationSignals()
{
    for (std::size_t i = 0; i < kSignals.size(); ++i)
    {
        if (m_bInstalled[i])
            sigaction(kSignals[i], &m_previous[i], nullptr);
    }
    g_writeEnd.store(-1);
    if (m_readEnd >= 0)
        ::close(m_readEnd);
    if (m_writeEnd >= 0)
        ::close(m_writeEnd);
}

void CTerminationSignals::OnReadable()
{
    const bool first = m_nReceived == 0;
    unsigned char bytes[16];
    ssize_t count = 0;
    while ((count = ::read(m_readEnd, bytes, sizeof bytes)) > 0)
    {
        if (m_nReceived == 0)
            m_nReceived = bytes[0];
    }
    if (first && m_nReceived != 0)
        emit TerminationRequested();
}
