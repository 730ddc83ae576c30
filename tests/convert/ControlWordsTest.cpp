#include "convert/ControlWords.h"

#include <gtest/gtest.h>

#include <string>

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
