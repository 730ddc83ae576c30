// rtf2qastor11-batch: the batch run from a terminal. Everything but the terminal test lives in
// RunBatchCli, so that the tests can run it in-process.
#include "batch/BatchCli.h"

#include <exception>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace
{
bool ErrorStreamIsTerminal()
{
#if defined(_WIN32)
    return _isatty(2) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}
} // namespace

int main(int argc, char** argv)
{
    try
    {
        std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        return RunBatchProgram(std::move(args), ErrorStreamIsTerminal());
    }
    catch (const std::exception& error)
    {
        std::cerr << kBatchProgramName << ": " << error.what() << '\n';
        return 1;
    }
}
