// A lock that the system holds for the run (see LockFile.h). Where the file system has no
// locks, the lock is the lock file's exclusive creation, and its text says who holds it: a run
// of this computer that still runs, or one of this process that holds the file, holds it; so
// does a run of another computer, which cannot be asked, and a file without a whole text, which
// a run that is just beginning has not filled yet. The file of a run of this computer that is
// gone is replaced in one atomic step, never read and then written, so that two runs that meet
// there cannot both go on.
#include "batch/RunLock.h"

#include "platform/MachineTime.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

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

/// The lock files that this process holds by their creation, so that a file naming this
/// process is told apart from one of a process before it that had the same number.
class COwnLockFiles
{
public:
    void Add(const FileIdentity& identity)
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        m_held.push_back(identity);
    }
    void Remove(const FileIdentity& identity)
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        const auto found = std::find(m_held.begin(), m_held.end(), identity);
        if (found != m_held.end())
            m_held.erase(found);
    }
    bool Holds(const FileIdentity& identity)
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        return std::find(m_held.begin(), m_held.end(), identity) != m_held.end();
    }

private:
    std::mutex m_mutex;
    std::vector<FileIdentity> m_held;
};

COwnLockFiles& OwnLockFiles()
{
    static COwnLockFiles own;
    return own;
}

/// True when the text is one a run wrote whole: its last line ended, its holder named.
bool IsWholeText(std::string_view text, const LockHolder& holder)
{
    return !text.empty() && text.back() == '\n' && !holder.host.empty() && holder.process > 0;
}
} // namespace

CRunLock::~CRunLock()
{
    if (m_bCreated)
        OwnLockFiles().Remove(m_file.Identity());
    m_file.Release();
}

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
    return "host " + holder.host + "\nprocess " + std::to_string(holder.process) + "\nsince " + holder.since +
           "\nunfinished " + holder.unfinished + "\n";
}

LockHolder ParseLockFileText(std::string_view text)
{
    LockHolder holder;
    holder.host = ValueOf(text, "host");
    const std::string_view process = ValueOf(text, "process");
    std::from_chars(process.data(), process.data() + process.size(), holder.process);
    holder.since = ValueOf(text, "since");
    holder.unfinished = ValueOf(text, "unfinished");
    return holder;
}

CRunLock::Result CRunLock::Fill(const std::string& text)
{
    Result result;
    std::error_code error = m_file.Write(text);
    if (!error)
        error = m_file.MakeDurable();
    if (error)
    {
        m_file.Release();
        result.error = error;
        return result;
    }
    m_bCreated = true;
    OwnLockFiles().Add(m_file.Identity());
    result.outcome = Outcome::Taken;
    return result;
}

CRunLock::Result CRunLock::TakeByCreation(const std::string& path, const std::string& text)
{
    constexpr int kAttempts = 10;
    Result result;
    result.outcome = Outcome::Held;
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        switch (m_file.Create(path, result.error))
        {
        case CLockFile::Taking::Taken:
            return Fill(text);
        case CLockFile::Taking::Failed:
            result.outcome = Outcome::Failed;
            return result;
        default:
            break;
        }
        const std::optional<LockFileLook> look = LookAtLockFile(path);
        if (!look)
        {
            // Removed by the run that has just ended, or no file that could be read.
            if (KindOfPath(path) == FileKind::Missing)
                continue;
            result.holder = {};
            result.unverifiable = true;
            return result;
        }
        result.holder = ParseLockFileText(look->text);
        const LockHolder& holder = result.holder;
        if (!IsWholeText(look->text, holder) || holder.host != HostName())
        {
            result.unverifiable = true;
            return result;
        }
        const bool running = holder.process == ThisProcessNumber() ? OwnLockFiles().Holds(look->identity)
                                                                   : ProcessIsRunning(holder.process);
        if (running)
            return result;
        switch (m_file.ReplaceDead(path, *look, text, result.error))
        {
        case CLockFile::Taking::Taken:
            if ((result.error = m_file.MakeDurable()))
            {
                m_file.Release();
                result.outcome = Outcome::Failed;
                return result;
            }
            m_bCreated = true;
            OwnLockFiles().Add(m_file.Identity());
            result.outcome = Outcome::Taken;
            result.holder = {};
            return result;
        case CLockFile::Taking::Failed:
            result.outcome = Outcome::Failed;
            return result;
        default:
            break; // another run of this computer replaced it first: look again
        }
    }
    return result;
}

CRunLock::Result CRunLock::TakeOnce(const std::string& path, const std::string& text)
{
    if (m_bCreated)
        OwnLockFiles().Remove(m_file.Identity());
    m_bCreated = false;
    if (m_means == Means::FileCreation)
        return TakeByCreation(path, text);
    Result result;
    switch (m_file.Take(path, result.error))
    {
    case CLockFile::Taking::Failed:
        result.outcome = Outcome::Failed;
        return result;
    case CLockFile::Taking::Held:
        result.outcome = Outcome::Held;
        if (const std::optional<LockFileLook> look = LookAtLockFile(path))
            result.holder = ParseLockFileText(look->text);
        return result;
    case CLockFile::Taking::Unlockable:
        return TakeByCreation(path, text);
    case CLockFile::Taking::Created:
        return Fill(text);
    case CLockFile::Taking::Taken:
        break;
    }
    if (const std::error_code error = m_file.Write(text))
    {
        m_file.Release();
        result.outcome = Outcome::Failed;
        result.error = error;
        return result;
    }
    result.outcome = Outcome::Taken;
    return result;
}

CRunLock::Result CRunLock::Take(const std::string& path, const std::string& unfinished, int waitSeconds,
                                const StopFlag* stop, const std::function<void(const LockHolder&)>& waiting)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    for (bool told = false;; told = true)
    {
        const LockHolder self{HostName(), ThisProcessNumber(), ClockText(LocalTimeAt(UnixSecondsNow())), unfinished};
        Result result = TakeOnce(path, LockFileText(self));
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
