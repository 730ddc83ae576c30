/*
 * Builds the input files for the bad-input tests. SetUp writes two good reports to the scratch
 * folder, and MakeBad then adds a bad one beside them or gives the path of a system file that
 * needs no creating. OpenToNobody finds the unreadable report by the word in its file name, which
 * comes from Name, and it changes only files that exist when it is called.
 */
#include "tests/badinput/BadInputFixture.h"

#include "tools/ReportGenerator.h"

#include <filesystem>

namespace fs = std::filesystem;

// These texts also serve as gtest parameter names, so they must stay unique and hold only letters,
// digits or underscores.
const char* Name(BadReport kind)
{
    switch (kind)
    {
    case BadReport::Directory:
        return "Directory";
    case BadReport::Fifo:
        return "Fifo";
    case BadReport::Device:
        return "Device";
    case BadReport::Vanished:
        return "Vanished";
    case BadReport::ReadFails:
        return "ReadFails";
    case BadReport::Unreadable:
        return "Unreadable";
    case BadReport::Binary:
        return "Binary";
    }
    return "?";
}

std::string PosixOnlyNeed(BadReport kind)
{
    switch (kind)
    {
    case BadReport::Fifo:
        return "a named pipe";
    case BadReport::Device:
        return "/dev/zero";
    case BadReport::ReadFails:
        return "/proc/self/mem";
    case BadReport::Unreadable:
        return "a file of mode 000";
    case BadReport::Directory:
    case BadReport::Vanished:
    case BadReport::Binary:
        break;
    }
    return "";
}

namespace
{
std::string GoodReport(std::uint64_t seed)
{
    return GenerateReport(seed, 12);
}
} // namespace

void BadInputFixture::SetUp()
{
    m_strGood1 = PathOf("good1.rtf");
    m_strGood2 = PathOf("good2.rtf");
    WriteBytes(m_strGood1, GoodReport(1));
    WriteBytes(m_strGood2, GoodReport(2));
}

std::string BadInputFixture::MakeBad(BadReport kind)
{
    const std::string path = PathOf(std::string("bad-") + Name(kind) + ".rtf");
    switch (kind)
    {
    case BadReport::Directory:
        fs::create_directory(path);
        break;
    case BadReport::Fifo:
        EXPECT_TRUE(MakeFifo(path));
        break;
    // Starts as an ordinary good report; the caller deletes it at the moment it should vanish.
    case BadReport::Vanished:
        WriteBytes(path, GoodReport(3));
        break;
    case BadReport::Device:
        return "/dev/zero";
    case BadReport::ReadFails:
        return "/proc/self/mem";
    case BadReport::Unreadable:
        WriteBytes(path, GoodReport(4));
        // The mode is cleared after the write, since mode 000 would stop a non-root process from
        // opening the file.
        SetMode(path, 0);
        break;
    case BadReport::Binary:
    {
        // Bytes with the high bit set never form a marker; NUL and 0x1A test the reader.
        std::string bytes;
        std::uint32_t state = 12345;
        for (int i = 0; i < 20000; ++i)
        {
            // Unsigned arithmetic wraps at 32 bits, so the fixed start value gives the same bytes
            // on every run. The first state is 3554416254, whose top byte is 0xD3; the OR keeps
            // each such byte within 0x80 to 0xFF.
            state = state * 1103515245U + 12345U;
            bytes += static_cast<char>(0x80U | (state >> 24));
            if (i % 997 == 0)
                bytes += '\0';
            if (i % 1499 == 0)
                bytes += "\r\n";
        }
        // 0x1A ends the report: the records behind it must never be written.
        bytes += "\x1a\r\nPART NAME  : BIN  DATE=1/1/01  TIME=1:00:00 AM\r\n"
                 "DIM D1= A B C D E\r\nAX \r\nX 1 2 3 4\r\n";
        WriteBytes(path, bytes);
        break;
    }
    }
    return path;
}

void BadInputFixture::OpenToNobody()
{
    SetMode(m_folder.Path(), 0777);
    // Only regular files directly in the folder are changed; the unreadable report is passed over
    // because 0644 would undo its mode 000.
    for (const auto& entry : fs::directory_iterator(m_folder.Path()))
        if (entry.is_regular_file() && entry.path().filename().string().find("Unreadable") == std::string::npos)
            SetMode(entry.path().string(), 0644);
}
