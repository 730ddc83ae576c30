#pragma once

#include "convert/ReportFields.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

/// The number after "STATS COUNT :" anywhere in the line, or 0 when there is none.
std::int32_t ParseStatsCount(std::string_view line);

/// Takes the dimension name and the feature name of a "DIM " line into `fields`. `readable`:
/// how many bytes from line.data() may be read (the converter's line buffer has room behind
/// the line); a short line is then looked at where it lies instead of in a copy.
void ParseDimension(std::string_view line, ReportFields& fields, std::size_t readable = 0);
