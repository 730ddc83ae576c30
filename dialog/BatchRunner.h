#pragma once

#include "batch/BatchRun.h"
#include "dialog/DialogMessage.h"

#include <functional>

/// Runs one batch. Front ends hold one so that tests can stand in for the real run; the
/// program's own is DefaultBatchRunner.
using BatchRunner = std::function<BatchResult(const BatchRequest&, const BatchProgress&)>;

/// The real batch run, ProcessReports.
BatchRunner DefaultBatchRunner();

/// Runs the request and returns what to show: the run's message (MessageOfRun), or for a run
/// that threw, a warning with the reason (MessageOfFailedRun), never a crash.
DialogMessage RunAndTell(const BatchRunner& run, const BatchRequest& request, const BatchProgress& progress);
