#pragma once

#include "dialog/ReportHandover.h"

#include <windows.h>

#include <string>
#include <vector>

/// The hand-over between starts of the Windows dialog program: the first start owns a named
/// mutex of the user's session and keeps a message-only window of a class named alike; a later
/// start finds that window and sends it its hand-over as WM_COPYDATA. Both names come from the
/// program's file name, so a copy under another name is a program of its own, as its settings
/// are.
class CInstanceChannel final : public IInstanceChannel
{
public:
    /// Hand-overs this start takes go to the inbox, from the message loop.
    CInstanceChannel(std::wstring name, CReportInbox& inbox);
    ~CInstanceChannel() override;
    CInstanceChannel(const CInstanceChannel&) = delete;
    CInstanceChannel& operator=(const CInstanceChannel&) = delete;

    /// The name for this program, from the executable's file name.
    static std::wstring NameForThisProgram();

    bool TryClaim() override;
    bool HandOver(const std::string& bytes) override;
    void Pause() override;
    /// Takes no hand-overs any longer and lets the mutex go, so the next start is a first one.
    void Close();
    /// The window later starts send their hand-overs to; nullptr unless this start claimed.
    HWND Window() const { return m_hWnd; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCopyData(const COPYDATASTRUCT& data);
    std::wstring ClassName() const;

    std::wstring m_strName;
    CReportInbox& m_inbox;
    HANDLE m_hMutex = nullptr;
    bool m_bOwner = false;
    HWND m_hWnd = nullptr;
    std::vector<std::vector<std::string>> m_arrived; ///< taken, for the inbox at the next message
};
