#pragma once

#include "convert/ByteSink.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <system_error>
#include <thread>

/// A byte sink that hands what it is given to another sink on a thread of its own, so that the
/// system's writing of the file (and what the other sink does besides, such as a digest) runs
/// beside the conversion instead of between its blocks. The writer composes in blocks of
/// kBlockBytes and gives each whole to the thread, taking the block the thread has finished
/// with in its place, so that nothing is copied; what comes in smaller pieces (each small
/// report's last) is copied together into a block of kGatherBytes. Only a full block wakes the
/// thread, so a run of many small reports wakes it no more often than one large one does.
/// The other sink sees the bytes in their order. A write that fails there is told by the next
/// handing over and by Drain; the bytes after it are dropped. Without a thread (one could not
/// be started), the blocks are written on the caller's thread.
class CBackgroundSink final : public CByteSink
{
public:
    static constexpr std::size_t kBlockBytes = 512 * 1024;
    /// Blocks of fewer bytes are copied and gathered, up to this many, before they go.
    static constexpr std::size_t kGatherBytes = kBlockBytes / 4;

    explicit CBackgroundSink(CByteSink& sink);
    /// Ends the thread; bytes not yet handed over by Drain are dropped.
    ~CBackgroundSink() override;
    CBackgroundSink(const CBackgroundSink&) = delete;
    CBackgroundSink& operator=(const CBackgroundSink&) = delete;

    /// Takes a copy of the bytes; gives the other sink's failure once it is known here (from
    /// the handing over of a block on).
    std::error_code Write(const char* data, std::size_t size) override;
    /// Takes the block itself, when it holds at least kGatherBytes, and leaves the one the
    /// thread has finished with in its place; copies the bytes of a block less full.
    std::error_code WriteBlock(SinkBlock& block, std::size_t size) override;
    std::size_t BlockBytes() const noexcept override { return kBlockBytes; }
    /// Hands over what is gathered and waits until the other sink has had every byte; gives
    /// the first failure there, if any. The other sink may be used directly afterwards.
    std::error_code Drain();

private:
    /// Gives `block`'s first `size` bytes to the thread, once it has finished the block before,
    /// and leaves that one, emptied, in `block`.
    void HandOver(SinkBlock& block, std::size_t size);
    void Work();

    CByteSink& m_sink;
    SinkBlock m_gathering;       ///< what Write copies into, the caller's
    std::size_t m_nGathered = 0; ///< bytes in m_gathering
    std::error_code m_known;     ///< the caller's copy of m_error, as of the last handing over
    bool m_bNoThread = false;    ///< starting the thread failed: write on the caller's
    // Shared with the thread, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_handed;   ///< a block was handed over, or the thread is to end
    std::condition_variable m_finished; ///< the thread finished a block
    SinkBlock m_writing;                ///< the thread's while m_bBusy
    std::size_t m_nWriting = 0;         ///< bytes in m_writing
    bool m_bBusy = false;
    bool m_bQuit = false;
    std::error_code m_error; ///< the other sink's first failure
    std::thread m_thread;
};
