#pragma once

// The answer of an Explorer-kind open-file dialog with multiple selection, read from its
// file-name buffer.

#include "dialog/FileSelection.h"

#include <cstddef>
#include <optional>
#include <string_view>

/// The selection in the buffer: "folder NUL name NUL ... name NUL NUL" for several files,
/// "full path NUL" for one, where fileOffset is where the (first) file name begins. Nothing
/// when the buffer holds no complete answer: a list that runs to the buffer's end without its
/// closing NUL was cut, and taking what is there would lose files without a word.
std::optional<ReportSelection> SelectionFromBuffer(std::string_view buffer, std::size_t fileOffset);
