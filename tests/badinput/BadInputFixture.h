#pragma once

#include "tests/badinput/BadInputPlatform.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

/// The kinds of report that cannot be converted, each put between two good reports.
enum class BadReport
{
    Directory,  ///< a folder given as a report
    Fifo,       ///< a named pipe with no writer: opening it for reading would block
    Device,     ///< /dev/zero: opens at once, and reading it never ends
    Vanished,   ///< listed, then deleted before it is read
    ReadFails,  ///< opens, but its reading fails (/proc/self/mem: EIO at offset 0)
    Unreadable, ///< mode 000 (root reads it anyway: see the tests)
    Binary,     ///< random bytes with NULs, 0x1A and high bytes: converts to nothing
};

const char* Name(BadReport kind);

/// What a kind needs that only POSIX systems have ("" for none): those kinds are skipped on
/// other systems.
std::string PosixOnlyNeed(BadReport kind);

inline void PrintTo(BadReport kind, std::ostream* os)
{
    *os << Name(kind);
}

/// A scratch folder with two good reports, removed with everything in it at the end.
class BadInputFixture : public ::testing::Test
{
protected:
    void SetUp() override;

    /// Creates the bad report of `kind` in the scratch folder and gives its path.
    std::string MakeBad(BadReport kind);

    /// The path for a new file or folder in the scratch folder.
    std::string PathOf(const std::string& name) const { return m_folder.File(name); }

    /// Makes the scratch folder and its contents usable by uid 65534, for runs that drop root.
    void OpenToNobody();

    CScratchFolder m_folder; ///< the scratch folder, and the report folder of the runs
    std::string m_strGood1;  ///< two realistic reports with records
    std::string m_strGood2;
};
