#pragma once

#include <array>
#include <cstddef>
#include <string_view>

/// The names of the members of a run log line, written and read under these names only: a log
/// outlives the program that wrote it, so none of them ever changes.
namespace RunLogKey
{
// The run.
inline constexpr std::string_view kTime = "time";
inline constexpr std::string_view kUser = "user";
inline constexpr std::string_view kHost = "host";
inline constexpr std::string_view kProgram = "program";
inline constexpr std::string_view kVersion = "version";
inline constexpr std::string_view kDatabaseFolder = "databaseFolder";
inline constexpr std::string_view kNaming = "naming";
inline constexpr std::string_view kReading = "reading";
inline constexpr std::string_view kOutcome = "outcome";
inline constexpr std::string_view kImportFile = "importFile";
inline constexpr std::string_view kReports = "reports";
// The import file, and each report.
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kPath = "path";
inline constexpr std::string_view kSize = "size";
inline constexpr std::string_view kModified = "modified";
inline constexpr std::string_view kDigest = "xxh3";
inline constexpr std::string_view kRecords = "records";
inline constexpr std::string_view kWarnings = "warnings";
inline constexpr std::string_view kProblems = "problems";
// The kept import files: the names they took and lost, and the file a run put back.
inline constexpr std::string_view kKept = "kept";
inline constexpr std::string_view kFrom = "from";
inline constexpr std::string_view kTo = "to";
inline constexpr std::string_view kRemoved = "removed";
inline constexpr std::string_view kRestored = "restored";
// The line a run writes before its new import file takes the name: "placing" stands where a
// run's line has "importFile", "converted" where it has "reports", so that a reader of runs
// passes the line over.
inline constexpr std::string_view kPlacing = "placing";
inline constexpr std::string_view kConverted = "converted";
} // namespace RunLogKey

/// The outcome of a run that put its import file in place, the one whose reports count as
/// converted.
inline constexpr std::string_view kRunLogOutcomeConverted = "converted";
/// The outcome of a run that a problem of its own stopped, leaving the import file as it was.
inline constexpr std::string_view kRunLogOutcomeFailed = "failed";
/// The outcome of a run that ended without a new import file and without a problem of its own
/// (stopped, or no report converted).
inline constexpr std::string_view kRunLogOutcomeNothingChanged = "nothing changed";

/// The outcome of a run that put a kept import file back in place (--restore).
inline constexpr std::string_view kRunLogOutcomeRestored = "restored";

/// The text that stands before a member's value as the writer writes it, `{"time":` or
/// `,"user":`: the character `before` (`{` or `,`) and the quoted `key` with its colon, joined
/// at compile time so that the writer puts it as one piece.
template <const std::string_view& key, char before>
inline constexpr auto kRunLogMemberChars = [] {
    std::array<char, key.size() + 4> text{};
    text[0] = before;
    text[1] = '"';
    for (std::size_t i = 0; i < key.size(); ++i)
        text[i + 2] = key[i];
    text[key.size() + 2] = '"';
    text[key.size() + 3] = ':';
    return text;
}();

template <const std::string_view& key, char before>
inline constexpr std::string_view kRunLogMember(kRunLogMemberChars<key, before>.data(),
                                                kRunLogMemberChars<key, before>.size());
