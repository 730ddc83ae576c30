// Holds a file open without sharing, as another program on Windows may: opens the file named
// by its argument with share mode 0, writes "held" to standard output, and keeps the file open
// until its standard input ends.
#include <cstdio>

#include <windows.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const HANDLE file = CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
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
