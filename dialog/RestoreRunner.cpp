/*
 * Runs a put-back through the runner it is given and turns the outcome into a message; a throw,
 * even from an empty runner, becomes a failed-run message instead.
 */
#include "dialog/RestoreRunner.h"

#include "dialog/PutBackTexts.h"
#include "dialog/RunMessage.h"

#include <exception>

RestoreRunner DefaultRestoreRunner()
{
    return [](const RestoreRequest& request) { return RestoreImport(request); };
}

DialogMessage RestoreAndTell(const RestoreRunner& restore, const RestoreRequest& request)
{
    try
    {
        return MessageOfRestore(request, restore(request));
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
