// The command-line program with one addition for the interruption test under wine: after its
// first report it creates the file named by its first argument and holds the run until a stop
// request (Ctrl-C, which wine gives a console program for SIGINT) has arrived, so that a test
// can interrupt it at a moment it knows.
#include "cli/BatchCli.h"
#include "platform/StopSignals.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

int main(int argc, char** argv)
{
    constexpr DWORD kWaitMilliseconds = 10;
    if (argc < 2)
        return 2;
    const std::string readyPath = argv[1];
    const StopFlag& stop = InstallStopSignals();
    std::vector<std::string> args(argv + 2, argv + argc);
    return RunBatchProgram(std::move(args), false, [&stop, &readyPath](std::size_t done, std::size_t) {
        if (done != 1)
            return;
        if (std::FILE* ready = std::fopen(readyPath.c_str(), "wb"))
            std::fclose(ready);
        // Waits for the flag, not for the event: one that arrived before this loop is seen too.
        while (!stop.load())
            Sleep(kWaitMilliseconds);
    });
}
