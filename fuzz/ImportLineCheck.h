#pragma once

#include "convert/ConvertOptions.h"

#include <cstdint>
#include <string>
#include <string_view>

/// What the check found.
struct ImportCheckResult
{
    std::string problem;              ///< empty when the text is well formed
    std::int64_t dim2Records = 0;     ///< DIM2 records seen
    std::int64_t infiniteRecords = 0; ///< those with a number field of "inf" or "-inf"
    std::int64_t headerBlocks = 0;
};

/// Checks what the engine appended for one report: every line ends in CR LF and is one of the
/// engine's line kinds, in an order the engine can write them. Bytes that a report carries
/// into a name, label or rest (0x03, a lone CR, "%") are data and accepted where data stands;
/// a DIM2 record is therefore read from the right: its four number fields, then the label.
/// `options` are the ones the engine wrote the text with: without a database folder no
/// DIRECTORY line may appear.
ImportCheckResult CheckImportText(std::string_view text, const ConvertOptions& options);
