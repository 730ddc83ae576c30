#include "batch/BackgroundSink.h"

#include <cstring>
#include <system_error>
#include <utility>

CBackgroundSink::CBackgroundSink(CByteSink& sink) : m_sink(sink) {}

CBackgroundSink::~CBackgroundSink()
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_bQuit = true;
    }
    m_handed.notify_one();
    m_thread.join();
}

std::error_code CBackgroundSink::Write(const char* data, std::size_t size)
{
    while (size > 0)
    {
        if (!m_gathering.bytes)
        {
            m_gathering.bytes = std::make_unique_for_overwrite<char[]>(kGatherBytes);
            m_gathering.capacity = kGatherBytes;
        }
        // Only the block's first kGatherBytes, whatever its size: a run of small reports then
        // touches no more memory than that.
        const std::size_t room = kGatherBytes - m_nGathered;
        const std::size_t taken = size < room ? size : room;
        std::memcpy(m_gathering.bytes.get() + m_nGathered, data, taken);
        m_nGathered += taken;
        data += taken;
        size -= taken;
        if (m_nGathered == kGatherBytes)
        {
            HandOver(m_gathering, m_nGathered);
            m_nGathered = 0;
        }
    }
    return m_known;
}

std::error_code CBackgroundSink::WriteBlock(SinkBlock& block, std::size_t size)
{
    // A block far from full (the end of a small report) is gathered with the next ones rather
    // than handed over alone, so that the thread is woken once for many of them.
    if (size < kGatherBytes)
        return Write(block.bytes.get(), size);
    // Bytes gathered before go first.
    if (m_nGathered > 0)
    {
        HandOver(m_gathering, m_nGathered);
        m_nGathered = 0;
    }
    HandOver(block, size);
    return m_known;
}

std::error_code CBackgroundSink::Drain()
{
    if (m_nGathered > 0)
    {
        HandOver(m_gathering, m_nGathered);
        m_nGathered = 0;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_finished.wait(lock, [this] { return !m_bBusy; });
    m_known = m_error;
    return m_known;
}

void CBackgroundSink::HandOver(SinkBlock& block, std::size_t size)
{
    if (!m_thread.joinable() && !m_bNoThread)
    {
        try
        {
            m_thread = std::thread([this] { Work(); });
        }
        catch (const std::system_error&)
        {
            m_bNoThread = true;
        }
    }
    if (m_bNoThread)
    {
        if (!m_error)
            m_error = m_sink.Write(block.bytes.get(), size);
        m_known = m_error;
        return;
    }
    const std::size_t capacity = block.capacity;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_finished.wait(lock, [this] { return !m_bBusy; });
        m_known = m_error;
        std::swap(block, m_writing);
        m_nWriting = size;
        m_bBusy = true;
    }
    m_handed.notify_one();
    // The caller gets at least the room it gave.
    if (!block.bytes || block.capacity < capacity)
    {
        block.bytes = std::make_unique_for_overwrite<char[]>(capacity);
        block.capacity = capacity;
    }
}

void CBackgroundSink::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_handed.wait(lock, [this] { return m_bBusy || m_bQuit; });
        if (!m_bBusy)
            return;
        // The block is the thread's alone until it says it is done; after a failure the
        // blocks are dropped.
        const bool bFailed = static_cast<bool>(m_error);
        lock.unlock();
        std::error_code error;
        if (!bFailed)
            error = m_sink.Write(m_writing.bytes.get(), m_nWriting);
        lock.lock();
        if (error && !m_error)
            m_error = error;
        m_bBusy = false;
        m_finished.notify_one();
    }
}
