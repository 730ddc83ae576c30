// A child for the program runner's tests: writes each argument to standard output followed by
// a NUL byte, a line to standard error, and then, as the first argument asks, exits with a
// status, or sleeps, or writes its working folder.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "sleep") == 0)
        std::this_thread::sleep_for(std::chrono::seconds(30));
    if (argc > 1 && std::strcmp(argv[1], "cwd") == 0)
    {
        std::fputs(std::filesystem::current_path().string().c_str(), stdout);
        return 0;
    }
    for (int i = 1; i < argc; ++i)
        std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, stdout);
    std::fputs("to standard error", stderr);
    return argc > 1 && std::strcmp(argv[1], "exit") == 0 && argc > 2 ? std::atoi(argv[2]) : 0;
}
