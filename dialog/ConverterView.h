#pragma once

// What the main dialog's commands ask of a front end: its controls, copied to and from the
// state, and the windows it opens over the dialog (the file dialogs, the preview, the history,
// the About box). Besides, the run's view (IRunView), through which it also shows messages.

#include "dialog/PickerAnswer.h"
#include "dialog/RunView.h"

#include <cstddef>
#include <string>
#include <vector>

class CPreviewModel;
struct ReadingSettings;

/// The main dialog as its commands (CConverterCommands) see it. Every call comes on the
/// dialog's thread.
class IConverterView : public IRunView
{
public:
    /// The exchange from the controls: the two edit fields' texts, as they stand, into the state.
    virtual void TakeFolders() = 0;
    /// The exchange towards the controls: both folders of the state into the edit fields.
    virtual void ShowFolders() = 0;
    /// The state's database folder into its edit field; the report folder's is left as typed.
    virtual void ShowDatabaseFolder() = 0;
    /// The state's report list in the list control, and its status text above it.
    virtual void ShowReportList() = 0;
    /// The entry at this position of the list becomes the selected and current one.
    virtual void SelectReport(std::size_t position) = 0;
    /// The list's selected entries, as positions in the state's list, in order.
    virtual std::vector<std::size_t> SelectedReports() const = 0;
    /// The radio buttons as the state's naming choice says.
    virtual void ShowNaming() = 0;

    /// "Browse"'s file dialog, modal, opening in initialFolder.
    virtual PickerAnswer ChooseReports(const std::string& initialFolder) = 0;
    /// "DB Path"'s file dialog, modal, opening in databaseFolder.
    virtual PickerAnswer ChooseDatabaseFile(const std::string& databaseFolder) = 0;
    /// The wait cursor over the dialog while the commands work on its thread, or the cursor
    /// as it was before.
    virtual void ShowWaitCursor(bool waiting) = 0;
    /// The preview's window over the dialog, until the user closes it.
    virtual void ShowPreview(const CPreviewModel& preview) = 0;
    /// The report folder's run history, modal.
    virtual void ShowHistory(const std::string& reportFolder) = 0;
    /// The About box, modal.
    virtual void ShowAbout() = 0;
    /// "Reading..."'s window, modal, showing `settings`; true for OK, with the user's checks in
    /// `settings`. A view without the window changes nothing.
    virtual bool ChooseReading(ReadingSettings& /*settings*/) { return false; }
    /// Ends the dialog with the result of "Complete" (2).
    virtual void EndDialog() = 0;

protected:
    ~IConverterView() = default;
};
