#pragma once

#include <cstdint>
#include <string>

// Locale-free writers that give exactly what C's printf gives in the "C" locale.

/// Appends `value` as "%12.6lf" writes it.
void AppendFixed12_6(std::string& out, double value);

/// Appends `value` as "%d" writes it.
void AppendInt(std::string& out, std::int64_t value);

/// Appends `value` as "%2d" writes it: right-aligned in at least two characters, blanks in front.
void AppendInt2(std::string& out, std::int32_t value);
