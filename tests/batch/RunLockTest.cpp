// The folder's lock held by the lock file's creation alone, as where the file system refuses
// the system's locks: what a run does with each state the lock file can be found in, where two
// runs meet (one holds it, one looks; two replace the same dead file), and the wait. The lock
// with the system's locks, and both through the real program, are in FolderLockTest.
#include "batch/RunLock.h"

#include "platform/LockFile.h"
#include "platform/MachineTime.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace
{
constexpr const char* kUnfinished = "rtf2q-unfinished-0123456789abcdef.part";
/// A process number no system gives (above Linux's largest; Windows gives multiples of 4 below
/// it too, but none this high while a test runs).
constexpr std::int64_t kGoneProcess = 1073741820;

/// The lock file's text, read as another run reads it while a run holds it.
std::string LockText(const std::string& path)
{
    return LookAtLockFile(path).value_or(LockFileLook{}).text;
}

std::string TextOf(const std::string& host, std::int64_t process, const std::string& unfinished = kUnfinished)
{
    return LockFileText({host, process, "09:15:02", unfinished});
}

// Each state a run can find the lock file in, and whether the run takes the lock. A file that
// names no run whole is one a run has just created and not yet filled: it is held, not
// replaced (the fault this catches: two runs that met at an empty file both went on).
TEST(RunLockTest, EachStateOfTheLockFile)
{
    const std::string self = HostName();
    const struct Case
    {
        const char* name;
        bool exists;
        std::string text;
        CRunLock::Outcome outcome;
        bool unverifiable;
    } cases[] = {
        {"no lock file", false, "", CRunLock::Outcome::Taken, false},
        {"an empty one, just created", true, "", CRunLock::Outcome::Held, true},
        {"a text cut short", true, "host " + self + "\nproc", CRunLock::Outcome::Held, true},
        {"another computer's run", true, TextOf("desk-2", 4711), CRunLock::Outcome::Held, true},
        {"a run of this computer that is gone", true, TextOf(self, kGoneProcess), CRunLock::Outcome::Taken, false},
        {"an earlier process of this number", true, TextOf(self, ThisProcessNumber()), CRunLock::Outcome::Taken, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScratchFolder folder;
        const std::string path = folder.File("QASTOR11.TMP.lock");
        if (c.exists)
            WriteBytes(path, c.text);
        {
            CRunLock lock(CRunLock::Means::FileCreation);
            const CRunLock::Result result = lock.Take(path, "rtf2q-unfinished-fedcba9876543210.part", 0, nullptr);
            EXPECT_EQ(result.outcome, c.outcome) << result.error.message();
            EXPECT_EQ(result.unverifiable, c.unverifiable);
            const LockHolder holder = ParseLockFileText(LockText(path));
            if (c.outcome == CRunLock::Outcome::Taken)
            {
                EXPECT_EQ(holder.host, self);
                EXPECT_EQ(holder.process, ThisProcessNumber());
                EXPECT_EQ(holder.unfinished, "rtf2q-unfinished-fedcba9876543210.part");
                EXPECT_EQ(holder.since.size(), std::string("hh:mm:ss").size());
            }
            else
            {
                EXPECT_EQ(LockText(path), c.text); // never written over
                EXPECT_EQ(result.holder.host, ParseLockFileText(c.text).host);
            }
        }
        // A run that took the lock removes it; another's stays.
        EXPECT_EQ(Exists(path), c.outcome != CRunLock::Outcome::Taken);
    }
}

// Two runs of one process: the second finds the first's file, naming this very process, and
// is kept out while the first holds it; then it takes the lock.
TEST(RunLockTest, SecondRunIsKeptOutUntilTheFirstEnds)
{
    CScratchFolder folder;
    const std::string path = folder.File("QASTOR11.TMP.lock");
    auto first = std::make_unique<CRunLock>(CRunLock::Means::FileCreation);
    ASSERT_EQ(first->Take(path, kUnfinished, 0, nullptr).outcome, CRunLock::Outcome::Taken);
    const std::string firstText = LockText(path);

    CRunLock second(CRunLock::Means::FileCreation);
    const CRunLock::Result refused = second.Take(path, "rtf2q-unfinished-fedcba9876543210.part", 0, nullptr);
    EXPECT_EQ(refused.outcome, CRunLock::Outcome::Held);
    EXPECT_FALSE(refused.unverifiable);
    EXPECT_EQ(refused.holder.process, ThisProcessNumber());
    EXPECT_EQ(refused.holder.unfinished, kUnfinished);
    EXPECT_EQ(LockText(path), firstText);

    first.reset();
    EXPECT_EQ(second.Take(path, "rtf2q-unfinished-fedcba9876543210.part", 0, nullptr).outcome,
              CRunLock::Outcome::Taken);
}

// Two runs that both looked at the same dead run's file: the first replaces it; the second,
// acting on what it saw, finds the file changed and does not replace the first's.
TEST(RunLockTest, TwoRunsThatFoundTheSameDeadFileReplaceItOnce)
{
    CScratchFolder folder;
    const std::string path = folder.File("QASTOR11.TMP.lock");
    WriteBytes(path, TextOf(HostName(), kGoneProcess));
    const std::optional<LockFileLook> seen = LookAtLockFile(path);
    ASSERT_TRUE(seen);

    CLockFile first;
    std::error_code error;
    ASSERT_EQ(first.ReplaceDead(path, *seen, TextOf(HostName(), 1), error), CLockFile::Taking::Taken)
        << error.message();
    CLockFile second;
    EXPECT_EQ(second.ReplaceDead(path, *seen, TextOf(HostName(), 2), error), CLockFile::Taking::Held)
        << error.message();
    EXPECT_EQ(LockText(path), TextOf(HostName(), 1));
    EXPECT_EQ(IdentityAtPath(path), first.Identity());

    first.Release();
    EXPECT_FALSE(Exists(path));
    EXPECT_FALSE(Exists(path + ".new-" + std::to_string(ThisProcessNumber())));
}

// A run that waits hears once of the holder, and takes the lock when the holder ends.
TEST(RunLockTest, WaitingRunTakesTheLockWhenTheHolderEnds)
{
    CScratchFolder folder;
    const std::string path = folder.File("QASTOR11.TMP.lock");
    auto first = std::make_unique<CRunLock>(CRunLock::Means::FileCreation);
    ASSERT_EQ(first->Take(path, kUnfinished, 0, nullptr).outcome, CRunLock::Outcome::Taken);

    std::atomic<int> told{0};
    CRunLock::Result waited;
    std::thread second([&] {
        CRunLock lock(CRunLock::Means::FileCreation);
        waited = lock.Take(path, "rtf2q-unfinished-fedcba9876543210.part", 20, nullptr, [&](const LockHolder& holder) {
            EXPECT_EQ(holder.unfinished, kUnfinished);
            ++told;
        });
    });
    while (told.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    first.reset();
    second.join();
    EXPECT_EQ(waited.outcome, CRunLock::Outcome::Taken);
    EXPECT_EQ(told.load(), 1);
}
} // namespace
