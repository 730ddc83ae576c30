#pragma once

// Start-up and shut-down of the dialog program around the settings store: the three values
// are read into the dialog's state before it runs and written back however it ended. A value
// that could not be read (of another type, too long, out of range) is shown as its default
// and left in the store as it is, unless the user changed that setting; a store that could
// not be written is told once, at the end.

#include "dialog/ConverterState.h"
#include "dialog/DialogMessage.h"
#include "settings/SettingsStore.h"

#include <array>
#include <functional>
#include <optional>

/// One use of the dialog between its start and its end, as the settings store sees it.
class CSettingsSession
{
public:
    explicit CSettingsSession(CSettingsStore& store) : m_store(store) {}

    /// Reads "DatabasePath", "EditPath" and "UseDimensionName" (defaults: empty, empty,
    /// kDefaultUseDimensionName) and the reading choices "FillByName", "DecimalComma" and
    /// "DecodeNames" (default 0 each) into the state. A store refused as a whole (see
    /// CSettingsStore::Refusal) is not read, the defaults stand, and the result is what to tell
    /// the user; it will not be written either.
    std::optional<DialogMessage> Load(CConverterState& state);

    /// Writes the values back from the state, all at once: each value that was read or absent,
    /// and each one the user changed from what the dialog showed at its start; a value that
    /// could not be read and was not changed is left alone. The result is what to tell the
    /// user when that failed: "The settings could not be saved: <reason>".
    std::optional<DialogMessage> Save(const CConverterState& state);

private:
    /// A 32-bit value of the settings, its member in the state and what its read found.
    struct IntValue
    {
        const char* entry;
        int CConverterState::*member;
        StoredState CSettingsSession::*state;
    };
    static const std::array<IntValue, 3> kChoiceValues;

    CSettingsStore& m_store;
    bool m_bRefused = false;
    CConverterState m_shown; ///< the values as the dialog showed them at its start
    StoredState m_databasePath = StoredState::Absent;
    StoredState m_editPath = StoredState::Absent;
    StoredState m_useDimensionName = StoredState::Absent;
    StoredState m_fillByName = StoredState::Absent;
    StoredState m_decimalComma = StoredState::Absent;
    StoredState m_decodeNames = StoredState::Absent;
};

/// Reads the three values into the state, as CSettingsSession::Load (for callers that keep no
/// session: a value that could not be read gives its default).
void LoadSettings(CSettingsStore& store, CConverterState& state);

/// The whole program: Load, then runDialog with the state (the modal dialog, which returns
/// when it is closed), then Save. What Load and Save have to say goes to tell (with no dialog
/// on the screen: before it opens and after it closed).
void RunWithSettings(CSettingsStore& store, CConverterState& state,
                     const std::function<void(const DialogMessage&)>& tell,
                     const std::function<void(CConverterState&)>& runDialog);
/// The same for a caller with nothing to tell the user by.
void RunWithSettings(CSettingsStore& store, CConverterState& state,
                     const std::function<void(CConverterState&)>& runDialog);

/// What the user is told when the settings could not be saved.
DialogMessage MessageOfUnsavedSettings(const StoreFailure& failure);
/// What the user is told when the settings store is refused at start.
DialogMessage MessageOfRefusedSettings(const StoreFailure& failure);
