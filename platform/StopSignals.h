#pragma once

#include <atomic>

/// A request to stop a run, set by whoever may end it early (the command line's signal handler,
/// the dialog's Cancel) from any thread or a signal handler. The run looks at it before each
/// report, at each read of a report, and once more when the new file is complete, just before
/// it is put in place; a run stopped by then removes its temporary file and changes nothing. A
/// stop that comes later lets the run finish.
using StopFlag = std::atomic<bool>;

/// True when `stop` is set and asks for the stop; a null flag never does.
inline bool StopRequested(const StopFlag* stop)
{
    return stop != nullptr && stop->load();
}

/// Makes the ways a user or the system asks a terminal program to end set one stop request,
/// and gives it: SIGINT, SIGTERM and SIGHUP on POSIX (handled once, without SA_RESTART, so a
/// blocked read returns; a second one ends the process at once), Ctrl-C, Ctrl-Break and the
/// closing of the console on Windows. SIGXFSZ and SIGPIPE are ignored, so that a file-size
/// limit or a closed pipe shows as an ordinary write failure with its reason. Every call gives
/// the same flag; a later call only installs the handlers again.
const StopFlag& InstallStopSignals();

/// After the run has cleaned up: when a signal set the stop request, ends the process by that
/// signal (EndBySignal), or on Windows with the exit status of a console interruption, letting
/// a closing console go on. Returns when no stop was requested.
void EndByStopSignal();

#ifndef _WIN32
/// Ends the process by `signalNumber` with the signal's default action, whatever handler it had
/// and though it was blocked, so that whoever started the program sees how it ended (a shell
/// sees 130, 143 or 129). Returns for 0: no signal came. POSIX only; Windows has no such ending.
void EndBySignal(int signalNumber);
#endif
