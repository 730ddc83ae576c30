// Holds a file open as another program on Windows may: opens the file named by its first
// argument for reading, sharing nothing, or only reading with "read" as its second argument (as
// the statistics database holds its import file: no writing, no deleting or renaming), writes
// "held" to standard output, and keeps the file open until its standard input ends. The name is
// taken from the wide command line and passed whole, so that a long or "\\?\" name opens too.
#include <cstdio>
#include <cwchar>

#include <windows.h>

#include <shellapi.h>

int main()
{
    int argc = 0;
    wchar_t** const argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc < 2 || argc > 3 || (argc == 3 && std::wcscmp(argv[2], L"read") != 0))
        return 2;
    const DWORD share = argc == 3 ? FILE_SHARE_READ : 0;
    const HANDLE file =
        CreateFileW(argv[1], GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
    {
        std::printf("failed %lu\n", GetLastError());
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    char received = 0;
    DWORD count = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &received, 1, &count, nullptr) && count > 0)
    {}
    CloseHandle(file);
    return 0;
}
