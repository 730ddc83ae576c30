// The main dialog on Windows. The window comes from template 102, built in memory from the
// shared table; what each command does, step by step, is CConverterCommands', so this file
// routes the window's messages there and is the commands' view: it copies between the
// controls and the state, opens the file dialogs and the windows over the dialog, and shows
// what it is told.
//
// Every way of closing the dialog (Complete, Escape, the close box, Alt+F4, the system
// menu's Close) arrives as command 2 and so at Complete. A Process run goes on the
// CBatchWorker's thread; its progress, its question and its end come back as posted messages
// (the question opens the findings window over the dialog), so the dialog
// paints, moves and answers Cancel while it runs. During a run command 2 cancels the run, and
// the dialog stays. What a run shows, and when, is the CRunController's; this file only shows it.
#include "ui/win32/ConverterDlg.h"

#include "dialog/ControlTexts.h"
#include "dialog/ReportListStatus.h"
#include "dialog/StringTable.h"
#include "dialog/SystemCommand.h"
#include "platform/Utf16Text.h"
#include "ui/win32/AboutBox.h"
#include "ui/win32/AccessibleName.h"
#include "ui/win32/DialogTemplateBytes.h"
#include "ui/win32/Placement.h"
#include "ui/win32/PreviewWindow.h"
#include "ui/win32/ReportListMenu.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <utility>

namespace
{
constexpr UINT kMsgRunProgress = WM_APP + 1; ///< wParam: reports done, lParam: reports in all
constexpr UINT kMsgRunFinished = WM_APP + 2;
constexpr UINT kMsgOpenInbox = WM_APP + 3;
constexpr UINT kMsgRunAsked = WM_APP + 4;
constexpr UINT_PTR kTimerProgress = 1;
constexpr UINT_PTR kListSubclass = 1;
constexpr int kIconResource = 128;

std::string WindowText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return Utf8Of(text);
}

RECT DialogRect(HWND dialog, int x, int y, int cx, int cy)
{
    RECT rect{x, y, x + cx, y + cy};
    MapDialogRect(dialog, &rect);
    return rect;
}

// The full paths of a drop, in the order dropped.
std::vector<std::string> DroppedPaths(HDROP drop)
{
    std::vector<std::string> paths;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i)
    {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, path.data(), length + 1));
        if (!path.empty())
            paths.push_back(Utf8Of(path));
    }
    return paths;
}

// The list box takes several entries at once (Shift and Ctrl with a click or the arrow keys),
// so that Remove can take them together.
DWORD ExtraStyle(const ControlTemplate& control)
{
    return control.kind == ControlKind::ListBox ? DWORD(LBS_EXTENDEDSEL) : 0;
}
} // namespace

CConverterDlg::CConverterDlg(CConverterState& state, DialogServices services)
    : m_state(state), m_services(std::move(services)),
      m_commands(m_state, *this, m_services.runBatch, m_services.progressDelay)
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    m_hIcon = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(kIconResource), IMAGE_ICON,
                                            GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_SHARED));
    m_hSmallIcon =
        static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(kIconResource), IMAGE_ICON,
                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
}

CConverterDlg::~CConverterDlg()
{
    if (m_pInbox != nullptr)
        m_pInbox->ClearReceiver();
    if (m_hWnd != nullptr)
        DestroyWindow(m_hWnd);
}

INT_PTR CConverterDlg::DoModal()
{
    m_bModal = true;
    const std::vector<WORD> bytes =
        BuildDialogTemplate(kMainDialog, DialogFrame{WS_VISIBLE, WS_EX_APPWINDOW}, ExtraStyle);
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
                                   DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CConverterDlg::Create()
{
    m_bModal = false;
    const std::vector<WORD> bytes = BuildDialogTemplate(kMainDialog, DialogFrame{0, WS_EX_APPWINDOW}, ExtraStyle);
    return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                      nullptr, DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CConverterDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        auto* dialog = reinterpret_cast<CConverterDlg*>(lParam);
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        dialog->m_hWnd = window;
        return dialog->OnDialogInit();
    }
    auto* dialog = reinterpret_cast<CConverterDlg*>(GetWindowLongPtrA(window, DWLP_USER));
    if (dialog == nullptr)
        return FALSE;
    if (message == WM_NCDESTROY)
    {
        if (dialog->m_pInbox != nullptr)
            dialog->m_pInbox->ClearReceiver();
        dialog->m_hWnd = nullptr;
        return FALSE;
    }
    return dialog->HandleMessage(message, wParam, lParam);
}

