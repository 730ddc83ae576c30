// Replays the fuzz seed corpus and every input the fuzzer once broke the engine with, through
// the same harness and checks as the fuzz target, and once more from a real file, which must
// give the same bytes as the conversion from memory.

#include "convert/ReportConverter.h"
#include "fuzz/ConvertHarness.h"
#include "fuzz/NumberPathCheck.h"

#include "tests/support/FileBytes.h"
#include "tests/support/SameBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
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

TEST(FuzzReplay, EveryKeptInputGivesWellFormedLinesFromMemoryAndFromAFile)
{
    const CScratchFolder folder;
    const std::string importPath = folder.File("QASTOR11.TMP");
    const std::vector<fs::path> inputs = Inputs();
    ASSERT_FALSE(inputs.empty());
    for (const fs::path& input : inputs)
    {
        SCOPED_TRACE(input.string());
        const std::string bytes = ReadBytes(input.string());
        std::string fromMemory;
        EXPECT_EQ(ConvertAndCheck(bytes, fromMemory), "");
        EXPECT_EQ(CheckNumberPath(bytes), "");

        fs::remove(importPath);
        CReportConverter converter(HarnessOptions());
        const ConvertOutcome outcome = converter.ConvertReport(input.string(), importPath);
        EXPECT_EQ(outcome.status, ConvertOutcome::Status::Converted);
        EXPECT_TRUE(SameBytes(fromMemory, ReadBytesIfAny(importPath).value_or("")));
    }
}
} // namespace
