#pragma once

#include "batch/BatchRun.h"
#include "batch/ImportLocation.h"
#include "runlog/RunLogKeeping.h"

/// Before a run changes anything: when the log's last complete line is a placing line that no
/// run's line followed (a run ended between the two), writes that run's line as it ended,
/// which the import file's digest tells: its new file in place (outcome "converted", so that
/// its reports count as converted before) or not (outcome "failed", no records). Only the
/// names its kept files verifiably took are named. `note` learns of the run so settled. A log
/// that is no log of ours is left alone.
void SettleRunLog(const ImportLocation& location, RunHistoryNote& note);

/// Appends the placing line of a run whose new file is about to take the import file's name
/// (see WritePlacingLineOf); a log that cannot be written, or is no log of ours, changes
/// nothing of the run.
void AnnouncePlacement(const ImportLocation& location, const BatchRequest& request, const BatchResult& result,
                       const RunLogKeeping& planned);
