#pragma once

#include "convert/ReportFields.h"

#include <cstdint>
#include <string_view>

/// The number after "STATS COUNT :" anywhere in the line, or 0 when there is none.
std::int32_t ParseStatsCount(std::string_view line);

/// Takes the dimension name and the feature name of a "DIM " line into `fields`.
void ParseDimension(std::string_view line, ReportFields& fields);
