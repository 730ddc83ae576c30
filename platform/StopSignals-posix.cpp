// Stop signals on POSIX. The handler does nothing but store the signal and set the flag, both
// lock-free atomics, which a signal handler may touch. SA_RESETHAND makes a second signal of
// the same kind end the process at once, for a run that does not come to a stop.
#include "platform/StopSignals.h"

#include <atomic>
#include <csignal>
#include <signal.h>

namespace
{
// The one stop request of the process: a signal handler can reach nothing else.
StopFlag g_stopRequest{false};
std::atomic<int> g_stopSignal{0};

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the signal handler needs lock-free atomics");

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void OnStopSignal(int signalNumber)
{
    g_stopSignal.store(signalNumber);
    g_stopRequest.store(true);
}
} // namespace

const StopFlag& InstallStopSignals()
{
    struct sigaction action
    {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(SA_RESETHAND); // and no SA_RESTART: a blocked read returns with EINTR
    for (const int signalNumber : kStopSignals)
    {
        // A signal that the caller ignores (nohup, a background job) stays ignored.
        struct sigaction previous
        {};
        sigaction(signalNumber, nullptr, &previous);
        if (previous.sa_handler != SIG_IGN)
            sigaction(signalNumber, &action, nullptr);
    }

    struct sigaction ignore
    {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
    sigaction(SIGPIPE, &ignore, nullptr);
    return g_stopRequest;
}

void EndByStopSignal()
{
    EndBySignal(g_stopSignal.load());
}

void EndBySignal(int signalNumber)
{
    if (signalNumber == 0)
        return;
    struct sigaction fallback
    {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signalNumber, &fallback, nullptr);
    sigset_t only{};
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signalNumber);
}
