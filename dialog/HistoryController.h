#pragma once

// The history window's behaviour, written once for both front ends: the table of the folder's
// runs, which run's replaced file "Put back" would put back, the question before, the put-back
// on a thread of its own (as a run is, so the window stays responsive), and after it the table
// read anew with the put-back's own run at its top, and its message.

#include "dialog/BatchWorker.h"
#include "dialog/DialogMessage.h"
#include "dialog/DialogQuestion.h"
#include "dialog/HistoryTable.h"
#include "dialog/RestoreRunner.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

/// The history window as its controller sees it. Every call but the hand-off's comes on the
/// window's thread.
class IHistoryView
{
public:
    /// Both tables from the controller's table afresh, with this run selected (none without runs).
    virtual void ShowTable(std::optional<std::size_t> selected) = 0;
    /// "Put back..." usable or not; `busy` while a put-back goes on, when "Close" is not usable
    /// either.
    virtual void ShowPutBack(bool enabled, bool busy) = 0;
    /// Asks the question modally over the window; true for its confirming button.
    virtual bool Ask(const DialogQuestion& question) = 0;
    /// Shows the message modally over the window.
    virtual void Present(const DialogMessage& message) = 0;
    /// Called on the worker's thread once the put-back has ended: queues a call of
    /// CHistoryController::OnPutBackEnded on the window's thread, dropped once it is gone.
    virtual std::function<void()> PutBackHandOff() = 0;

protected:
    ~IHistoryView() = default;
};

class CHistoryController
{
public:
    /// The view must outlive the controller. The history is that of the report folder as typed.
    CHistoryController(IHistoryView& view, std::string reportFolder, RestoreRunner restore = DefaultRestoreRunner());
    /// A put-back still going is waited for.
    ~CHistoryController() = default;
    CHistoryController(const CHistoryController&) = delete;
    CHistoryController& operator=(const CHistoryController&) = delete;

    const CHistoryTable& Table() const { return m_table; }
    /// The run log's path, as the window shows it above the tables.
    const std::string& LogPath() const { return m_strLogPath; }

    /// The window is made: the tables, the first run selected, and "Put back..." for it.
    void Open();
    /// The user selected this run (none: no run is selected).
    void OnRunSelected(std::optional<std::size_t> run);
    /// Whether "Put back..." may put back what this run replaced: the folder still holds it,
    /// and no put-back goes on.
    bool CanPutBack(std::optional<std::size_t> run) const;
    /// "Put back...": asks, then puts back the file the selected run replaced on the worker's
    /// thread. False when nothing was started (nothing to put back, or the user declined).
    bool OnPutBack();
    /// The hand-off's end of the put-back, on the window's thread: the table read anew, the
    /// put-back's run selected, the message presented.
    void OnPutBackEnded();
    /// True while a put-back goes on: the window does not close then.
    bool IsBusy() const { return m_worker.IsRunning(); }

private:
    IHistoryView& m_view;
    std::string m_strFolder;
    RestoreRunner m_restore;
    CHistoryTable m_table;
    std::string m_strLogPath;
    std::optional<std::size_t> m_selected;
    CBatchWorker m_worker; ///< last, so it is gone (its put-back waited for) before the rest
};
