#include "platform/ThreadSync.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace
{
// Two threads take turns, each waking the other under the lock and waiting for its turn: a
// wake that got lost, or a lock that let both in, would hang or mix up the turns.
TEST(ThreadSyncTest, TwoThreadsTakeTurnsUnderTheLock)
{
    constexpr int kRounds = 2000;
    CThreadLock lock;
    CThreadCondition mine;
    CThreadCondition theirs;
    int turn = 0; // 0: this thread's, 1: the other's
    std::vector<int> order;

    std::thread other([&] {
        for (int i = 0; i < kRounds; ++i)
        {
            std::unique_lock<CThreadLock> held(lock);
            theirs.Wait(held, [&] { return turn == 1; });
            order.push_back(1);
            turn = 0;
            held.unlock();
            mine.NotifyOne();
        }
    });
    for (int i = 0; i < kRounds; ++i)
    {
        std::unique_lock<CThreadLock> held(lock);
        mine.Wait(held, [&] { return turn == 0; });
        order.push_back(0);
        turn = 1;
        held.unlock();
        theirs.NotifyOne();
    }
    other.join();

    ASSERT_EQ(order.size(), 2u * kRounds);
    for (std::size_t i = 0; i < order.size(); ++i)
        ASSERT_EQ(order[i], static_cast<int>(i % 2)) << "at " << i;
}
} // namespace
