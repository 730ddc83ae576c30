#pragma once

#include "MessagePresenter.h"

struct BatchResult;

/// The caption of every message of a run.
inline constexpr char kStatusCaption[] = "Status";
/// The text after a run that went well.
inline constexpr char kProcessComplete[] = "Process Complete!";
/// How many problems or empty reports a message lists before it only counts the rest.
inline constexpr std::size_t kListedAtMost = 20;

/// What the user is told after a run: "Process Complete!" without an icon when every report
/// converted and held data; otherwise a warning that lists the problems and the reports
/// that held no measurement data.
StatusMessage MessageOfRun(const BatchResult& result);

/// The F1 help: the four steps and where the import file goes.
StatusMessage HelpMessage();
