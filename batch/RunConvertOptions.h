#pragma once

#include "batch/BatchRun.h"
#include "convert/ConvertOptions.h"

/// The conversion options of a run or a preview of `request`: its database folder as the
/// import file names it, its naming and the reading choices in force, with the name decoder
/// they need.
ConvertOptions RunConvertOptions(const BatchRequest& request, const ReadingChoices& reading);
