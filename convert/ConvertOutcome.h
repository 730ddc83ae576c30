#pragma once

#include "convert/ForeignFile.h"

#include <cstdint>
#include <system_error>

/// What one ConvertReport call did, for the caller to report.
struct ConvertOutcome
{
    enum class Status
    {
        Converted,         ///< the report was read to its end and its records written
        ReportOpenFailed,  ///< the report could not be opened; the import file was not touched
        ReportReadFailed,  ///< reading stopped before the report's end; records written so far stay
        ImportOpenFailed,  ///< the import file could not be opened for appending; nothing written
        ImportWriteFailed, ///< a write to (or the close of) the import file failed
        NotAReport,        ///< the first line shows a file of another kind; nothing was written
    };

    Status status = Status::Converted;
    std::error_code error;        ///< the system's reason for a failure; empty when none is known
    std::int64_t dim2Records = 0; ///< DIM2 records written for this report
    /// Texts of this report's records whose field-separator or CR bytes were written as blanks.
    std::int32_t mendedTexts = 0;
    ForeignFile foreign = ForeignFile::None; ///< what kind of file a NotAReport is
};
