#pragma once

#include "batch/BatchRun.h"
#include "batch/ImportLocation.h"

/// Looks at the import file that waits at the location's import name for the database to read
/// it: its size and time, and with `describe` its records, reports, time and user, from the line
/// of the folder's run log that placed these very bytes (found by their digest, so a file that
/// another program wrote or changed is not taken for a run's).
WaitingImport LookAtWaitingImport(const ImportLocation& location, bool describe);
