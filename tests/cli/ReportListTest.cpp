// The bounds of a --files-from list and the text form of its names: a list that goes beyond a
// bound stops at that bound with the bound's reason, and a byte order mark is no part of a name.
#include "cli/ReportList.h"
#include "codec/Utf8.h"

#include "tests/support/InputStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace std::string_literals;

struct Reading
{
    std::error_code error;
    CReportPaths paths;
};

Reading Read(const std::string& bytes, bool nulSeparated)
{
    Reading reading;
    const auto input = InputOf(bytes);
    if (!input)
    {
        reading.error = std::make_error_code(std::errc::io_error);
        return reading;
    }
    reading.error = ReadReportList(input.get(), nulSeparated, nullptr, reading.paths);
    return reading;
}

TEST(ReportListTest, BoundsAreKeptToTheByte)
{
    const std::string longest(kLongestListedName, 'n');
    struct Case
    {
        const char* what;
        std::string bytes;
        bool nulSeparated;
        std::error_code expected;
        std::size_t names;
    };
    const Case cases[] = {
        {"the longest name", longest + "\n", false, {}, 1},
        {"the longest name with CR LF", longest + "\r\n", false, {}, 1},
        {"the longest name without an end", longest, false, {}, 1},
        {"one byte longer", longest + "n\n", false, ReportListLimit::NameTooLong, 0},
        {"one byte longer, NUL separated", longest + "n"s + '\0', true, ReportListLimit::NameTooLong, 0},
        {"a million empty names", std::string(kMostEmptyNames, '\0') + "a.rtf", true, {}, 1},
        {"one empty name more", std::string(kMostEmptyNames + 1, '\0') + "a.rtf", true, ReportListLimit::TooManyEmpties,
         0},
        {"a million empty lines and one", std::string(kMostEmptyNames + 1, '\n'), false,
         ReportListLimit::TooManyEmpties, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Reading reading = Read(c.bytes, c.nulSeparated);
        EXPECT_EQ(reading.error, c.expected) << reading.error.message();
        if (!c.expected)
        {
            EXPECT_EQ(reading.paths.size(), c.names);
        }
    }
}

// A list of long names just over 64 MiB: refused as too large, before its last name is read.
TEST(ReportListTest, ListLargerThanItsBoundIsRefused)
{
    const std::string line = std::string(4000, 'n') + "\n";
    std::string bytes;
    bytes.reserve(kLargestReportList + line.size());
    while (bytes.size() <= kLargestReportList)
        bytes += line;
    const Reading reading = Read(bytes, false);
    EXPECT_EQ(reading.error, ReportListLimit::TooLarge);
    EXPECT_EQ(reading.error.category(), ReportListCategory());
    EXPECT_EQ(reading.error.message(), "it is larger than 64 MiB");

    bytes.resize(kLargestReportList); // exactly at the bound: read whole
    EXPECT_FALSE(Read(bytes, false).error);
}

// An editor's byte order mark before the first name goes; the names themselves stay as written
// (well-formed UTF-8 is the program's own form on every platform).
TEST(ReportListTest, ByteOrderMarkIsNoPartOfTheFirstName)
{
    const Reading lines = Read("\xEF\xBB\xBFPr\xC3\xBC"
                               "f.rtf\r\nb.rtf\n",
                               false);
    EXPECT_FALSE(lines.error);
    EXPECT_EQ(lines.paths, (std::vector<std::string>{"Pr\xC3\xBC"
                                                     "f.rtf",
                                                     "b.rtf"}));

    const Reading alone = Read("\xEF\xBB\xBF\na.rtf\n", false);
    EXPECT_EQ(alone.paths, std::vector<std::string>{"a.rtf"});

    const Reading nul = Read("\xEF\xBB\xBF"
                             "a.rtf\0b.rtf\0"s,
                             true);
    EXPECT_EQ(nul.paths, (std::vector<std::string>{"a.rtf", "b.rtf"}));
}

TEST(Utf8CheckTest, WellFormedSequencesOnly)
{
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"plain.rtf", true},
        {"Pr\xC3\xBC"
         "f.rtf",
         true},                             // ü
        {"\xD0\x96.rtf", true},             // Ж
        {"\xE6\x97\xA5\xE6\x9C\xAC", true}, // 日本
        {"\xF0\x9F\x93\x84", true},         // U+1F4C4
        {"Pr\xFC"
         "f.rtf",
         false},                     // cp1252 ü
        {"\xC3", false},             // cut short
        {"\xC0\xAF", false},         // overlong "/"
        {"\xE0\x80\xAF", false},     // overlong "/"
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
        {"\x80", false},             // a stray continuation byte
        {"\xE6\x97"
         "A",
         false}, // a missing continuation byte
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(IsValidUtf8(text), valid) << testing::PrintToString(text);
}
} // namespace
