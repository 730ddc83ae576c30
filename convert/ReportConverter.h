#pragma once

#include "ConvertOutcome.h"

#include <string>

/// The conversion engine: reads one report and appends its import records.
/// (Skeleton: the engine work fills in the fields and operations.)
class CReportConverter
{
public:
    /// Converts the report at reportPath and appends its records to the import file.
    ConvertOutcome ConvertReport(const std::string& reportPath, const std::string& importPath);

    // Run parameters, set by the batch run and kept through a whole run.
    std::string m_strDatabasePath;
    int m_nVarName = 0;
};
