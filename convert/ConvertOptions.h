#pragma once

#include "convert/NamingChoice.h"

#include <string>

/// The run parameters of a conversion: the same for every report of a run, and given to the
/// converter when it is made.
struct ConvertOptions
{
    std::string databaseFolder; ///< named by the DIRECTORY line; empty leaves the line out
    NamingChoice naming = NamingChoice::FeatureName;
};
