/*
 * Passes written bytes on to another sink, gathering them in one block while a worker thread
 * writes the other. Write copies into the gathering block; HandOver waits until the thread is
 * idle, then swaps the two blocks under m_lock, and Work writes the swapped one and answers
 * through m_bBusy and m_error. The gathering block and m_known belong to the caller and take no
 * lock, so Write and Drain are for one calling thread at a time.
 */
#include "batch/BackgroundSink.h"

#include <cstring>
#include <system_error>
#include <utility>

CBackgroundSink::CBackgroundSink(CByteSink& sink, bool bThread) : m_sink(sink), m_bNoThread(!bThread) {}

CBackgroundSink::~CBackgroundSink()
{
    // The thread starts at the first HandOver, so there may be none to end.
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard<CThreadLock> lock(m_lock);
        // Set under the lock, so that the thread cannot miss it between testing its condition and
        // falling asleep.
        m_bQuit = true;
    }
    m_handed.NotifyOne();
    m_thread.join();
}

std::error_code CBackgroundSink::Write(const char* data, std::size_t size)
{
    const bool bSmall = size < kSmallPieceBytes;
    if (m_bNoThread && !bSmall)
    {
        // Written where it lies: what was gathered before it goes first.
        if (m_gathering.size > 0)
            HandOver();
        if (!m_error)
            m_error = m_sink.Write(data, size);
        // No lock is needed here: without a thread nothing else touches m_error.
        m_known = m_error;
        return m_known;
    }
    while (size > 0)
    {
        // Each block gets its memory at its first use; after the first swap this is the second
        // block, still without any.
        if (!m_gathering.bytes)
            m_gathering.bytes = std::make_unique_for_overwrite<char[]>(kBlockBytes);
        const std::size_t room = kBlockBytes - m_gathering.size;
        // With 1,000,000 bytes gathered, 48,576 are free: a piece of 65,536 fills them, and its
        // other 16,960 start the next block.
        const std::size_t taken = size < room ? size : room;
        std::memcpy(m_gathering.bytes.get() + m_gathering.size, data, taken);
        m_gathering.size += taken;
        data += taken;
        size -= taken;
        if (m_gathering.size == kBlockBytes)
            HandOver();
    }
    // Small pieces are the records of small reports: those go every kSmallPieceBytes, so that a
    // run of them uses no more of the blocks than that.
    if (bSmall && m_gathering.size >= kSmallPieceBytes)
        HandOver();
    return m_known;
}

std::error_code CBackgroundSink::Drain()
{
    if (m_gathering.size > 0)
        HandOver();
    std::unique_lock<CThreadLock> lock(m_lock);
    WaitUntilIdle(lock);
    m_known = m_error;
    return m_known;
}

void CBackgroundSink::WaitUntilIdle(std::unique_lock<CThreadLock>& lock)
{
    m_finished.Wait(lock, [this] { return !m_bBusy; });
}

void CBackgroundSink::HandOver()
{
    if (!m_thread.joinable() && !m_bNoThread)
    {
        try
        {
            m_thread = std::thread([this] { Work(); });
        }
        catch (const std::system_error&)
        {
            // This holds for the sink's whole life: no later block tries to start a thread again.
            m_bNoThread = true;
        }
    }
    if (m_bNoThread)
    {
        if (!m_error)
            m_error = m_sink.Write(m_gathering.bytes.get(), m_gathering.size);
        m_known = m_error;
        m_gathering.size = 0;
        return;
    }
    {
        std::unique_lock<CThreadLock> lock(m_lock);
        WaitUntilIdle(lock);
        // The thread is idle here, so this covers every block before the one now handed over.
        m_known = m_error;
        std::swap(m_gathering, m_writing);
        m_bBusy = true;
    }
    m_handed.NotifyOne();
    m_gathering.size = 0;
}

void CBackgroundSink::Work()
{
    std::unique_lock<CThreadLock> lock(m_lock);
    for (;;)
    {
        m_handed.Wait(lock, [this] { return m_bBusy || m_bQuit; });
        // Only a request to quit gets here; a block still waiting is written first, even when both
        // flags are set.
        if (!m_bBusy)
            return;
        // The block is the thread's alone until it says it is done; the failure before it,
        // if any, drops it.
        const bool bFailed = static_cast<bool>(m_error);
        // Unlocked for the slow write; m_bBusy keeps HandOver from swapping the block away
        // meanwhile.
        lock.unlock();
        std::error_code error;
        if (!bFailed)
            error = m_sink.Write(m_writing.bytes.get(), m_writing.size);
        lock.lock();
        if (error && !m_error)
            m_error = error;
        m_writing.size = 0;
        m_bBusy = false;
        m_finished.NotifyOne();
    }
}
