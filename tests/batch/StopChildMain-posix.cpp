// The command-line program with one addition for the interruption tests: after its first
// report it writes one byte to file descriptor 3 and holds the run until a stop request has
// arrived, so that a test can send a real signal at a moment it knows.
#include "batch/BatchCli.h"
#include "batch/StopSignals.h"

#include <poll.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

int main(int argc, char** argv)
{
    constexpr int kReadyDescriptor = 3;
    constexpr int kWaitMilliseconds = 10;
    const StopFlag& stop = InstallStopSignals();
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return RunBatchProgram(std::move(args), false, [&stop](std::size_t done, std::size_t) {
        if (done != 1)
            return;
        const char ready = 'R';
        if (::write(kReadyDescriptor, &ready, 1) != 1)
            return;
        // Waits for the flag, not for the signal: one that arrived before this loop is seen too.
        while (!stop.load())
            ::poll(nullptr, 0, kWaitMilliseconds);
    });
}
