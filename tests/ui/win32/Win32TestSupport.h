#pragma once

// Helpers for the tests of the Windows dialogs, which run under wine on a virtual display:
// waiting for posted messages by condition, answering the modal dialogs a command opens, and
// file dialogs and message boxes replaced by queued answers.

#include "ui/win32/DialogServices.h"

#include <windows.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

/// Handles this thread's messages until the condition holds or the time is up; the result
/// is the condition's.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10));

/// The text of a window.
std::string TextOf(HWND window);

/// What a modal dialog showed when it opened: its caption and the text of each control by
/// identifier (the last control of an identifier wins).
struct SOpenedDialog
{
    std::string caption;
    std::map<int, std::string> texts;
    /// The lines of each multiline edit as it shows them, wrapped lines apart.
    std::map<int, std::vector<std::string>> lines;
};

/// While it lives, every dialog that opens on this thread (other than `except`) is recorded
/// and then answered: each identifier of `commands` is posted to it as a click, in order; by
/// default command 2, which closes it.
class CModalAnswerer
{
public:
    explicit CModalAnswerer(HWND except = nullptr, std::vector<int> commands = {IDCANCEL});
    ~CModalAnswerer();
    CModalAnswerer(const CModalAnswerer&) = delete;
    CModalAnswerer& operator=(const CModalAnswerer&) = delete;

    const std::vector<SOpenedDialog>& Opened() const { return m_opened; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);

    HHOOK m_hHook = nullptr;
    HWND m_hExcept = nullptr;
    std::vector<int> m_commands;
    std::vector<SOpenedDialog> m_opened;
};

/// Services whose file dialogs answer from queues, whose messages are recorded, and whose
/// batch run is a stand-in given by the test.
struct SFakeServices
{
    std::deque<PickerAnswer> reportAnswers;
    std::deque<PickerAnswer> databaseAnswers;
    std::vector<std::string> reportFolders;   ///< the initial folder of each "Browse"
    std::vector<std::string> databaseFolders; ///< the folder of each "DB Path"
    std::deque<std::string> csvAnswers;       ///< the answers of "Save as CSV..."
    std::vector<std::string> csvSuggestions;  ///< the name each "Save as CSV..." offered
    std::vector<DialogMessage> shown;         ///< every message shown, in order
    BatchRunner runBatch;                     ///< the run; a completed empty run by default
    std::deque<RunDecision> decisions;        ///< the findings window's answers; Cancel once empty
    std::vector<RunFindings> asked;           ///< the findings of each window

    /// Services that reach this object, which must outlive them.
    DialogServices Services(std::chrono::milliseconds progressDelay = std::chrono::milliseconds(1000));
};

/// Several files chosen in one folder, as the file dialog answers.
PickerAnswer ChosenReports(const std::string& folder, const std::vector<std::string>& names);
/// One file chosen by "DB Path".
PickerAnswer ChosenFile(const std::string& path);
/// An answer without a choice.
PickerAnswer Unchosen(PickerAnswer::Outcome outcome, unsigned long error = 0);
