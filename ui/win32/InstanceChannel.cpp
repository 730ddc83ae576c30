// The mutex says which start is the first: the one whose wait on it succeeds (or finds it
// abandoned by a start that died). A later start that cannot take it looks for the first
// start's message-only window and sends it the hand-over with SendMessageTimeout; the window
// answers TRUE once it has the bytes, and hands the reports to the inbox from a message it
// posts itself, so a message box the dialog shows about them never keeps the sender waiting.
// The sender lets the first start take the foreground, which Windows gives only to a
// program the user just started.
#include "ui/win32/InstanceChannel.h"

#include "platform/Utf16Text.h"
#include "settings/SettingsStore.h"

#include <string_view>
#include <utility>

namespace
{
/// The COPYDATASTRUCT's dwData of a hand-over: "R2Q1".
constexpr ULONG_PTR kHandoverData = 0x52325131;
constexpr UINT kMsgDeliver = WM_APP + 1;
constexpr UINT kAnswerMilliseconds = 5000;
constexpr DWORD kPauseMilliseconds = 50;
} // namespace

CInstanceChannel::CInstanceChannel(std::wstring name, CReportInbox& inbox) : m_strName(std::move(name)), m_inbox(inbox)
{}

CInstanceChannel::~CInstanceChannel()
{
    Close();
    if (m_hMutex != nullptr)
        CloseHandle(m_hMutex);
}

std::wstring CInstanceChannel::NameForThisProgram()
{
    return L"RTF2Qastor11." + Utf16Of(Utf8OfAnsi(RunningApplicationName()));
}

std::wstring CInstanceChannel::ClassName() const
{
    return m_strName + L".Handover";
}

bool CInstanceChannel::TryClaim()
{
    if (m_hMutex == nullptr)
        m_hMutex = CreateMutexW(nullptr, FALSE, (L"Local\\" + m_strName).c_str());
    if (m_hMutex == nullptr)
        return true; // no mutex to share: this start stands alone, unreachable
    const DWORD waited = WaitForSingleObject(m_hMutex, 0);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED)
        return false;
    m_bOwner = true;

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::wstring className = ClassName();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = className.c_str();
    RegisterClassExW(&windowClass); // fails harmlessly when already registered
    // A window that cannot be made leaves this start the first one, only unreachable.
    m_hWnd = CreateWindowExW(0, className.c_str(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
    return true;
}

bool CInstanceChannel::HandOver(const std::string& bytes)
{
    HWND first = FindWindowExW(HWND_MESSAGE, nullptr, ClassName().c_str(), nullptr);
    if (first == nullptr)
        return false;
    DWORD process = 0;
    if (GetWindowThreadProcessId(first, &process) != 0)
        AllowSetForegroundWindow(process);
    COPYDATASTRUCT data{};
    data.dwData = kHandoverData;
    data.cbData = static_cast<DWORD>(bytes.size());
    data.lpData = const_cast<char*>(bytes.data());
    DWORD_PTR answer = FALSE;
    if (SendMessageTimeoutW(first, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                            kAnswerMilliseconds, &answer) == 0)
        return false;
    return answer == TRUE;
}

void CInstanceChannel::Pause()
{
    Sleep(kPauseMilliseconds);
}

void CInstanceChannel::Close()
{
    if (m_hWnd != nullptr)
    {
        DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
    if (m_bOwner)
    {
        ReleaseMutex(m_hMutex);
        m_bOwner = false;
    }
}

LRESULT CALLBACK CInstanceChannel::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
    {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* channel = reinterpret_cast<CInstanceChannel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (channel != nullptr)
    {
        if (message == WM_COPYDATA && lParam != 0)
            return channel->OnCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        if (message == kMsgDeliver)
        {
            std::vector<std::vector<std::string>> arrived = std::move(channel->m_arrived);
            channel->m_arrived.clear();
            for (std::vector<std::string>& reports : arrived)
                channel->m_inbox.Receive(std::move(reports));
            return 0;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CInstanceChannel::OnCopyData(const COPYDATASTRUCT& data)
{
    if (data.dwData != kHandoverData || !m_inbox.Accepts() || (data.cbData > 0 && data.lpData == nullptr))
        return FALSE;
    HandoverRead read = ReadHandover(std::string_view(static_cast<const char*>(data.lpData), data.cbData));
    if (read.status != HandoverRead::Status::Complete)
        return FALSE;
    m_arrived.push_back(std::move(read.reports));
    PostMessageW(m_hWnd, kMsgDeliver, 0, 0);
    return TRUE;
}
