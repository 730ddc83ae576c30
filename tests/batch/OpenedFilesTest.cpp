#include "batch/OpenedFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
// A file opened again is a repeat, the first opening not; the same index on another volume
// is another file, and an index told apart only by its high half too.
TEST(OpenedFilesTest, TheLaterOpeningsOfOneFileAreRepeats)
{
    constexpr std::uint64_t kHigh = std::uint64_t{1} << 32;
    const std::vector<FileIdentity> opened = {
        {1, 10}, {2, 10}, {1, 10 + kHigh}, {1, 11}, {2, 10}, {1, 10}, {3, 10}, {1, 10},
    };
    COpenedFiles files;
    files.Reserve(opened.size());
    for (std::size_t i = 0; i < opened.size(); ++i)
        files.Add(opened[i], static_cast<std::uint32_t>(i));
    std::vector<std::uint32_t> repeats = files.TakeRepeats();
    std::sort(repeats.begin(), repeats.end());
    EXPECT_EQ(repeats, (std::vector<std::uint32_t>{4, 5, 7}));
    EXPECT_TRUE(files.TakeRepeats().empty()); // let go once taken
}
} // namespace
