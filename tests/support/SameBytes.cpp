/*
 * Compares two byte strings and, when they differ, cuts the same window out of both and turns
 * their unprintable bytes into marks for the failure message.
 */
#include "tests/support/SameBytes.h"

#include <algorithm>

namespace
{
constexpr std::size_t kBytesBefore = 40; ///< shown before the first difference
constexpr std::size_t kWindowBytes = 120;

std::string_view Window(std::string_view bytes, std::size_t from)
{
    // substr throws for a start beyond the end, so the clamp yields an empty view instead.
    return bytes.substr(std::min(from, bytes.size()), kWindowBytes);
}
} // namespace

std::string Visible(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes)
    {
        // Where char is signed, 0xFF would be negative and pass for a control byte with a wrong
        // index into kHex.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\x03')
            out += "{SEP}";
        else if (c == '\r')
            out += "{CR}";
        else if (c == '\n')
            out += "{LF}\n";
        else if (u < 0x20 || u >= 0x7F)
        {
            out += "{0x";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
            out += '}';
        }
        else
            out += c;
    }
    return out;
}

::testing::AssertionResult SameBytes(std::string_view expected, std::string_view actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    // With both ends given, the search stops where the shorter string ends.
    const auto mismatch = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    const auto offset = static_cast<std::size_t>(mismatch.first - expected.begin());
    // Offset 100 starts the window at 60; for offset 3 the unsigned subtraction would wrap, so it
    // starts at 0.
    const std::size_t from = offset > kBytesBefore ? offset - kBytesBefore : 0;
    return ::testing::AssertionFailure() << "bytes differ at offset " << offset << " (expected " << expected.size()
                                         << " bytes, got " << actual.size() << ")\n--- expected from offset " << from
                                         << ":\n"
                                         << Visible(Window(expected, from)) << "\n--- actual from offset " << from
                                         << ":\n"
                                         << Visible(Window(actual, from));
}
