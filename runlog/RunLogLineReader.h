#pragma once

#include "runlog/RunLogEntry.h"

#include <functional>
#include <string_view>

/// Reads one line of the log (without its line end) in a single pass, holding no more of it
/// than one report: the run's fields go to `run` (emptied where the line has none; its reports
/// are not touched), and each report, as soon as its object ends, to `report`, which may take
/// from it what it keeps. True when the line is one of the log's; a line that turns out not to
/// be may have given reports before that was known.
///
/// A line is the log's when it is one JSON object, no deeper than 16 levels, with a member
/// "time" (of any type), an object "importFile" and an array "reports" of objects. Of a member
/// given twice the first counts; members of other names are passed over; a field of another
/// type than its own reads as absent.
bool ReadRunLogLine(std::string_view line, RunLogEntry& run, const std::function<void(RunLogReport&)>& report);

/// True when the line (without its line end) is one JSON object with a member "time", as every
/// line of this program's is, a run's or a shorter one of another kind.
bool IsRunLogObject(std::string_view line);
