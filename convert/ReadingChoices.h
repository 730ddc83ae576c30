#pragma once

#include "convert/ColumnFilling.h"

/// How the rows and names of the reports are read: the choices a run is made with. The
/// defaults are the established reading, which stored databases rely on.
struct ReadingChoices
{
    FillChoice fill = FillChoice::ByPosition;
    /// A comma between digits of a number without a point is read as the point.
    bool bDecimalComma = false;
    /// RTF escapes in the part, dimension and feature names become their characters.
    bool bDecodeNames = false;

    bool operator==(const ReadingChoices&) const = default;
};
