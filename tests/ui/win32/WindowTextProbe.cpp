// window_text_probe <caption> [<control id> [items]]: waits up to 10 seconds for a top-level window
// with exactly this caption; prints the text of the control with that identifier as it is
// (a message box's text is its control 65535), or without one the text of each control as
// "<id>|<text>", one line each, in the windows' order; with "items" after the identifier, the
// items of that list box, one a line, in UTF-8. Exit status 1 when no such window (or control)
// appeared in time. The keyboard test reads the dialogs with it, as a user reads
// them on the screen.
#include <windows.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace
{
// The control's current text. GetWindowText would give the text that a window of another
// process had when it was made, not what an edit holds now; the control itself tells.
std::string TextOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return "<no answer>";
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                             reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000, &copied))
        return "<no answer>";
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

// The list box's items, each read as UTF-16 (the system carries the text across the process
// boundary) and printed as UTF-8.
void PrintItems(HWND list)
{
    DWORD_PTR count = 0;
    if (!SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &count))
        return;
    for (WPARAM i = 0; i < count; ++i)
    {
        DWORD_PTR length = 0;
        if (!SendMessageTimeoutW(list, LB_GETTEXTLEN, i, 0, SMTO_ABORTIFHUNG, 5000, &length))
            return;
        std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
        DWORD_PTR copied = 0;
        if (!SendMessageTimeoutW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()), SMTO_ABORTIFHUNG, 5000,
                                 &copied))
            return;
        item.resize(static_cast<std::size_t>(copied));
        std::string utf8(item.size() * 3 + 1, '\0');
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, item.data(), static_cast<int>(item.size()), utf8.data(),
                                              static_cast<int>(utf8.size()), nullptr, nullptr);
        utf8.resize(static_cast<std::size_t>(bytes > 0 ? bytes : 0));
        std::printf("%s\n", utf8.c_str());
    }
}

BOOL CALLBACK PrintChild(HWND child, LPARAM)
{
    std::printf("%d|%s\n", GetDlgCtrlID(child) & 0xFFFF, TextOf(child).c_str());
    return TRUE;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: window_text_probe <caption> [<control id> [items]]\n");
        return 2;
    }
    int id = -1;
    if (argc > 2)
    {
        const std::string_view text = argv[2];
        std::from_chars(text.data(), text.data() + text.size(), id);
    }
    for (int waited = 0; waited < 100; ++waited)
    {
        if (HWND window = FindWindowA(nullptr, argv[1]); window != nullptr)
        {
            if (id < 0)
            {
                EnumChildWindows(window, PrintChild, 0);
                return 0;
            }
            if (HWND control = GetDlgItem(window, id); control != nullptr)
            {
                if (argc > 3 && std::string_view(argv[3]) == "items")
                    PrintItems(control);
                else
                    std::fputs(TextOf(control).c_str(), stdout);
                return 0;
            }
        }
        Sleep(100);
    }
    std::fprintf(stderr, "no window \"%s\"\n", argv[1]);
    return 1;
}
