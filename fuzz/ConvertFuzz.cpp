// libFuzzer target: arbitrary bytes as a report through the engine; any output that is not
// made of the engine's well-formed import lines aborts with the reason.

#include "ConvertHarness.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
const std::string& WorkDir()
{
    // libFuzzer gives the entry point no context, so the folder lives for the whole process.
    static const std::string dir = [] {
        std::string templ = (std::filesystem::temp_directory_path() / "convert-fuzz-XXXXXX").string();
        if (mkdtemp(templ.data()) == nullptr)
        {
            std::perror("mkdtemp");
            std::abort();
        }
        return templ;
    }();
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string problem =
        ConvertAndCheck(std::string_view(reinterpret_cast<const char*>(data), size), WorkDir());
    if (!problem.empty())
    {
        std::fprintf(stderr, "malformed import output: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
