// Dialog templates stand at 0, 0 with no centring style; each dialog is centred right after
// its initialisation, before it becomes visible.
#include "ui/win32/Placement.h"

namespace
{
// Keeps a span of `size` between low and high on one axis: centre 950, size 200, range 0 to 1000
// starts at 850, would end at 1050, and so moves to 800.
LONG Place(LONG centre, LONG size, LONG low, LONG high)
{
    LONG start = centre - size / 2;
    if (start < low)
        start = low;
    else if (start + size > high)
        start = high - size;
    return start;
}
} // namespace

POINT CentredPosition(const RECT& window, const RECT* owner, const RECT& workArea)
{
    const RECT& around = owner != nullptr ? *owner : workArea;
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;
    return {Place((around.left + around.right) / 2, width, workArea.left, workArea.right),
            Place((around.top + around.bottom) / 2, height, workArea.top, workArea.bottom)};
}

void CentreWindow(HWND window, HWND owner)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    RECT ownerRect{};
    // A hidden or minimised owner has no useful place on the screen, so it counts as no owner;
    // ownerRect is filled only when the last test is reached.
    const bool hasOwner =
        owner != nullptr && IsWindowVisible(owner) && !IsIconic(owner) && GetWindowRect(owner, &ownerRect);
    MONITORINFO monitor{};
    // GetMonitorInfoA fails unless cbSize is set first.
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(hasOwner ? owner : window, MONITOR_DEFAULTTONEAREST), &monitor);
    const POINT position = CentredPosition(rect, hasOwner ? &ownerRect : nullptr, monitor.rcWork);
    // SWP_NOSIZE makes the two zero sizes ignored.
    SetWindowPos(window, nullptr, position.x, position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
