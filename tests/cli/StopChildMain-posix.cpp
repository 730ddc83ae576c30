// The command-line program with one addition for the interruption and lock tests: after its
// first report it writes one byte to file descriptor 3 and holds the run until a stop request
// has arrived, or, with "--go-on-descriptor-4" as its first argument, until a byte or the end
// comes on file descriptor 4, so that a test can send a real signal, or start a second run, at
// a moment it knows.
#include "cli/BatchCli.h"
#include "platform/StopSignals.h"

#include <poll.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

int main(int argc, char** argv)
{
    constexpr int kReadyDescriptor = 3;
    constexpr int kGoDescriptor = 4;
    constexpr int kWaitMilliseconds = 10;
    const StopFlag& stop = InstallStopSignals();
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const bool goGiven = !args.empty() && args.front() == "--go-on-descriptor-4";
    if (goGiven)
        args.erase(args.begin());
    return RunBatchProgram(std::move(args), false, [&stop, goGiven](std::size_t done, std::size_t) {
        if (done != 1)
            return;
        const char ready = 'R';
        if (::write(kReadyDescriptor, &ready, 1) != 1)
            return;
        // Waits for the flag, not for the signal: one that arrived before this loop is seen too.
        pollfd go{kGoDescriptor, POLLIN, 0};
        while (!stop.load())
        {
            if (::poll(goGiven ? &go : nullptr, goGiven ? 1 : 0, kWaitMilliseconds) == 1)
                return;
        }
    });
}