INT_PTR CConverterDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        switch (LOWORD(wParam))
        {
        case kIdOk:
            m_commands.OnProcess();
            return TRUE;
        case kIdCancel:
            m_commands.OnComplete();
            return TRUE;
        case kIdBrowse:
            m_commands.OnBrowse();
            return TRUE;
        case kIdDimension:
            m_commands.OnDimension();
            return TRUE;
        case kIdFeatureName:
            m_commands.OnFeatureName();
            return TRUE;
        case kIdDbPath:
            m_commands.OnDbPath();
            return TRUE;
        case kIdReading:
            m_commands.OnReading();
            return TRUE;
        default:
            return FALSE;
        }
    case WM_SYSCOMMAND:
        return OnSystemCommand(static_cast<UINT>(wParam), lParam) ? TRUE : FALSE;
    case WM_PAINT:
        if (!IsIconic(m_hWnd))
            return FALSE;
        OnPaintDialog();
        return TRUE;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<INT_PTR>(OnDragIcon());
    case WM_HELP:
        m_commands.OnHelp();
        return TRUE;
    case WM_TIMER:
        if (wParam != kTimerProgress)
            return FALSE;
        KillTimer(m_hWnd, kTimerProgress);
        m_commands.Run().OnDelayPassed();
        return TRUE;
    case kMsgRunProgress:
        m_commands.Run().OnProgress(static_cast<std::size_t>(wParam), static_cast<std::size_t>(lParam));
        return TRUE;
    case kMsgRunAsked:
        m_commands.Run().OnDecisionAsked();
        return TRUE;
    case kMsgRunFinished:
        ReleaseSessionEnd(); // the run has cleaned up; its message may wait for the user
        m_commands.OnRunFinished();
        return TRUE;
    case kMsgOpenInbox:
        OpenInbox();
        return TRUE;
    case WM_QUERYENDSESSION:
        SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, OnQueryEndSession() ? TRUE : FALSE);
        return TRUE;
    case WM_ENDSESSION:
        OnEndSession(wParam != FALSE);
        SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

void CConverterDlg::ExchangeData(bool fromControls)
{
    HWND editPath = GetDlgItem(m_hWnd, kIdEditPath);
    HWND databasePath = GetDlgItem(m_hWnd, kIdDatabasePath);
    if (fromControls)
    {
        m_state.m_strEditPath = WindowText(editPath);
        m_state.m_strDatabasePath = WindowText(databasePath);
    }
    else
    {
        SetWindowTextW(editPath, Widened(m_state.m_strEditPath).c_str());
        SetWindowTextW(databasePath, Widened(m_state.m_strDatabasePath).c_str());
    }
}

