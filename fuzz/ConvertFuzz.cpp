// libFuzzer target: arbitrary bytes as a report through the engine, from memory; any output
// that is not made of the engine's well-formed import lines aborts with the reason. The same
// bytes, read as one text of numbers, must give the C library's readings and fields.

#include "fuzz/ConvertHarness.h"
#include "fuzz/NumberPathCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string output;
    const std::string problem = ConvertAndCheck(std::string_view(reinterpret_cast<const char*>(data), size), output);
    if (!problem.empty())
    {
        std::fprintf(stderr, "malformed import output: %s\n", problem.c_str());
        std::abort();
    }
    const std::string numberProblem = CheckNumberPath(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!numberProblem.empty())
    {
        std::fprintf(stderr, "number path differs from the C library: %s\n", numberProblem.c_str());
        std::abort();
    }
    return 0;
}
