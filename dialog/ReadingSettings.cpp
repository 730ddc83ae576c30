/*
 * Carries the three reading choices between the stored state and the window's check boxes.
 * ReadingSettingsOf turns the stored integers into checks and adds the station file's note;
 * ApplyReadingSettings takes back the checks alone.
 */
#include "dialog/ReadingSettings.h"

#include "batch/StationFile.h"

namespace
{
// Compares truth values, not numbers: a stored 2 with the box checked stays 2, unchecked it
// becomes 0, and a stored 0 that is checked becomes 1.
void Apply(bool checked, int& stored)
{
    if (checked != (stored != 0))
        stored = checked ? 1 : 0;
}
} // namespace

ReadingSettings ReadingSettingsOf(const CConverterState& state)
{
    ReadingSettings settings;
    settings.bFillByName = state.m_bFillByName != 0;
    settings.bDecimalComma = state.m_bDecimalComma != 0;
    settings.bDecodeNames = state.m_bDecodeNames != 0;
    StationFile station;
    // With no folder entered nothing is read, and the note comes from a default StationFile.
    if (!state.m_strEditPath.empty())
        station = ReadStationFile(state.m_strEditPath);
    settings.stationNote = StationNoteText(station.present, station.content.choices);
    return settings;
}

void ApplyReadingSettings(const ReadingSettings& settings, CConverterState& state)
{
    Apply(settings.bFillByName, state.m_bFillByName);
    Apply(settings.bDecimalComma, state.m_bDecimalComma);
    Apply(settings.bDecodeNames, state.m_bDecodeNames);
}

std::string StationNoteText(bool present, const ReadingOverrides& overrides)
{
    std::string none = "The report folder has no station file (" + std::string(kStationFileName) +
                       "): these choices hold for its reports.";
    if (!present)
        return none;
    if (overrides.Empty())
        return "The report folder's station file " + std::string(kStationFileName) +
               " decides none of these choices; a run names what it could not take from it.";
    std::string decides;
    const auto add = [&decides](const std::string& words) { decides += (decides.empty() ? "" : ", ") + words; };
    // Each test asks whether the station file names the choice, not what it chose. By-name filling
    // with the decimal comma set to false gives "fill by-name, decimal comma off".
    if (overrides.fill)
        add(*overrides.fill == FillChoice::ByName ? "fill by-name" : "fill by-position");
    if (overrides.decimalComma)
        add(*overrides.decimalComma ? "decimal comma" : "decimal comma off");
    if (overrides.decodeNames)
        add(*overrides.decodeNames ? "names decoded" : "names as printed");
    return "For the reports of this folder its station file " + std::string(kStationFileName) + " decides: " + decides +
           "; these choices hold for the rest.";
}