BOOL CConverterDlg::OnDialogInit()
{
    // Folders of any length: an edit holds 30000 characters unless told otherwise.
    SendDlgItemMessageA(m_hWnd, kIdEditPath, EM_SETLIMITTEXT, 0, 0);
    SendDlgItemMessageA(m_hWnd, kIdDatabasePath, EM_SETLIMITTEXT, 0, 0);
    CreateReportStatus();

    if (HMENU menu = GetSystemMenu(m_hWnd, FALSE); menu != nullptr)
    {
        const std::string about(LoadResourceString(kIdsAboutBox));
        if (!about.empty())
        {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            AppendMenuA(menu, MF_STRING, kSysCommandAbout, about.c_str());
        }
    }

    SendMessageA(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hSmallIcon));

    for (const ControlTexts& texts : kMainDialogTexts)
    {
        if (texts.placeholder.empty())
            continue;
        const std::wstring cue = Widened(texts.placeholder);
        SendDlgItemMessageW(m_hWnd, texts.id, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(cue.c_str()));
    }
    AddToolTips();
    CreateRunControls();

    HWND list = GetDlgItem(m_hWnd, kIdReportList);
    SetWindowSubclass(list, ListProc, kListSubclass, reinterpret_cast<DWORD_PTR>(this));
    DragAcceptFiles(list, TRUE);

    CentreWindow(m_hWnd, nullptr);
    m_commands.ShowInitialState();
    // Reports handed over before the dialog was up join it once it is shown.
    PostMessageW(m_hWnd, kMsgOpenInbox, 0, 0);
    return FALSE; // the focus is set
}

void CConverterDlg::OpenInbox()
{
    if (m_pInbox == nullptr)
        return;
    m_pInbox->SetReceiver([this](const std::vector<std::string>& reports) {
        // The start that handed them over has ended; the user looks for this dialog now.
        if (IsIconic(m_hWnd))
            ShowWindow(m_hWnd, SW_RESTORE);
        SetForegroundWindow(m_hWnd);
        m_commands.OnReportsHanded(reports);
    });
}

// Each control of the template gets its tooltip and accessible name. Child windows stand in
// template order, which also finds the group box among the controls numbered -1; the group
// box lets the mouse through, so its tooltip covers its rectangle on the dialog instead.
void CConverterDlg::AddToolTips()
{
    m_hToolTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    if (m_hToolTip != nullptr)
        SendMessageA(m_hToolTip, TTM_SETMAXTIPWIDTH, 0, 400);
    m_toolTexts.clear();
    m_toolTexts.reserve(kMainDialogControls.size());
    HWND child = GetWindow(m_hWnd, GW_CHILD);
    for (const ControlTemplate& control : kMainDialogControls)
    {
        if (child == nullptr)
            break;
        if (const ControlTexts* texts = FindControlTexts(control.name); texts != nullptr)
        {
            // Without the accessibility services the control keeps its default name; the
            // dialog works the same, so there is nothing to tell the user.
            SetAccessibleName(child, texts->accessibleName);
            m_toolTexts.emplace_back(texts->tooltip);
            TTTOOLINFOA tool{};
            tool.cbSize = sizeof tool;
            tool.hwnd = m_hWnd;
            tool.lpszText = m_toolTexts.back().data();
            if (control.kind == ControlKind::GroupBox)
            {
                tool.uFlags = TTF_SUBCLASS;
                tool.uId = static_cast<UINT_PTR>(m_toolTexts.size());
                GetWindowRect(child, &tool.rect);
                MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&tool.rect), 2);
            }
            else
            {
                tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
                tool.uId = reinterpret_cast<UINT_PTR>(child);
            }
            if (m_hToolTip != nullptr)
                SendMessageA(m_hToolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        }
        child = GetWindow(child, GW_HWNDNEXT);
    }
}

// The progress text and bar of a long run, hidden until a run has lasted its delay.
void CConverterDlg::CreateRunControls()
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    const HFONT font = reinterpret_cast<HFONT>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    const RECT text = DialogRect(m_hWnd, kProgressTextX, kProgressTextY, kProgressTextCx, kProgressTextCy);
    m_hProgressText =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFT | SS_NOPREFIX, text.left, text.top,
                        text.right - text.left, text.bottom - text.top, m_hWnd, nullptr, instance, nullptr);
    SendMessageA(m_hProgressText, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const RECT bar = DialogRect(m_hWnd, kProgressX, kProgressY, kProgressCx, kProgressCy);
    m_hProgress = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD, bar.left, bar.top, bar.right - bar.left,
                                  bar.bottom - bar.top, m_hWnd, nullptr, instance, nullptr);
    SetAccessibleName(m_hProgress, kProgressAccessibleName);
}

