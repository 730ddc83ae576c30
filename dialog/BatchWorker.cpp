/*
 * Runs one task at a time on its own thread and hands its message back through Finish. A run may
 * stop midway to ask for a decision: the worker thread posts a question and sleeps until Answer or
 * Cancel wakes it. Question and answer are shared under the mutex, while the message is handed
 * over by the join. A worker counts as running until Finish is called, even when its task has
 * ended, and refuses a new start until then.
 */
#include "dialog/BatchWorker.h"

#include <utility>

CBatchWorker::~CBatchWorker()
{
    if (m_thread.joinable())
    {
        // A thread waiting in Ask would never end without an answer, so the join comes after
        // Cancel.
        Cancel();
        m_thread.join();
    }
}

bool CBatchWorker::Start(BatchRequest request, BatchRunner run, BatchProgress progress, std::function<void()> finished,
                         std::function<void()> asked)
{
    if (m_bRunning)
        return false;
    request.stop = &m_bStop;
    if (asked)
        request.decide = [this, asked = std::move(asked)](const BatchResult& findings) { return Ask(findings, asked); };
    return StartTask([request = std::move(request), run = std::move(run),
                      progress = std::move(progress)] { return RunAndTell(run, request, progress); },
                     std::move(finished));
}

bool CBatchWorker::StartTask(std::function<DialogMessage()> task, std::function<void()> finished)
{
    if (m_bRunning)
        return false;
    // Assigning to a thread that is still joinable would end the program.
    if (m_thread.joinable())
        m_thread.join();
    m_bStop = false;
    m_bEnded = false;
    m_bRunning = true;
    m_message = {};
    {
        std::lock_guard lock(m_mutex);
        m_question.reset();
        m_answer.reset();
    }
    m_thread = std::thread([this, task = std::move(task), finished = std::move(finished)] {
        // Stored before the end is flagged and announced. `finished` runs on this thread, so it
        // must not call Finish, which would join the thread from within itself.
        m_message = task();
        m_bEnded = true;
        if (finished)
            finished();
    });
    return true;
}

RunDecision CBatchWorker::Ask(const BatchResult& findings, const std::function<void()>& asked)
{
    RunFindings words = ComposeFindings(findings);
    {
        // Cancel sets the stop flag before it looks for a question under the lock, so that a
        // stop comes either before the question (seen here) or after it (answering it).
        std::lock_guard lock(m_mutex);
        if (m_bStop)
            return RunDecision::Cancel;
        m_question = std::move(words);
        m_answer.reset();
    }
    // Called with the lock released, so that it can itself call Question or Answer. An answer
    // given before the wait below is not lost, since the wait checks for one first.
    asked();
    std::unique_lock lock(m_mutex);
    m_answered.wait(lock, [this] { return m_answer.has_value(); });
    m_question.reset();
    return *m_answer;
}

void CBatchWorker::Cancel()
{
    m_bStop = true;
    Answer(RunDecision::Cancel);
}

std::optional<RunFindings> CBatchWorker::Question() const
{
    std::lock_guard lock(m_mutex);
    if (!m_question || m_answer)
        return std::nullopt;
    return m_question;
}

bool CBatchWorker::Answer(RunDecision decision)
{
    {
        std::lock_guard lock(m_mutex);
        // The first answer stands: a later Cancel still sets the stop flag but does not change the
        // decision.
        if (!m_question || m_answer)
            return false;
        m_answer = decision;
    }
    m_answered.notify_all();
    return true;
}

DialogMessage CBatchWorker::Finish()
{
    if (m_thread.joinable())
        m_thread.join();
    m_bRunning = false;
    return std::move(m_message);
}
