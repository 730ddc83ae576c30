#pragma once

#include "BatchRun.h"

#include <functional>

/// Runs one batch. Front ends hold one so that tests can stand in for the real run; the
/// program's own is DefaultBatchRunner.
using BatchRunner = std::function<BatchResult(const BatchRequest&, const BatchProgress&)>;

/// The real batch run, ProcessReports.
BatchRunner DefaultBatchRunner();
