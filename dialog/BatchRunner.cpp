// A run as the dialog starts it, and the one place where its result or its failure becomes
// what the user is told, for the worker thread and for a run in one go alike.
#include "dialog/BatchRunner.h"

#include "dialog/RunMessage.h"

#include <exception>

BatchRunner DefaultBatchRunner()
{
    return [](const BatchRequest& request, const BatchProgress& progress) { return ProcessReports(request, progress); };
}

DialogMessage RunAndTell(const BatchRunner& run, const BatchRequest& request, const BatchProgress& progress)
{
    try
    {
        return MessageOfRun(run(request, progress));
    }
    catch (const std::exception& error)
    {
        return MessageOfFailedRun(error.what());
    }
    catch (...)
    {
        return MessageOfFailedRun("reason unknown");
    }
}
