#include "batch/PathIdentity.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// The identity follows the file, not the name: a hard link is the same file.
TEST(PathIdentityTest, IdentityIsTheFileNotTheName)
{
    CScratchFolder folder;
    WriteBytes(folder.File("a"), "x");
    WriteBytes(folder.File("b"), "x");
    fs::create_hard_link(folder.File("a"), folder.File("link"));
    EXPECT_EQ(IdentityOfPath(folder.File("link")), IdentityOfPath(folder.File("a")));
    EXPECT_NE(IdentityOfPath(folder.File("b")), IdentityOfPath(folder.File("a")));
    EXPECT_FALSE(IdentityOfPath(folder.File("missing")));
}
} // namespace
