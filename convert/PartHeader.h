#pragma once

#include "convert/ReportFields.h"

#include <string_view>

/// Takes the part name or number, the date and the time from the part header line into
/// `fields`, each cut between its marker and the marker that closes it; a field whose marker
/// the line lacks keeps its value.
void ParsePartHeader(std::string_view line, ReportFields& fields);
