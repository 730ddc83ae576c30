#include "convert/ControlWords.h"

#include "convert/StringRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <string_view>

namespace
{

struct StripCase
{
    const char* text;
    const char* expected;
};

TEST(ControlWordsTest, SkipLeadingControlWords)
{
    const StripCase cases[] = {
        {"\\par \\cf1 DIM D1", "DIM D1"},
        {"\\PAR x", "x"},
        {"\\pard x", "d x"}, // a longer word loses only its first four bytes
        {"\\cf12 x", "2 x"},
        {"\\par", ""},
        {"\\pa", "\\pa"}, // shorter than a control word
        {"\\", "\\"},
        {"\\b \\par x", "\\b \\par x"}, // another word first ends the removal
        {"x \\par", "x \\par"},
        {" \\par x", " \\par x"}, // no trimming before the first test
        {"\\parx", "x"},
        {"\\cf2\t\\Cf1  y  ", "y  "}, // no trimming on the right
        {"\\par \\par ", ""},
        {"", ""},
    };
    for (const StripCase& c : cases)
    {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(SkipLeadingControlWords(c.text), c.expected);
    }
}

// CleanLine must give exactly the view that trimming and then skipping the control words
// gives, down to where an empty one points, whatever the whitespace and the words are.
TEST(ControlWordsTest, CleanLineIsTrimThenSkip)
{
    // The bytes behind the piece are whitespace or words, which must not count.
    char buffer[256];
    const auto check = [&buffer](const std::string& text, char behind) {
        std::memset(buffer, behind, sizeof buffer);
        std::memcpy(buffer, text.data(), text.size());
        const std::string_view piece(buffer, text.size());
        const std::string_view expected = SkipLeadingControlWords(TrimRightView(TrimLeftView(piece)));
        const std::string_view cleaned = CleanLine(piece);
        EXPECT_EQ(cleaned.data(), expected.data()) << "'" << text << "'";
        EXPECT_EQ(cleaned.size(), expected.size()) << "'" << text << "'";
    };
    const char* const cases[] = {
        "",
        " ",
        "\n",
        "\\par \n",
        "\\par \\cf1 D 15.9555 0.0244 -0.0244 15.9611 0.0056\n",
        "\\cf2\tX 1\t2\n",
        "\\par",
        "\\par\\cf1\\PAR\\CF2x",
        "   \\pard x  \n",
        "\\par                                                         \\cf1 late\n",
        "                                         \n",
        "                                  x",
        "x                                                     \n",
        "\\par \\cf1 AX    NOMINAL       +TOL       -TOL       MEAS        DEV\n",
        // The two words most lines begin with, and near misses of them.
        "\\par \\cf1",
        "\\par \\cf2 \\par x",
        "\\PaR \\cF2  \\cf1 x\n",
        "\\par \\cf3 x",
        "\\par\t\\cf1 x",
        "\\par \\cf1x",
        "\\par \\cf",
        "  \\par \\cf1 \n",
        "\\cf1 X 1\n",
        "\\cF2 \\par x",
        "\\cf1 ",
        "x\n",
        "\\par \\cf2 X\n",
        "\\par \\cf1 \n",
        "\\cf1  \\par\tY\n",
    };
    for (const char* text : cases)
    {
        check(text, ' ');
        check(text, 'x');
    }
    // Random lines of the bytes that matter, up to 80 long.
    std::mt19937 random(7);
    const std::string_view pieces[] = {" ", "\t", "\r", "\n", "\\par", "\\cf1", "\\Cf2", "\\", "x", "\\b"};
    for (int i = 0; i < 20000; ++i)
    {
        std::string text;
        const std::size_t length = random() % 80;
        while (text.size() < length)
            text += pieces[random() % std::size(pieces)];
        check(text, i % 2 == 0 ? ' ' : '\\');
    }
}

TEST(ControlWordsTest, RemoveControlWords)
{
    const StripCase cases[] = {
        {"ABC\\par\\cf1 DEF", "ABC DEF"},
        {" A \\par", " A "}, // nothing is trimmed
        {"A\\cf10", "A0"},
        {"A\\tab B\\par", "A\\tab B\\par"}, // the first backslash begins another word
        {"A\\par B\\tab C\\par", "A B\\tab C\\par"},
        {"no backslash", "no backslash"},
        {"A\\", "A\\"},
        {"A\\p", "A\\p"},
        {"A\\pa", "A\\pa"},
        {"\\PAR\\Cf2\\cF1", ""},
        {"P-100\\cf2  ", "P-100  "},
        {"", ""},
    };
    for (const StripCase& c : cases)
    {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(RemoveControlWords(c.text), c.expected);
    }
}

TEST(ControlWordsTest, RemoveControlWordsKeepsItsArgument)
{
    const std::string text = "A\\par B";
    EXPECT_EQ(RemoveControlWords(text), "A B");
    EXPECT_EQ(SkipLeadingControlWords(text), text);
    EXPECT_EQ(text, "A\\par B");
}

} // namespace
