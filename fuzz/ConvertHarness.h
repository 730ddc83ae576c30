#pragma once

#include "ImportLineCheck.h"

#include <string>
#include <string_view>

/// Converts `reportBytes` as one report with the engine and checks what it appended.
/// `workDir` is an existing folder the harness may write its files into.
/// Returns an empty string when the engine's output is well formed, else what is wrong.
std::string ConvertAndCheck(std::string_view reportBytes, const std::string& workDir);

/// The run parameters the harness gives the engine (a "%" and a blank in the folder catch any
/// user text that reaches a format).
ImportCheckParams HarnessParams();
