#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// Which name serves as the variable name in the statistics database.
enum class NamingChoice
{
    Dimension,   ///< VARNAME:0
    FeatureName, ///< VARNAME:1
};

/// Everything one batch run needs, as plain values.
struct BatchRequest
{
    std::vector<std::string> reportPaths; ///< converted in this order
    std::string reportFolder;             ///< where QASTOR11.TMP is written
    std::string databaseFolder;           ///< named by the DIRECTORY line; empty leaves it out
    NamingChoice naming = NamingChoice::FeatureName;
};

/// What happened to one report of the run.
struct ReportResult
{
    std::string reportPath;
    bool converted = false;       ///< read to its end with every record written
    std::int64_t dim2Records = 0; ///< 0 for a report that held no measurement data
    std::string problem;          ///< plain-words text, empty when nothing went wrong

    /// True for a report that converted without a fault but gave no DIM2 record.
    bool HeldNoMeasurementData() const { return converted && dim2Records == 0; }
};

/// What a whole run did.
struct BatchResult
{
    std::string importPath;             ///< empty when the run had no report folder to write to
    std::vector<ReportResult> reports;  ///< one entry per report reached, in order
    std::vector<std::string> problems;  ///< every problem text, in the order they occurred
    bool stopped = false;               ///< an import file fault stopped the run and the file was removed
                                        ///< (a further problem says when it could not be)

    /// True when every report converted and nothing else went wrong.
    bool Succeeded() const { return problems.empty(); }
};

/// Called after each report with the number of reports done and the total.
using BatchProgress = std::function<void(std::size_t done, std::size_t total)>;

/// The import file's name within the report folder.
inline constexpr const char* kImportFileName = "QASTOR11.TMP";

/// The import file path: the folder trimmed on the right, the separator appended unless it
/// is already the last byte, then "QASTOR11.TMP".
std::string MakeImportPath(const std::string& reportFolder);

/// True when the folder holds nothing but whitespace bytes, so there is no place to write to.
bool IsBlankFolder(const std::string& reportFolder);

/// Converts every report of the request into one fresh import file.
BatchResult ProcessReports(const BatchRequest& request, const BatchProgress& progress = {});
