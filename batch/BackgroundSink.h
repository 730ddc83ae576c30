#pragma once

#include "convert/ByteSink.h"
#include "platform/ThreadSync.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

/// A byte sink that hands what it is given to another sink on a thread of its own, so that the
/// system's writing of the file (and what the other sink does besides, such as a digest) runs
/// beside the conversion instead of after each block of it. The bytes are gathered in one of
/// two blocks while the thread writes the other, and only a full block wakes the thread, so a
/// run of many small reports wakes it no more often than one large report does. Pieces smaller
/// than kSmallPieceBytes (the records of small reports) fill a block only that far before it
/// goes: such a run then touches no more memory than that.
/// The other sink sees the bytes in their order, in pieces of at most kBlockBytes. A write
/// that fails there is told by the next Write that hands over a block, and by Drain; the
/// bytes after it are dropped. Without a thread (one could not be started, or the caller asked
/// for none because the process may run on one processor only, where a second thread only
/// adds the copy and the hand-overs), the blocks are written on the caller's thread, and a
/// piece of kSmallPieceBytes or more goes to the other sink as it is, not copied first.
class CBackgroundSink final : public CByteSink
{
public:
    static constexpr std::size_t kBlockBytes = 1024 * 1024;
    static constexpr std::size_t kSmallPieceBytes = 64 * 1024;

    /// Writes on a thread of its own when `bThread`, else on the caller's.
    explicit CBackgroundSink(CByteSink& sink, bool bThread = true);
    /// Ends the thread; bytes not yet handed over by Drain are dropped.
    ~CBackgroundSink() override;
    CBackgroundSink(const CBackgroundSink&) = delete;
    CBackgroundSink& operator=(const CBackgroundSink&) = delete;

    /// Takes the bytes; gives the other sink's failure once it is known here (from the handing
    /// over of a block on).
    std::error_code Write(const char* data, std::size_t size) override;
    /// Hands over what is gathered and waits until the other sink has had every byte; gives
    /// the first failure there, if any. The other sink may be used directly afterwards.
    std::error_code Drain();

private:
    struct Block
    {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };

    /// Hands the gathered block to the thread, once it has finished the one before.
    void HandOver();
    void WaitUntilIdle(std::unique_lock<CThreadLock>& lock);
    void Work();

    CByteSink& m_sink;
    Block m_gathering;       ///< the caller's
    std::error_code m_known; ///< the caller's copy of m_error, as of the last handing over
    // Shared with the thread, under m_lock.
    CThreadLock m_lock;
    CThreadCondition m_handed;   ///< a block was handed over, or the thread is to end
    CThreadCondition m_finished; ///< the thread finished a block
    Block m_writing;             ///< the thread's while m_bBusy
    bool m_bBusy = false;
    bool m_bQuit = false;
    std::error_code m_error; ///< the other sink's first failure
    std::thread m_thread;
    bool m_bNoThread = false; ///< none asked for, or starting it failed: write on the caller's
};
