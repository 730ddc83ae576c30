// rtf2qastor11-batch: the batch run from a terminal. Everything but the terminal test lives in
// RunBatchCli, so that the tests can run it in-process. On Windows the arguments are taken in
// UTF-16 (wmain) and kept as UTF-8, so that every name arrives as typed.
#include "cli/BatchCli.h"
#include "platform/ConsoleStreams.h"

#include <exception>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#if defined(_WIN32)
#include "platform/Utf16Text.h"
#endif

namespace
{
template <typename Char>
int RunProgram(int argc, Char** argv)
{
    const CConsoleText consoleText;
    try
    {
        std::vector<std::string> args;
        for (int i = 1; i < argc; ++i)
        {
#if defined(_WIN32)
            args.push_back(Utf8Of(argv[i]));
#else
            args.emplace_back(argv[i]);
#endif
        }
        return RunBatchProgram(std::move(args), ErrorStreamIsTerminal());
    }
    catch (const std::exception& error)
    {
        std::cerr << kBatchProgramName << ": " << error.what() << '\n';
        return 1;
    }
}
} // namespace

#if defined(_WIN32)
int wmain(int argc, wchar_t** argv)
#else
int main(int argc, char** argv)
#endif
{
    return RunProgram(argc, argv);
}
