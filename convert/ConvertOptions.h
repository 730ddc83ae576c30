#pragma once

#include "convert/NameDecoder.h"
#include "convert/NamingChoice.h"
#include "convert/ReadingChoices.h"

#include <string>
#include <utility>

/// The run parameters of a conversion: the same for every report of a run, and given to the
/// converter when it is made.
struct ConvertOptions
{
    ConvertOptions() = default;
    ConvertOptions(std::string folder, NamingChoice namingChoice, ReadingChoices readingChoices = {})
        : databaseFolder(std::move(folder)), naming(namingChoice), reading(readingChoices)
    {}

    std::string databaseFolder; ///< named by the DIRECTORY line; empty leaves the line out
    NamingChoice naming = NamingChoice::FeatureName;
    ReadingChoices reading;
    /// Decodes the names when reading.bDecodeNames; without one they stay as they are.
    const INameDecoder* nameDecoder = nullptr;

    /// Whether the rows are read otherwise than by the established reading: by name or with
    /// decimal commas.
    bool ReadsAsChosen() const noexcept { return reading.fill == FillChoice::ByName || reading.bDecimalComma; }
};