// The status text above the report list: its count, and the reports listed more than once.
void CConverterDlg::CreateReportStatus()
{
    const HFONT font = reinterpret_cast<HFONT>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    const RECT place = DialogRect(m_hWnd, kReportStatusX, kReportStatusY, kReportStatusCx, kReportStatusCy);
    m_hReportStatus =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_ENDELLIPSIS,
                        place.left, place.top, place.right - place.left, place.bottom - place.top, m_hWnd, nullptr,
                        GetModuleHandleW(nullptr), nullptr);
    SendMessageA(m_hReportStatus, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetAccessibleName(m_hReportStatus, kReportStatusAccessibleName);
}

bool CConverterDlg::OnSystemCommand(UINT id, LPARAM /*param*/)
{
    return m_commands.OnSystemCommand(id);
}

// Draws the icon in the middle of the minimised dialog's client area.
void CConverterDlg::OnPaintDialog()
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_hWnd, &paint);
    SendMessageA(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, m_hIcon);
    EndPaint(m_hWnd, &paint);
}

void CConverterDlg::OnReportListMenu(POINT screen)
{
    if (IsRunning())
        return;
    HWND list = GetDlgItem(m_hWnd, kIdReportList);
    const bool byKeyboard = screen.x == -1 && screen.y == -1;
    if (byKeyboard)
    {
        // From the keyboard: at the current entry, or at the list's top left without one.
        RECT entry{};
        const auto caret = static_cast<WPARAM>(SendMessageA(list, LB_GETCARETINDEX, 0, 0));
        if (SendMessageA(list, LB_GETITEMRECT, caret, reinterpret_cast<LPARAM>(&entry)) == LB_ERR)
            entry = RECT{};
        screen = POINT{entry.left + (entry.right - entry.left) / 2, entry.top + (entry.bottom - entry.top) / 2};
        ClientToScreen(list, &screen);
    }
    else
    {
        // A right click on an entry outside the selection selects that entry alone, so that
        // Remove takes what the user pointed at.
        POINT client = screen;
        ScreenToClient(list, &client);
        const LRESULT hit = SendMessageA(list, LB_ITEMFROMPOINT, 0,
                                         MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
        const auto item = static_cast<WPARAM>(LOWORD(hit));
        if (HIWORD(hit) == 0 && SendMessageA(list, LB_GETSEL, item, 0) <= 0)
        {
            SendMessageA(list, LB_SETSEL, FALSE, -1);
            SendMessageA(list, LB_SETSEL, TRUE, static_cast<LPARAM>(item));
            SendMessageA(list, LB_SETCARETINDEX, item, FALSE);
        }
    }
    // The list's tooltip would stay over the menu's first entries, or come up over it.
    if (m_hToolTip != nullptr)
    {
        SendMessageA(m_hToolTip, TTM_POP, 0, 0);
        SendMessageA(m_hToolTip, TTM_ACTIVATE, FALSE, 0);
    }
    const std::optional<ReportListCommand> command =
        ChooseReportListCommand(m_hWnd, screen, m_state.m_listReports.size(), SelectedReports().size(), byKeyboard);
    if (m_hToolTip != nullptr)
        SendMessageA(m_hToolTip, TTM_ACTIVATE, TRUE, 0);
    if (command)
        m_commands.OnReportListCommand(*command);
}

std::vector<std::size_t> CConverterDlg::SelectedReports() const
{
    HWND list = GetDlgItem(m_hWnd, kIdReportList);
    const LRESULT count = SendMessageA(list, LB_GETSELCOUNT, 0, 0);
    if (count <= 0)
        return {};
    std::vector<int> items(static_cast<std::size_t>(count));
    const LRESULT got =
        SendMessageA(list, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(items.data()));
    std::vector<std::size_t> positions;
    for (LRESULT i = 0; i < got; ++i)
        positions.push_back(static_cast<std::size_t>(items[static_cast<std::size_t>(i)]));
    std::sort(positions.begin(), positions.end());
    return positions;
}

bool CConverterDlg::OnQueryEndSession()
{
    if (!IsRunning())
        return true;
    if (!m_bBlockingSessionEnd)
    {
        // Without the reason (a system that does not keep one) the answer alone holds it up.
        const std::wstring reason = Widened(kEndingSessionReason);
        ShutdownBlockReasonCreate(m_hWnd, reason.c_str());
        m_bBlockingSessionEnd = true;
    }
    m_commands.Run().Cancel();
    return false;
}

void CConverterDlg::OnEndSession(bool ending)
{
    if (!ending)
        return; // the session goes on; a cancelled run ends as any other
    // Nothing of the process may run once this returns: the run stops and cleans up now. Its
    // message, which no one would read, is not shown.
    m_commands.Run().StopAndWait();
    ReleaseSessionEnd();
}

void CConverterDlg::ReleaseSessionEnd()
{
    if (!m_bBlockingSessionEnd)
        return;
    ShutdownBlockReasonDestroy(m_hWnd);
    m_bBlockingSessionEnd = false;
}

LRESULT CALLBACK CConverterDlg::ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data)
{
    if (message == WM_DROPFILES)
    {
        auto drop = reinterpret_cast<HDROP>(wParam);
        const std::vector<std::string> paths = DroppedPaths(drop);
        DragFinish(drop);
        const bool append = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
        reinterpret_cast<CConverterDlg*>(data)->m_commands.OnDropReports(paths, append ? ListChange::Append
                                                                                       : ListChange::Replace);
        return 0;
    }
    if (message == WM_CONTEXTMENU)
    {
        reinterpret_cast<CConverterDlg*>(data)->OnReportListMenu(
            POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    }
    if (message == WM_KEYDOWN && wParam == VK_DELETE && (GetKeyState(VK_SHIFT) & 0x8000) == 0 &&
        (GetKeyState(VK_CONTROL) & 0x8000) == 0)
    {
        reinterpret_cast<CConverterDlg*>(data)->m_commands.OnReportListCommand(ReportListCommand::Remove);
        return 0;
    }
    // Enter on the list previews the selected reports: the list asks the dialog manager for
    // the key, so that it does not become Process.
    if (message == WM_GETDLGCODE && lParam != 0)
    {
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        if (key->message == WM_KEYDOWN && key->wParam == VK_RETURN && SendMessageA(window, LB_GETSELCOUNT, 0, 0) > 0)
            return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTMESSAGE;
    }
    if (message == WM_KEYDOWN && wParam == VK_RETURN)
    {
        reinterpret_cast<CConverterDlg*>(data)->m_commands.OnPreview();
        return 0;
    }
    if (message == WM_LBUTTONDBLCLK)
    {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        reinterpret_cast<CConverterDlg*>(data)->m_commands.OnPreview();
        return result;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, ListProc, id);
    return DefSubclassProc(window, message, wParam, lParam);
}

void CConverterDlg::ShowReportList()
{
    HWND list = GetDlgItem(m_hWnd, kIdReportList);
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& path : m_state.m_listReports)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widened(path).c_str()));
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    SetWindowTextW(m_hReportStatus, Widened(ReportListStatus(m_state.m_listReports)).c_str());
}

