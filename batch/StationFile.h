#pragma once

// The station file: a small INI file in the report folder whose [Reading] section names how
// the reports of that measuring station are read, so that they convert alike whoever converts
// them. It is outside input: read up to a bound, every line it holds that the program does not
// understand named as a doubt, never a reason to stop.
//
//   [Reading]
//   Fill = by-name            ; or by-position
//   DecimalComma = yes        ; yes/no, true/false, on/off, 1/0
//   DecodeNames = no

#include "batch/BatchRun.h"
#include "batch/BatchWarning.h"
#include "batch/ReadingInForce.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The station file's name within the report folder.
inline constexpr const char* kStationFileName = "RTF2Qastor11.ini";
/// Its section of reading choices.
inline constexpr std::string_view kStationSection = "Reading";
/// The largest station file read: a few lines are all it needs, so a larger one is something
/// else, and is not read at all.
inline constexpr std::size_t kStationFileMaxBytes = 64 * 1024;

/// A line of the station file that was not taken, and why.
struct StationDoubt
{
    std::int64_t line = 0; ///< from 1; 0 for the file as a whole
    std::string text;      ///< the line as it stands, shortened
    std::string reason;    ///< "is no reading choice", ...
};

/// What a station file's bytes say: the choices it names, and the lines it holds that were not
/// taken.
struct StationFileContent
{
    ReadingOverrides choices;
    std::vector<StationDoubt> doubts;
};

/// Reads the bytes of a station file (UTF-8, an optional byte order mark, LF or CR LF line
/// ends). Section and key names are compared without regard to ASCII case; a later line of the
/// same key wins; lines beginning with ";" or "#" are comments.
StationFileContent ParseStationFile(std::string_view bytes);

/// The station file of a report folder, as a run takes it.
struct StationFile
{
    bool present = false; ///< something stands at its name
    std::string path;     ///< the folder followed by kStationFileName
    StationFileContent content;
};

/// Looks for the station file in `reportFolder` (ending in a separator) and reads it: nothing
/// there gives an absent file; one that is no regular file, larger than kStationFileMaxBytes
/// or that cannot be read gives no choices and a doubt that says why.
StationFile ReadStationFile(const std::string& reportFolder);

/// The warning that names the station file's doubts; none when it has none.
std::optional<BatchWarning> StationFileWarning(const StationFile& file);

/// The reading choices a run of `request` into `reportFolder` is made with: its own, those of
/// the folder's station file over them, and those its command line names over both. What the
/// station file held that was not taken goes to `warning`.
ReadingInForce ReadingOfFolder(const BatchRequest& request, const std::string& reportFolder,
                               std::optional<BatchWarning>& warning);
