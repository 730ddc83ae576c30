// Text shown to the user: control bytes and bytes of no UTF-8 sequence as \xHH.
#include "codec/Utf8.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8Test, AByteOfNoUtf8IsShownAsItsNumber)
{
    struct Case
    {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"bad\xff\xfe.rtf", "bad\\xFF\\xFE.rtf"},
        {"bad\xc3\xbf\xc3\xbe.rtf", "bad\xc3\xbf\xc3\xbe.rtf"}, // the real characters stay
        {"tab\there\x7f", "tab\\x09here\\x7F"},
        {"cut \xe6\x97", "cut \\xE6\\x97"},
        {"\xed\xa0\x80 surrogate", "\\xED\\xA0\\x80 surrogate"},
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VisibleUtf8(c.text), c.shown) << c.shown;
}