void CConverterDlg::SelectReport(std::size_t position)
{
    HWND list = GetDlgItem(m_hWnd, kIdReportList);
    SendMessageA(list, LB_SETSEL, TRUE, static_cast<LPARAM>(position));
    SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(position), FALSE);
}

void CConverterDlg::ShowNaming()
{
    const bool dimension = m_state.Naming() == NamingChoice::Dimension;
    CheckDlgButton(m_hWnd, kIdDimension, dimension ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, kIdFeatureName, dimension ? BST_UNCHECKED : BST_CHECKED);
}

void CConverterDlg::ShowDatabaseFolder()
{
    SetDlgItemTextW(m_hWnd, kIdDatabasePath, Widened(m_state.m_strDatabasePath).c_str());
}

PickerAnswer CConverterDlg::ChooseReports(const std::string& initialFolder)
{
    return m_services.picker.chooseReports(m_hWnd, initialFolder);
}

PickerAnswer CConverterDlg::ChooseDatabaseFile(const std::string& databaseFolder)
{
    return m_services.picker.chooseDatabaseFile(m_hWnd, databaseFolder);
}

void CConverterDlg::ShowWaitCursor(bool waiting)
{
    if (waiting)
        m_hCursorBeforeWait = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    else
        SetCursor(m_hCursorBeforeWait);
}

