#pragma once

#include <string_view>

// The markers that the report lines are recognised and taken apart by, byte for byte.

/// Opens the part number in the part header line.
inline constexpr std::string_view kPartNumberKeyword = "PART NUMBER=";
/// Opens the part name; it, or the date, makes a line the part header line.
inline constexpr std::string_view kPartNameKeyword = "PART NAME  :";
/// Opens the date in the part header line.
inline constexpr std::string_view kDateKeyword = "DATE=";
/// Opens the time in the part header line.
inline constexpr std::string_view kTimeKeyword = "TIME=";
/// Begins a dimension line: the dimension name, then the words that hold the feature name.
inline constexpr std::string_view kDimensionKeyword = "DIM ";
/// Begins the statistics count line; the number follows it.
inline constexpr std::string_view kStatsCountKeyword = "STATS COUNT :";
/// Begins the column header of a dimension block; its axis rows follow.
inline constexpr std::string_view kAxisHeaderKeyword = "AX ";
