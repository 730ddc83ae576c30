// Stop requests on Windows. The console calls its control handler on a thread of its own: for
// Ctrl-C and Ctrl-Break the handler sets the flag and returns, so the run stops at its next
// piece; for a closing console, a logoff or a shutdown the process ends as soon as the handler
// returns, so the handler waits until the run has cleaned up (the system allows a few seconds;
// the run stops at its next read and removes its unfinished file well within them).
//
// A program in the services' session (a scheduled task that runs whether a user is logged on or
// not, a service) is told of every user's logoff but is not ended by it: there a logoff is no
// stop request, and the run goes on.
#include "platform/StopSignals.h"

#include <atomic>

#include <windows.h>

namespace
{
// The one stop request of the process, shared with the console's handler thread.
StopFlag g_stopRequest{false};
std::atomic<bool> g_stopByConsole{false};
HANDLE g_cleanupDone = nullptr;

/// The exit status Windows gives a console program ended by Ctrl-C.
constexpr UINT kInterruptedExitStatus = 0xC000013AU;

/// Whether this process runs in the services' session, which outlives every user's logoff.
bool InServicesSession()
{
    DWORD session = 0;
    return ProcessIdToSessionId(GetCurrentProcessId(), &session) != FALSE && session == 0;
}

BOOL WINAPI OnConsoleControl(DWORD event)
{
    if (event == CTRL_LOGOFF_EVENT && InServicesSession())
        return TRUE; // handled: the system leaves the process running
    g_stopByConsole.store(true);
    g_stopRequest.store(true);
    switch (event)
    {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        return TRUE;
    default:
        // The console is closing: hold the process until the temporary file is gone.
        if (g_cleanupDone != nullptr)
            WaitForSingleObject(g_cleanupDone, INFINITE);
        return FALSE;
    }
}
} // namespace

const StopFlag& InstallStopSignals()
{
    if (g_cleanupDone == nullptr)
    {
        g_cleanupDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    }
    return g_stopRequest;
}

void EndByStopSignal()
{
    if (!g_stopByConsole.load())
        return;
    if (g_cleanupDone != nullptr)
        SetEvent(g_cleanupDone);
    ExitProcess(kInterruptedExitStatus);
}
