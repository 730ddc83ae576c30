#pragma once

// What the main dialog shows of a Process run in each of its states: which controls may be
// used, what "Complete" reads, and the progress text and bar. Both front ends show exactly
// this, so the two dialogs look the same during a run. Process can be used only while no run
// goes on and the list holds a report: a run of nothing would change nothing a user wants.

#include "dialog/DialogTemplates.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

/// Where a Process run stands. Cancelling lasts from Cancel until the run has wound down.
enum class RunState
{
    Idle,
    Running,
    Cancelling,
};

/// The controls a run disables: everything but "Complete", which turns into "Cancel".
inline constexpr std::array<int, 9> kIdleOnlyControls{
    kIdOk, kIdReportList, kIdBrowse, kIdEditPath, kIdDimension, kIdFeatureName, kIdDatabasePath, kIdDbPath, kIdReading};

/// What a button says: on its face, in its tooltip, and to a screen reader.
struct ButtonTexts
{
    std::string_view caption;
    std::string_view tooltip;
    std::string_view accessibleName;

    bool operator==(const ButtonTexts&) const = default;
};

/// The dialog in one state of a run.
struct RunStateLook
{
    RunState state = RunState::Idle;
    bool idleControlsEnabled = true; ///< the controls of kIdleOnlyControls but Process
    bool processEnabled = true;      ///< Process: idle with at least one report listed
    ButtonTexts complete;            ///< "Complete" when idle, "Cancel" during a run
};

/// Why the program holds up a logout or shutdown that comes during a run, for as long as the
/// run takes to stop and remove its unfinished import file.
inline constexpr std::string_view kEndingSessionReason =
    "Cancelling the conversion run and removing its unfinished import file";

/// Whether Process may start a run: none goes on and the list holds at least one report.
constexpr bool CanProcess(RunState state, std::size_t reportsListed)
{
    return state == RunState::Idle && reportsListed > 0;
}

/// Whether the control with this identifier (one of kIdleOnlyControls) is enabled in the look.
constexpr bool IsEnabledIn(const RunStateLook& look, int id)
{
    return id == kIdOk ? look.processEnabled : look.idleControlsEnabled;
}

/// The control that has the focus when the dialog opens: Process with reports listed, else
/// the report list, where Enter (which presses the disabled default button) does nothing.
constexpr int InitialFocus(std::size_t reportsListed)
{
    return reportsListed > 0 ? kIdOk : kIdReportList;
}

/// The progress text and bar. The bar's range is 0 to maximum, clamped to what an int holds.
struct ProgressLook
{
    bool visible = false;
    std::string text;
    int value = 0;
    int maximum = 0;

    bool operator==(const ProgressLook&) const = default;
};

/// The look of the dialog in this state, with this many reports listed.
RunStateLook LookOfRunState(RunState state, std::size_t reportsListed);

/// The progress in this state, done of total reports: hidden when idle and, while running,
/// until the progress delay has passed (delayPassed); "3 of 120 reports" then. Once Cancel was
/// pressed it shows at once and says "Cancelling..." until the run has stopped.
ProgressLook LookOfProgress(RunState state, bool delayPassed, std::size_t done, std::size_t total);
