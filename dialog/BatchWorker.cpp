#include "dialog/BatchWorker.h"

#include <utility>

CBatchWorker::~CBatchWorker()
{
    if (m_thread.joinable())
    {
        Cancel();
        m_thread.join();
    }
}

bool CBatchWorker::Start(BatchRequest request, BatchRunner run, BatchProgress progress, std::function<void()> finished)
{
    if (m_bRunning)
        return false;
    request.stop = &m_bStop;
    return StartTask([request = std::move(request), run = std::move(run),
                      progress = std::move(progress)] { return RunAndTell(run, request, progress); },
                     std::move(finished));
}

bool CBatchWorker::StartTask(std::function<DialogMessage()> task, std::function<void()> finished)
{
    if (m_bRunning)
        return false;
    if (m_thread.joinable())
        m_thread.join();
    m_bStop = false;
    m_bEnded = false;
    m_bRunning = true;
    m_message = {};
    m_thread = std::thread([this, task = std::move(task), finished = std::move(finished)] {
        m_message = task();
        m_bEnded = true;
        if (finished)
            finished();
    });
    return true;
}

void CBatchWorker::Cancel()
{
    m_bStop = true;
}

DialogMessage CBatchWorker::Finish()
{
    if (m_thread.joinable())
        m_thread.join();
    m_bRunning = false;
    return std::move(m_message);
}
