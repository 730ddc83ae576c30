/*
 * Drives Windows dialogs from a test without a user. A thread hook catches each dialog as it
 * initializes, records its texts through the child enumeration and posts the clicks that answer
 * it. Work that finishes through posted messages is awaited by pumping the thread's queue until a
 * condition holds. File dialogs, messages, batch runs and decisions are replaced by callbacks that
 * log what they were given and, where an answer is needed, take it from the test's queues or
 * function.
 */
#include "tests/ui/win32/Win32TestSupport.h"

#include "platform/PathSeparator.h"

#include <thread>
#include <utility>

namespace
{
CModalAnswerer* g_pAnswerer = nullptr; // the hook procedure has no other way to its object

// Called by EnumChildWindows with the record under construction in lParam. Returning TRUE keeps
// the enumeration going.
BOOL CALLBACK RecordChild(HWND child, LPARAM lParam)
{
    auto* opened = reinterpret_cast<SOpenedDialog*>(lParam);
    opened->texts[GetDlgCtrlID(child)] = TextOf(child);
    char name[16] = {};
    GetClassNameA(child, name, sizeof name);
    // The class is checked first because the low style bits mean something else in other classes.
    if (lstrcmpiA(name, "Edit") == 0 && (GetWindowLongPtrA(child, GWL_STYLE) & ES_MULTILINE) != 0)
    {
        // An empty multiline edit still counts one line, so it is recorded as one empty string.
        std::vector<std::string>& lines = opened->lines[GetDlgCtrlID(child)];
        const auto count = SendMessageA(child, EM_GETLINECOUNT, 0, 0);
        for (LRESULT line = 0; line < count; ++line)
        {
            // EM_LINELENGTH expects a character position, not a line number, so the line's first
            // character is looked up first.
            const auto start = SendMessageA(child, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
            // The two extra bytes leave room for the size WORD even when the line is empty. A line
            // of 5 characters gets a buffer of 7, and the text is cut back to the 5 copied, as
            // EM_GETLINE adds no terminator.
            std::string text(
                static_cast<std::size_t>(SendMessageA(child, EM_LINELENGTH, static_cast<WPARAM>(start), 0)) + 2, '\0');
            // EM_GETLINE takes the buffer's size in its first WORD.
            *reinterpret_cast<WORD*>(text.data()) = static_cast<WORD>(text.size());
            const auto copied =
                SendMessageA(child, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text.data()));
            text.resize(static_cast<std::size_t>(copied));
            lines.push_back(std::move(text));
        }
    }
    return TRUE;
}
} // namespace

// The condition is tested before anything else, so one that already holds returns true without
// handling a message. The limit is checked between passes only; a slow handler can overrun it.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // A short pause lets other threads work and keeps the wait from using a whole processor.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::string TextOf(HWND window)
{
    const int length = GetWindowTextLengthA(window);
    // One byte more than the length, for the terminator that GetWindowTextA writes but does not
    // count. A window without text gives an empty string.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), length + 1)));
    return text;
}

// The hook covers only the thread that constructs the object, so the dialogs must open there. The
// single global pointer allows one answerer at a time.
CModalAnswerer::CModalAnswerer(HWND except, std::vector<int> commands)
    : m_hExcept(except), m_commands(std::move(commands))
{
    g_pAnswerer = this;
    m_hHook = SetWindowsHookExA(WH_CALLWNDPROCRET, Hook, nullptr, GetCurrentThreadId());
}

CModalAnswerer::~CModalAnswerer()
{
    // The hook goes first, so no later dialog reaches the object being destroyed.
    UnhookWindowsHookEx(m_hHook);
    g_pAnswerer = nullptr;
}

