#pragma once

#include <QObject>

#include <array>
#include <csignal>

class QSocketNotifier;

/// SIGTERM (a logout or shutdown ending the session's programs, a kill), SIGHUP (the terminal
/// that started the program closed) and SIGINT (Ctrl-C there) as a Qt signal on the thread that
/// made this object, so the program can stop its run and clean up before it ends. The handler
/// only writes the signal's number into a pipe, whose reading end a socket notifier watches:
/// nothing else is safe in a signal handler. The first signal of each kind is caught; a second
/// one ends the process at once, for a run that does not come to a stop. A signal the caller
/// ignores (nohup) stays ignored. One object at a time; it puts the previous handling back when
/// it goes.
class CTerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit CTerminationSignals(QObject* parent = nullptr);
    ~CTerminationSignals() override;
    CTerminationSignals(const CTerminationSignals&) = delete;
    CTerminationSignals& operator=(const CTerminationSignals&) = delete;

    /// The signal that came first; 0 while none did. EndBySignal (platform/StopSignals.h) ends
    /// the process by it.
    int Received() const { return m_nReceived; }

signals:
    /// A termination signal came (the first one only).
    void TerminationRequested();

private:
    void OnReadable();

    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGHUP, SIGINT};

    int m_readEnd = -1;
    int m_writeEnd = -1;
    QSocketNotifier* m_pNotifier = nullptr;
    std::array<struct sigaction, kSignals.size()> m_previous{};
    std::array<bool, kSignals.size()> m_bInstalled{};
    int m_nReceived = 0;
};
