#pragma once

#include "MessagePresenter.h"

struct BatchResult;

/// The caption of every message of a run.
inline constexpr char kStatusCaption[] = "Status";

/// What the user is told after a run: "Process Complete!" without an icon when every report
/// converted and held data; otherwise a warning with the run's summary, which lists the
/// problems and the reports that held no measurement data.
StatusMessage MessageOfRun(const BatchResult& result);

/// The F1 help: the four steps and where the import file goes.
StatusMessage HelpMessage();