// This kind of hook runs after the window procedure has handled the message, so the recorded texts
// include what WM_INITDIALOG filled in.
LRESULT CALLBACK CModalAnswerer::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && g_pAnswerer != nullptr && call->message == WM_INITDIALOG &&
        call->hwnd != g_pAnswerer->m_hExcept)
    {
        SOpenedDialog opened;
        opened.caption = TextOf(call->hwnd);
        EnumChildWindows(call->hwnd, RecordChild, reinterpret_cast<LPARAM>(&opened));
        g_pAnswerer->m_opened.push_back(std::move(opened));
        // Posted rather than sent: the clicks wait in the queue until the dialog's own modal loop
        // runs, after its initialization is over.
        for (const int command : g_pAnswerer->m_commands)
            PostMessageA(call->hwnd, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The callbacks capture this object and look at its queues when they are called, so a test may add
// answers after the services are handed over.
DialogServices SFakeServices::Services(std::chrono::milliseconds progressDelay)
{
    DialogServices services;
    services.picker.chooseReports = [this](HWND, const std::string& folder) {
        reportFolders.push_back(folder);
        // The front answer is copied before it is popped. An empty queue acts as a user who
        // cancels.
        PickerAnswer answer =
            reportAnswers.empty() ? Unchosen(PickerAnswer::Outcome::Cancelled) : reportAnswers.front();
        if (!reportAnswers.empty())
            reportAnswers.pop_front();
        return answer;
    };
    services.picker.chooseDatabaseFile = [this](HWND, const std::string& folder) {
        databaseFolders.push_back(folder);
        PickerAnswer answer =
            databaseAnswers.empty() ? Unchosen(PickerAnswer::Outcome::Cancelled) : databaseAnswers.front();
        if (!databaseAnswers.empty())
            databaseAnswers.pop_front();
        return answer;
    };
    services.picker.chooseCsvFile = [this](HWND, const std::string& suggested) {
        csvSuggestions.push_back(suggested);
        // With no answer queued, the callback returns an empty name.
        std::string answer = csvAnswers.empty() ? std::string() : csvAnswers.front();
        if (!csvAnswers.empty())
            csvAnswers.pop_front();
        return answer;
    };
    services.presenter = [this](HWND, const DialogMessage& message) { shown.push_back(message); };
    services.csvFormat = {}; // not the locale the tests happen to run in
    services.runBatch = [this](const BatchRequest& request, const BatchProgress& progress) {
        // Looked up at each call, so the test can set or replace the run later.
        if (runBatch)
            return runBatch(request, progress);
        return BatchResult{};
    };
    services.decide = [this](HWND, const RunFindings& findings) {
        asked.push_back(findings);
        const RunDecision decision = decisions.empty() ? RunDecision::Cancel : decisions.front();
        if (!decisions.empty())
            decisions.pop_front();
        return decision;
    };
    services.progressDelay = progressDelay;
    return services;
}

// One name gives the joined path and the name as title, with the list left empty. Two names, such
// as a.rtf and b.rtf, give the bare folder as path and both names in the list.
PickerAnswer ChosenReports(const std::string& folder, const std::vector<std::string>& names)
{
    PickerAnswer answer;
    answer.outcome = PickerAnswer::Outcome::Chosen;
    if (names.size() == 1)
    {
        answer.selection.pathName = JoinedPath(folder, names.front());
        answer.selection.fileTitle = names.front();
    }
    else
    {
        answer.selection.pathName = folder;
        answer.selection.names = names;
    }
    return answer;
}

// Only the file member carries the choice; the selection used for reports stays at its default.
PickerAnswer ChosenFile(const std::string& path)
{
    PickerAnswer answer;
    answer.outcome = PickerAnswer::Outcome::Chosen;
    answer.file = path;
    return answer;
}

// Serves both a cancelled dialog, with error 0 by default, and a failed one, whose error code the
// test passes in.
PickerAnswer Unchosen(PickerAnswer::Outcome outcome, unsigned long error)
{
    PickerAnswer answer;
    answer.outcome = outcome;
    answer.error = error;
    return answer;
}
