#pragma once

#include <string>
#include <vector>

/// Sorts file names the way a user reads a folder: ASCII letters without regard to case, and
/// names equal but for case by their bytes, so the order is the same on every system.
void SortByName(std::vector<std::string>& names);
