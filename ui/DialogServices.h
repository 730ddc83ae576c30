#pragma once

#include "BatchRun.h"
#include "FilePicker.h"
#include "MessagePresenter.h"

#include <chrono>
#include <functional>

/// Runs one batch; the default is ProcessReports.
using BatchRunner = std::function<BatchResult(const BatchRequest&, const BatchProgress&)>;

/// What the main dialog reaches outside itself: the file dialogs, the message boxes and the
/// batch run. Tests replace them; the program uses the defaults.
struct DialogServices
{
    FilePicker picker = DefaultFilePicker();
    MessagePresenter presenter = DefaultMessagePresenter();
    BatchRunner runBatch = [](const BatchRequest& request, const BatchProgress& progress) {
        return ProcessReports(request, progress);
    };
    /// A run that lasts longer than this shows its progress in the dialog.
    std::chrono::milliseconds progressDelay{1000};
};
