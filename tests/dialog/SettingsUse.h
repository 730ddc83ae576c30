#pragma once

// One use of the dialog as the settings see it, for the tests of the real store of this
// build: the values read at the start, what the user changed, and what the user was told.

#include "dialog/SettingsSession.h"

#include "settings/SettingsStore.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

/// An application name of its own, so that the tests never see each other's values.
inline std::string FreshApplicationName(const std::string& prefix)
{
    std::random_device random;
    return prefix + std::to_string(random());
}

struct SDialogUse
{
    CConverterState shown;           ///< the state as the dialog showed it at its start
    std::vector<DialogMessage> told; ///< each message, in order
};

/// Starts and ends a dialog on the application's settings; `change` does what the user did.
inline SDialogUse UseDialog(const std::string& applicationName,
                            const std::function<void(CConverterState&)>& change = {})
{
    CSettingsStore store(kSettingsKey, applicationName);
    CConverterState state;
    SDialogUse use;
    RunWithSettings(
        store, state, [&](const DialogMessage& message) { use.told.push_back(message); },
        [&](CConverterState& shown) {
            use.shown = shown;
            if (change)
                change(shown);
        });
    return use;
}
