// A lock that the system holds for the run (see LockFile.h). Where the file system has no
// locks, the lock file's text decides: a run of this computer that still runs holds it, and
// so does a run of another computer, which cannot be asked; a run that is gone does not.
#include "batch/RunLock.h"

#include "platform/MachineTime.h"

#include <charconv>
#include <chrono>
#include <thread>

namespace
{
constexpr auto kRetryInterval = std::chrono::milliseconds(250);

void AppendTwoDigits(std::string& text, int number)
{
    text += static_cast<char>('0' + number / 10 % 10);
    text += static_cast<char>('0' + number % 10);
}

/// The value of the line "KEY VALUE" of the text, empty when it has none.
std::string_view ValueOf(std::string_view text, std::string_view key)
{
    while (!text.empty())
    {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == ' ')
            return line.substr(key.size() + 1);
    }
    return {};
}

/// True when the holder named by the file still writes into the folder, as far as can be known.
bool StillRunning(const LockHolder& holder)
{
    if (holder.host.empty() && holder.process == 0)
        return false; // nothing written: a run that died as it began
    if (holder.host != HostName())
        return true;
    return holder.process != ThisProcessNumber() && ProcessIsRunning(holder.process);
}
} // namespace

std::string ClockText(const LocalTime& time)
{
    std::string text;
    AppendTwoDigits(text, time.hour);
    text += ':';
    AppendTwoDigits(text, time.minute);
    text += ':';
    AppendTwoDigits(text, time.second);
    return text;
}

std::string HolderText(const LockHolder& holder)
{
    return (holder.host.empty() ? std::string("unknown host") : holder.host) + ", process " +
           std::to_string(holder.process) + ", since " +
           (holder.since.empty() ? std::string("an unknown time") : holder.since);
}

std::string LockFileText(const LockHolder& holder)
{
    return "host " + holder.host + "\nprocess " + std::to_string(holder.process) + "\nsince " + holder.since + "\n";
}

LockHolder ParseLockFileText(std::string_view text)
{
    LockHolder holder;
    holder.host = ValueOf(text, "host");
    const std::string_view process = ValueOf(text, "process");
    std::from_chars(process.data(), process.data() + process.size(), holder.process);
    holder.since = ValueOf(text, "since");
    return holder;
}

CRunLock::Result CRunLock::TakeOnce(const std::string& path)
{
    Result result;
    switch (m_file.Take(path, result.error))
    {
    case CLockFile::Taking::Failed:
        result.outcome = Outcome::Failed;
        return result;
    case CLockFile::Taking::Held:
        result.outcome = Outcome::Held;
        result.holder = ParseLockFileText(ReadLockFile(path).value_or(""));
        return result;
    case CLockFile::Taking::Unlockable:
        result.holder = ParseLockFileText(ReadLockFile(path).value_or(""));
        if (StillRunning(result.holder))
        {
            m_file.Close();
            result.outcome = Outcome::Held;
            return result;
        }
        result.holder = {};
        break;
    case CLockFile::Taking::Taken:
        break;
    }
    const LockHolder self{HostName(), ThisProcessNumber(), ClockText(LocalTimeAt(UnixSecondsNow()))};
    if (const std::error_code error = m_file.Write(LockFileText(self)))
    {
        m_file.Release();
        result.outcome = Outcome::Failed;
        result.error = error;
        return result;
    }
    result.outcome = Outcome::Taken;
    return result;
}

CRunLock::Result CRunLock::Take(const std::string& path, int waitSeconds, const StopFlag* stop,
                                const std::function<void(const LockHolder&)>& waiting)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    for (bool told = false;; told = true)
    {
        Result result = TakeOnce(path);
        if (result.outcome != Outcome::Held || std::chrono::steady_clock::now() >= deadline)
            return result;
        if (!told && waiting)
            waiting(result.holder);
        std::this_thread::sleep_for(kRetryInterval);
        if (StopRequested(stop))
        {
            result.outcome = Outcome::Stopped;
            return result;
        }
    }
}
