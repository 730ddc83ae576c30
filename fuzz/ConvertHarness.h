#pragma once

#include "fuzz/ImportLineCheck.h"

#include <string>
#include <string_view>

/// Converts `reportBytes` as one report with the engine, from memory, and checks what it
/// wrote: the lines must be well formed, the outcome must count the DIM2 records written, and
/// the same bytes read in small, odd-sized chunks must give the very same output.
/// Returns an empty string when all holds, else what is wrong. `output` receives the import
/// text of the first conversion.
std::string ConvertAndCheck(std::string_view reportBytes, std::string& output);

/// The run parameters the harness gives the engine (a "%" and a blank in the folder catch any
/// user text that reaches a format).
ConvertOptions HarnessOptions();
