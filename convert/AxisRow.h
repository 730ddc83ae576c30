#pragma once

#include "convert/ConvertOptions.h"
#include "convert/ImportWriter.h"
#include "convert/ReportFields.h"

#include <string_view>

/// Writes one cleaned axis row of the current dimension block: the "Other line Axis" note for
/// a row whose numbers cannot be read, the file header block while `fields` has it pending
/// (and then no longer), and the row's DIM2 record. Gives false for an empty row, which ends
/// the block and writes nothing, else true.
/// The number reader reads on behind the row up to the next NUL byte: the bytes there must all
/// be whitespace, as they are behind a std::string, a literal or a cleaned line piece.
bool WriteAxisRow(std::string_view row, ReportFields& fields, const ConvertOptions& options, CImportWriter& out);
