// The report list's context menu on Windows, built from the shared table.
#include "ui/win32/ReportListMenu.h"

#include <string>

// Returns null when the system cannot create the menu.
HMENU CreateReportListMenu(std::size_t count, std::size_t selected)
{
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr)
        return nullptr;
    for (const ReportListMenuItem& item : kReportListMenu)
    {
        std::string text(item.text);
        // The tab makes the menu show the shortcut in a column of its own.
        if (!item.shortcut.empty())
            text += '\t' + std::string(item.shortcut);
        const UINT state =
            IsReportListCommandEnabled(item.command, count, selected) ? UINT(MF_ENABLED) : UINT(MF_GRAYED);
        AppendMenuA(menu, UINT(MF_STRING) | state, static_cast<UINT_PTR>(item.command), text.c_str());
    }
    return menu;
}

std::optional<ReportListCommand> ChooseReportListCommand(HWND owner, POINT screen, std::size_t count,
                                                         std::size_t selected, bool byKeyboard)
{
    HMENU menu = CreateReportListMenu(count, selected);
    if (menu == nullptr)
        return std::nullopt;
    // The menu's loop takes the thread's keys: each Down moves one entry on, greyed ones
    // included, so it stops on the first entry that can be used.
    if (byKeyboard)
        for (std::size_t i = 0; i <= FirstEnabledReportListEntry(count, selected); ++i)
            PostMessageW(owner, WM_KEYDOWN, VK_DOWN, 0);
    const BOOL chosen =
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x, screen.y, 0, owner, nullptr);
    DestroyMenu(menu);
    for (const ReportListMenuItem& item : kReportListMenu)
    {
        if (chosen == static_cast<BOOL>(item.command))
            return item.command;
    }
    return std::nullopt;
}