void CConverterDlg::ShowPreview(const CPreviewModel& preview)
{
    ShowPreviewWindow(m_hWnd, preview, m_services);
}

void CConverterDlg::ShowHistory(const std::string& reportFolder)
{
    m_services.history(m_hWnd, reportFolder);
}

void CConverterDlg::ShowAbout()
{
    CAboutBox().DoModal(m_hWnd);
}

bool CConverterDlg::ChooseReading(ReadingSettings& settings)
{
    return m_services.chooseReading ? m_services.chooseReading(m_hWnd, settings) : false;
}

void CConverterDlg::ShowRunState(const RunStateLook& look)
{
    for (const int id : kIdleOnlyControls)
        EnableWindow(GetDlgItem(m_hWnd, id), IsEnabledIn(look, id) ? TRUE : FALSE);
    HWND complete = GetDlgItem(m_hWnd, kIdCancel);
    SetWindowTextA(complete, std::string(look.complete.caption).c_str());
    if (m_hToolTip != nullptr)
    {
        const std::string tip(look.complete.tooltip);
        TTTOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = m_hWnd;
        tool.uId = reinterpret_cast<UINT_PTR>(complete);
        tool.lpszText = const_cast<char*>(tip.c_str());
        SendMessageA(m_hToolTip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SetAccessibleName(complete, look.complete.accessibleName);
}

void CConverterDlg::ShowProgress(const ProgressLook& progress)
{
    SetWindowTextW(m_hProgressText, Widened(progress.text).c_str());
    SendMessageA(m_hProgress, PBM_SETRANGE32, 0, static_cast<LPARAM>(progress.maximum));
    SendMessageA(m_hProgress, PBM_SETPOS, static_cast<WPARAM>(progress.value), 0);
    ShowWindow(m_hProgressText, progress.visible ? SW_SHOWNA : SW_HIDE);
    ShowWindow(m_hProgress, progress.visible ? SW_SHOWNA : SW_HIDE);
}

void CConverterDlg::Present(const DialogMessage& message)
{
    m_services.presenter(m_hWnd, message);
}

RunDecision CConverterDlg::AskDecision(const RunFindings& findings)
{
    return m_services.decide(m_hWnd, findings);
}

void CConverterDlg::FocusControl(int id)
{
    SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(m_hWnd, id)), TRUE);
}

void CConverterDlg::StartDelayTimer(std::chrono::milliseconds delay)
{
    const auto milliseconds = delay.count();
    SetTimer(m_hWnd, kTimerProgress, static_cast<UINT>(milliseconds > 0 ? milliseconds : 0), nullptr);
}

RunHandOff CConverterDlg::HandOff()
{
    HWND window = m_hWnd;
    return {[window](std::size_t done, std::size_t total) {
                PostMessageA(window, kMsgRunProgress, static_cast<WPARAM>(done), static_cast<LPARAM>(total));
            },
            [window] { PostMessageA(window, kMsgRunFinished, 0, 0); },
            [window] { PostMessageA(window, kMsgRunAsked, 0, 0); }};
}

void CConverterDlg::EndDialog()
{
    m_nResult = kIdCancel;
    if (m_bModal)
        ::EndDialog(m_hWnd, m_nResult);
    else
        DestroyWindow(m_hWnd);
}
