// Dialogs 100 and 102 as the system builds them from the templates made in memory: every
// control of the shared tables with its identifier, class, caption, place and styles, and
// the dialog font.
#include "ui/win32/DialogTemplateBytes.h"

#include "tests/ui/win32/Win32TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
INT_PTR CALLBACK PlainProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

const char* ClassOf(ControlKind kind)
{
    switch (kind)
    {
    case ControlKind::Edit:
        return "Edit";
    case ControlKind::ListBox:
        return "ListBox";
    case ControlKind::Icon:
    case ControlKind::StaticText:
        return "Static";
    default:
        return "Button";
    }
}

void ExpectDialogMatchesTable(const DialogTemplate& table, const DialogFrame& frame)
{
    // Shown windows wait for a window manager that the virtual display does not have.
    const std::vector<WORD> bytes =
        BuildDialogTemplate(table, DialogFrame{frame.extraStyle & ~DWORD(WS_VISIBLE), frame.exStyle});
    HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()),
                                             nullptr, PlainProc, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog), std::string(table.caption));
    RECT client{};
    GetClientRect(dialog, &client);
    RECT size{0, 0, table.cx, table.cy};
    MapDialogRect(dialog, &size);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE));
    for (const DWORD bit : {DWORD(WS_CAPTION), DWORD(WS_SYSMENU), DWORD(DS_MODALFRAME)})
        EXPECT_TRUE(style & bit) << std::hex << bit;
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)) & frame.exStyle, frame.exStyle);

    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
    // "MS Shell Dlg" at 8 points, which the system maps to its dialog font ("MS Shell Dlg 2"
    // where the shell font is asked for).
    EXPECT_EQ(std::string(font.lfFaceName).substr(0, 12), "MS Shell Dlg") << font.lfFaceName;
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(font.lfHeight, -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72));
    ReleaseDC(nullptr, screen);

    HWND child = GetWindow(dialog, GW_CHILD);
    for (const ControlTemplate& control : table.controls)
    {
        SCOPED_TRACE(std::string(control.name));
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(GetDlgCtrlID(child) & 0xFFFF, control.id & 0xFFFF); // -1 may come back as 16 bits
        char className[32] = {};
        GetClassNameA(child, className, sizeof className);
        EXPECT_STRCASEEQ(className, ClassOf(control.kind));
        if (control.kind != ControlKind::Icon)
        {
            EXPECT_EQ(TextOf(child), std::string(control.caption));
        }
        // The system converts the place and the size each on its own, as MapDialogRect does.
        RECT expected{control.x, control.y, control.cx, control.cy};
        MapDialogRect(dialog, &expected);
        expected.right += expected.left;
        expected.bottom += expected.top;
        RECT actual{};
        GetWindowRect(child, &actual);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&actual), 2);
        if (control.kind != ControlKind::Icon) // an icon control sizes itself to its icon
        {
            EXPECT_EQ(actual.left, expected.left);
            EXPECT_EQ(actual.top, expected.top);
            EXPECT_EQ(actual.right, expected.right);
            EXPECT_EQ(actual.bottom, expected.bottom);
        }
        const auto controlStyle = static_cast<DWORD>(GetWindowLongPtrA(child, GWL_STYLE));
        EXPECT_EQ((controlStyle & WS_TABSTOP) != 0, control.tabStop);
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr);
    DestroyWindow(dialog);
}
} // namespace

TEST(DialogTemplateTest, MainDialogIsTheTable)
{
    ExpectDialogMatchesTable(kMainDialog, DialogFrame{WS_VISIBLE, WS_EX_APPWINDOW});
}

TEST(DialogTemplateTest, AboutBoxIsTheTable)
{
    ExpectDialogMatchesTable(kAboutBox, DialogFrame{});
}

// The styles of each kind of control that the tables leave to the platform.
TEST(DialogTemplateTest, ControlStylesOfEachKind)
{
    struct Case
    {
        const char* name;
        ControlKind kind;
        bool afterStatic;
        DWORD present;
        DWORD absent;
    };
    const Case cases[] = {
        {"default button", ControlKind::DefaultPushButton, false, BS_DEFPUSHBUTTON, WS_GROUP},
        {"button after a static text", ControlKind::DefaultPushButton, true, BS_DEFPUSHBUTTON | WS_GROUP, 0},
        {"list box", ControlKind::ListBox, false, WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, LBS_SORT},
        {"edit", ControlKind::Edit, false, WS_BORDER | ES_AUTOHSCROLL, ES_READONLY},
        {"radio button", ControlKind::AutoRadioButton, false, BS_AUTORADIOBUTTON, WS_GROUP},
        {"static text", ControlKind::StaticText, false, SS_NOPREFIX | WS_GROUP, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ControlTemplate control{1, c.kind, "", "x", 0, 0, 1, 1, false};
        const DWORD style = ControlStyle(control, c.afterStatic);
        EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE), DWORD(WS_CHILD | WS_VISIBLE));
        EXPECT_EQ(style & c.present, c.present);
        EXPECT_EQ(style & c.absent, 0u);
    }
}
