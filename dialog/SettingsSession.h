#pragma once

// Start-up and shut-down of the dialog program around the settings store: the three values
// are read into the dialog's state before it runs and written back however it ended.

#include "dialog/ConverterState.h"

#include <functional>

class CSettingsStore;

/// Reads "DatabasePath", "EditPath" and "UseDimensionName" (defaults: empty, empty,
/// kDefaultUseDimensionName) into the state.
void LoadSettings(CSettingsStore& store, CConverterState& state);

/// Writes the three values back from the state. A store that cannot be written loses them
/// without a word, as the program has nothing else to do at that point; the result says
/// whether every write succeeded.
bool SaveSettings(CSettingsStore& store, const CConverterState& state);

/// The whole program: LoadSettings, then runDialog with the state (the modal dialog, which
/// returns when it is closed), then SaveSettings.
void RunWithSettings(CSettingsStore& store, CConverterState& state,
                     const std::function<void(CConverterState&)>& runDialog);
