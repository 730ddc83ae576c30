// Replays the fuzz seed corpus and every input the fuzzer once broke the engine with, through
// the same harness and checks as the fuzz target, in the normal test run.

#include "ConvertHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
std::vector<fs::path> Inputs()
{
    std::vector<fs::path> inputs;
    for (const char* folder : {RTF_FUZZ_DIR "/corpus", RTF_FUZZ_DIR "/regressions"})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().filename() != "README")
                inputs.push_back(entry.path());
    return inputs;
}

TEST(FuzzReplay, EveryKeptInputGivesWellFormedLines)
{
    std::string dir = (fs::temp_directory_path() / "fuzz-replay-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::vector<fs::path> inputs = Inputs();
    ASSERT_FALSE(inputs.empty());
    for (const fs::path& input : inputs)
    {
        SCOPED_TRACE(input.string());
        std::ifstream file(input, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(ConvertAndCheck(bytes, dir), "");
    }
    fs::remove_all(dir);
}
} // namespace
