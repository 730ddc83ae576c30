#pragma once

/// Which name of a dimension block serves as the variable name in the statistics database.
/// The file header block says which with its VARNAME digit.
enum class NamingChoice
{
    Dimension,   ///< the dimension name; VARNAME:0
    FeatureName, ///< the feature name; VARNAME:1
};
