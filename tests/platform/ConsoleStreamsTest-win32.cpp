// A standard stream that is a device but no console (NUL) is written through a buffer of our
// own: it must give the very bytes that the C runtime's text mode gives.
#include "platform/ConsoleStreams.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace
{
// What the C runtime's text mode writes for `text`, given to fwrite in one piece.
std::string RuntimeTextBytes(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wt");
    EXPECT_NE(file, nullptr);
    if (file == nullptr)
        return {};
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return ReadBytes(path);
}

TEST(ConsoleStreamsTest, DeviceBufferWritesWhatTextModeWrites)
{
    CScratchFolder work;
    const std::string texts[] = {
        "",
        "one line\n",
        "a\nb\r\nc\rd\n\n",
        "no line feed",
        std::string("a NUL \0 and \x1A and \xC3\xA4\n", 22),
        std::string(5000, 'x') + "\n" + std::string(3, '\n'),
    };
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text.substr(0, 40));
        const std::string path = work.File("device.txt");
        const HANDLE file =
            CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        {
            const auto buffer = DeviceTextBuffer(file);
            std::ostream stream(buffer.get());
            // In pieces, as the programs write: a string, a character, the rest.
            const std::size_t half = text.size() / 2;
            stream << text.substr(0, half);
            if (half < text.size())
                stream << text[half];
            if (half + 1 < text.size())
                stream.write(text.data() + half + 1, static_cast<std::streamsize>(text.size() - half - 1));
            EXPECT_TRUE(stream.flush());
        }
        CloseHandle(file);
        const std::string written = ReadBytes(path);
        EXPECT_EQ(written, RuntimeTextBytes(work.File("runtime.txt"), text));
    }
}
} // namespace

// NUL is a character device, which the C runtime's _isatty takes for a terminal: standard
// error sent there must get no progress line.
TEST(ConsoleStreamsTest, ErrorStreamOnTheNulDeviceIsNoTerminal)
{
    const HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(nul, INVALID_HANDLE_VALUE);
    const HANDLE before = GetStdHandle(STD_ERROR_HANDLE);
    ASSERT_TRUE(SetStdHandle(STD_ERROR_HANDLE, nul));
    const bool terminal = ErrorStreamIsTerminal();
    SetStdHandle(STD_ERROR_HANDLE, before);
    CloseHandle(nul);
    EXPECT_FALSE(terminal);
}
