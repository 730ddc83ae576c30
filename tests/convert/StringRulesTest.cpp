/*
 * Checks the string helpers against tables of inputs and expected results, each loop naming its
 * current row or byte so that a failure points to it. Together the tables fix one convention: a
 * position or count out of range is clamped to the string instead of being an error, and a search
 * without a match gives -1. They also fix that text is handled as plain bytes, so NUL and values
 * above 0x7F are ordinary content. The tests share no state and can run in any order.
 */
#include "convert/StringRules.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace std::string_literals;

TEST(StringRulesTest, FindGivesFirstExactOccurrenceOrMinusOne)
{
    struct Case
    {
        const char* text;
        const char* literal;
        // Must be signed, since -1 stands for "not found"; hits count from 0, so "cd" in "abcdef"
        // is at 2.
        TextPos expected;
    };
    const Case cases[] = {
        {"abcdef", "cd", 2},
        {"abcdef", "x", -1},
        {"abcdef", "CD", -1}, // case-sensitive
        {"", "x", -1},
        {"abcabc", "bc", 1}, // the first of two occurrences
        {"abcdef", "abcdefg", -1},
        {"abcdef", "ef", 4}, // at the very end
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("find '") + c.literal + "' in '" + c.text + "'");
        EXPECT_EQ(Find(c.text, c.literal), c.expected);
    }
    // The single-character form matches that exact byte: a tab does not count as a blank.
    EXPECT_EQ(Find("a b", ' '), 1);
    EXPECT_EQ(Find("a\tb", ' '), -1);
}

TEST(StringRulesTest, FindSeesBytesAfterNulAndHighBytes)
{
    // The s suffix keeps all five bytes; without it the string would end at the NUL. The bytes sit
    // at a=0, NUL=1, b=2, 0xA0=3 and '='=4.
    const std::string text = "a\0b\xA0="s;
    EXPECT_EQ(Find(text, '='), 4);
    EXPECT_EQ(Find(text, "\xA0"), 3);
}

TEST(StringRulesTest, MidClampsFirstAndCount)
{
    struct Case
    {
        TextPos first;
        TextPos count;
        const char* expected;
    };
    // Clamping a negative first leaves the count alone: {-3, 2} gives "ab", not an empty string.
    // In the last row first + count exceeds PTRDIFF_MAX, so adding them before clamping would be
    // signed overflow.
    const Case cases[] = {
        {2, 3, "cde"},        {4, 10, "ef"},
        {-3, 2, "ab"},                                    // negative first becomes 0
        {2, -1, ""},                                      // negative count becomes 0
        {6, 1, ""},           {7, 2, ""},                 // first beyond the end
        {0, 6, "abcdef"},     {0, PTRDIFF_MAX, "abcdef"}, // a huge count must not overflow
        {PTRDIFF_MAX, 5, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mid(" + std::to_string(c.first) + ", " + std::to_string(c.count) + ")");
        EXPECT_EQ(Mid("abcdef", c.first, c.count), c.expected);
    }
}

TEST(StringRulesTest, MidToEndClampsFirst)
{
    struct Case
    {
        TextPos first;
        const char* expected;
    };
    const Case cases[] = {{2, "cdef"}, {-1, "abcdef"}, {6, ""}, {9, ""}, {0, "abcdef"}, {5, "f"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mid(" + std::to_string(c.first) + ")");
        EXPECT_EQ(Mid("abcdef", c.first), c.expected);
    }
}

TEST(StringRulesTest, LeftAndRightClampCount)
{
    struct Case
    {
        TextPos n;
        const char* left;
        const char* right;
    };
    // One n serves both ends: 2 gives "ab" and "ef", a negative n gives nothing, and 10 gives the
    // whole string.
    const Case cases[] = {
        {3, "abc", "def"},       {-1, "", ""},    {-5, "", ""}, {10, "abcdef", "abcdef"},
        {6, "abcdef", "abcdef"}, {2, "ab", "ef"}, {0, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        EXPECT_EQ(Left("abcdef", c.n), c.left);
        EXPECT_EQ(Right("abcdef", c.n), c.right);
    }
}

TEST(StringRulesTest, DeleteRemovesOnlyInsideTheString)
{
    struct Case
    {
        TextPos index;
        TextPos count;
        const char* expected;
    };
    // As with Mid, a clamped index does not shorten the count: {-1, 2} removes "ab". In {5,
    // PTRDIFF_MAX} index + count would overflow, yet just the "f" may go.
    const Case cases[] = {
        {2, 2, "abef"},
        {-1, 2, "cdef"}, // negative index becomes 0
        {6, 1, "abcdef"},
        {1, 0, "abcdef"},
        {1, -3, "abcdef"},
        {4, 5, "abcd"}, // beyond the end: stops at the end, touches nothing after it
        {5, PTRDIFF_MAX, "abcde"},
        {PTRDIFF_MAX, 1, "abcdef"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("delete(" + std::to_string(c.index) + ", " + std::to_string(c.count) + ")");
        // Delete edits its argument in place, so each row needs a fresh string.
        std::string text = "abcdef";
        Delete(text, c.index, c.count);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(StringRulesTest, TrimRemovesExactlyTheSixWhitespaceBytes)
{
    struct Case
    {
        std::string text;
        std::string left;
        std::string right;
    };
    const Case cases[] = {
        {" \tx ", "x ", " \tx"},
        {" \t\r\n \t", "", ""},
        {"\v\fx\v\f", "x\v\f", "\v\fx"},
        {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"}, // no-break space is no whitespace
        {"\x01x\x1F", "\x01x\x1F", "\x01x\x1F"},
        {"\x08x\x0E", "\x08x\x0E", "\x08x\x0E"}, // just outside 0x09-0x0D
        {"", "", ""},
        {"a b", "a b", "a b"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("text of " + std::to_string(c.text.size()) + " bytes: " + c.text);
        std::string left = c.text;
        TrimLeft(left);
        EXPECT_EQ(left, c.left);
        std::string right = c.text;
        TrimRight(right);
        EXPECT_EQ(right, c.right);
        // The view forms must agree with the in-place forms, so they are held to the same expected
        // values.
        EXPECT_EQ(TrimLeftView(c.text), c.left);
        EXPECT_EQ(TrimRightView(c.text), c.right);
    }
    // The counter is an int because a char could not reach 256. Where char is signed, bytes from
    // 0x80 up arrive as negative values and must still give false.
    for (int b = 0; b < 256; ++b)
    {
        const char c = static_cast<char>(b);
        EXPECT_EQ(IsWhitespace(c), b == 0x20 || (b >= 0x09 && b <= 0x0D)) << "byte " << b;
    }
}

TEST(StringRulesTest, EqualNoCaseFoldsOnlyAsciiLetters)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool expected;
    };
    // The pairs @ and `, [ and {, and 0xC4 and 0xE4 each differ by just 0x20, so a comparison that
    // ignored that bit without checking for a letter would wrongly accept them. "T" against "TP"
    // shows that a matching prefix is not enough.
    const Case cases[] = {
        {"\\PAR", "\\par", true}, {"\\Cf1", "\\cf1", true}, {"\\pa", "\\par", false}, // different length
        {"tp", "TP", true},       {"tP", "TP", true},       {"T", "TP", false},
        {"@", "`", false},                                 // 0x40/0x60 differ by the case bit but are no letters
        {"[", "{", false},        {"\xC4", "\xE4", false}, // high bytes have no case
        {"", "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("'") + c.a + "' vs '" + c.b + "'");
        EXPECT_EQ(EqualNoCase(c.a, c.b), c.expected);
    }
}

} // namespace
