#pragma once

// The "Reading..." window's behaviour, with no toolkit: the three reading choices of the
// settings as check boxes, and a note on what the report folder's station file decides
// instead, since a station file stands over the settings for that folder's reports.

#include "dialog/ConverterState.h"

#include <string>

/// What the window shows and gives back.
struct ReadingSettings
{
    bool bFillByName = false;
    bool bDecimalComma = false;
    bool bDecodeNames = false;
    std::string stationNote; ///< shown under the check boxes; not given back
};

/// The window's contents for the state: its choices, and the note on the station file of its
/// report folder (read now, so it tells what a run would find).
ReadingSettings ReadingSettingsOf(const CConverterState& state);

/// OK: the checks into the state. A value the user did not change stays as it was stored (a
/// stored 5 is written back as 5).
void ApplyReadingSettings(const ReadingSettings& settings, CConverterState& state);

/// The note for a report folder whose station file names `overrides` (`present`: there is
/// one at all).
std::string StationNoteText(bool present, const ReadingOverrides& overrides);
