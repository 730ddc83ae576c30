#pragma once

/// What the report scanner is waiting for; every report starts in SeekHeader.
enum class ScanState
{
    SeekHeader = 0,     ///< the part header line
    SeekDimension = 1,  ///< a "DIM " line, or a "STATS COUNT :" line
    SeekAxisHeader = 2, ///< the "AX " column header of the current block
    ReadAxisRows = 3,   ///< axis rows, until an empty line
};
