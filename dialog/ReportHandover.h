#pragma once

// One dialog for the reports of several starts of the program: a file manager's "Open with" on
// a selection starts the program once per report, and each of those starts hands its reports
// to the one already running, which lists them as a drop with Ctrl does, and ends. What is
// handed over, how a start finds out which it is, and where handed reports wait until the
// dialog can take them are here, with no toolkit; each front end carries the bytes (a local
// socket, a window message) behind IInstanceChannel.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The most bytes one start hands over; more is refused rather than read without end.
inline constexpr std::size_t kMaxHandoverBytes = std::size_t(16) << 20;

/// The bytes a start hands to the running one: its reports as absolute paths, in order,
/// possibly none (the running dialog then only comes to the front).
std::string EncodeHandover(const std::vector<std::string>& reports);

/// What the bytes that arrived so far hold.
struct HandoverRead
{
    enum class Status
    {
        Incomplete, ///< a beginning of a hand-over: more is to come
        Complete,   ///< the whole hand-over; `reports` holds its paths
        Refused,    ///< not a hand-over of this program, cut short, or too long
    };
    Status status = Status::Incomplete;
    std::vector<std::string> reports;
};

/// Reads a hand-over from the bytes that arrived so far (bytes after its end refuse it).
HandoverRead ReadHandover(std::string_view bytes);

/// Where reports handed over wait until the dialog can take them: they come while the
/// settings are read, before the dialog has its windows, or during a message over it.
class CReportInbox
{
public:
    /// What the dialog does with reports handed over (none: it only comes to the front).
    using Receiver = std::function<void(const std::vector<std::string>& reports)>;

    /// Reports of another start: to the receiver at once while there is one, else held;
    /// nothing once closed.
    void Receive(std::vector<std::string> reports);
    /// The dialog is up: what is held goes to it now, one hand-over after another in the order
    /// they came, and what comes later at once.
    void SetReceiver(Receiver receiver);
    /// The dialog's windows have gone: reports that come now are held again.
    void ClearReceiver() { m_receiver = nullptr; }
    /// The dialog has ended and the program is ending: no more hand-overs are taken, so the
    /// starts that try get no answer and, once this one has ended, open their own dialog.
    void Close()
    {
        m_receiver = nullptr;
        m_bClosed = true;
    }
    /// Whether a hand-over that arrives now is taken (the channel answers so).
    bool Accepts() const { return !m_bClosed; }
    /// The hand-overs held, each a list of reports, in the order they came.
    const std::vector<std::vector<std::string>>& Held() const { return m_held; }

private:
    Receiver m_receiver;
    std::vector<std::vector<std::string>> m_held;
    bool m_bClosed = false;
};

/// The system's side of the hand-over, one per front end: the one place per user and program
/// that the first start holds (a named mutex, a lock file), and the way to the start that
/// holds it (a window message, a local socket).
class IInstanceChannel
{
public:
    virtual ~IInstanceChannel() = default;
    /// Takes the place for this start when no other start holds it, and from then on takes
    /// the hand-overs of later starts; true when this start holds it now.
    virtual bool TryClaim() = 0;
    /// Hands the bytes to the start that holds the place; true once it has taken them.
    virtual bool HandOver(const std::string& bytes) = 0;
    /// Waits a little before the next try.
    virtual void Pause() = 0;
};

/// What a start of the dialog program became.
enum class InstanceRole
{
    First,      ///< no other start was running: this one opens the dialog and takes hand-overs
    HandedOver, ///< the running start took the reports: this one ends
    Alone,      ///< the running start never took them: this one opens a dialog of its own
};

/// How many times a start tries to claim the place or hand over before it opens a dialog of
/// its own; with the channels' pause of 50 ms about ten seconds, long enough for a start
/// still reading its settings, short enough for a user who waits for a dialog.
inline constexpr int kHandoverTries = 200;

/// A start's way in: claims the place, or hands its reports to the start holding it; each try
/// failing (the holder starting up and not listening yet, or ending) is followed by a pause
/// and another try, up to `tries`.
InstanceRole ClaimOrHandOver(IInstanceChannel& channel, const std::vector<std::string>& reports,
                             int tries = kHandoverTries);
