#pragma once

// Which reading choices a run is made with, and where each came from: the user's settings (or
// the defaults), overridden by the station file of the report folder, overridden in turn by
// what the command line names. So the reports of one measuring station convert alike whoever
// converts them, while a command line can still ask for something else once.

#include "convert/ReadingChoices.h"

#include <optional>
#include <string>

/// Where a reading choice in force came from.
enum class ChoiceSource
{
    Default,     ///< nothing chose it: the established reading
    Settings,    ///< the user's settings of the dialog program
    StationFile, ///< the station file in the report folder
    CommandLine, ///< the command line
};

/// Reading choices that a layer sets, each only where it names it.
struct ReadingOverrides
{
    std::optional<FillChoice> fill;
    std::optional<bool> decimalComma;
    std::optional<bool> decodeNames;

    bool Empty() const { return !fill && !decimalComma && !decodeNames; }
    bool operator==(const ReadingOverrides&) const = default;
};

/// The reading choices a run is made with, each with where it came from.
struct ReadingInForce
{
    ReadingChoices choices;
    ChoiceSource fill = ChoiceSource::Default;
    ChoiceSource decimalComma = ChoiceSource::Default;
    ChoiceSource decodeNames = ChoiceSource::Default;
    std::string stationFile; ///< the station file that was read; empty when there was none

    /// Whether anything else than the established reading by default is in force: a choice
    /// other than its default, or any choice that a station file or command line made.
    bool IsWorthTelling() const;
};

/// The choices of `base` (from `baseSource`: Default or Settings), with those the station file
/// names over them and those the command line names over both.
ReadingInForce ResolveReading(const ReadingChoices& base, ChoiceSource baseSource, const ReadingOverrides& station,
                              const ReadingOverrides& commandLine);

/// "fill by-name (station file), decimal comma off (settings), names as printed (default)":
/// every choice with its value and where it came from.
std::string ReadingInForceText(const ReadingInForce& reading);
