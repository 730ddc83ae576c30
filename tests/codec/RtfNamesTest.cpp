// Names decoded into code page 1252 from the escapes and code pages reports write them in.
#include "codec/RtfNames.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(RtfNamesTest, EscapesBecomeBytesOfCodePage1252)
{
    struct Case
    {
        const char* name;
        int codePage;
        std::string decoded;
        std::size_t kept; ///< characters code page 1252 lacks, left escaped
    };
    const Case cases[] = {
        {"GEH\\'c4USE-220", 0, "GEH\xC4USE-220", 0},
        {"GEH\\'c4USE-220", 1252, "GEH\xC4USE-220", 0},
        {"BOHRUNG_\\u8364?\\'dc", 1252, "BOHRUNG_\x80\xDC", 0},
        {"\\uc0\\u220 BER", 1252,
         "\\uc0\xDC"
         "BER",
         0},
        {"a\\\\b\\{c\\}", 1252, "a\\b{c}", 0},
        {"\\b FETT", 1252, "\\b FETT", 0},
        // Code page 1250: \'e1 is a-acute, which 1252 holds; \'e8 c-caron, which it lacks.
        {"OTVOR_\\'e1\\'e8", 1250, "OTVOR_\xE1\\'e8", 1},
        {"\\'8a7", 1250,
         "\x8A"
         "7",
         0},
        {"T\xC8"
         "L",
         1250, "T\\'c8L", 1},
        // Code page 1251: Cyrillic stays escaped; \'e0 a is no Latin a.
        {"\\'cf\\'e0-7", 1251, "\\'cf\\'e0-7", 2},
        {"CYL_\\u1046?", 1251, "CYL_\\u1046?", 1},
        {"\\u-4064?X", 1252, "\\u-4064?X", 1},
        // Code page 1254: \'d0 is G-breve (1252 lacks it), \'fc u-umlaut.
        {"\\'d0\\'fc", 1254, "\\'d0\xFC", 1},
        {"plain", 1252, "plain", 0},
    };
    const CRtfNameDecoder decoder;
    for (const Case& c : cases)
    {
        std::string name = c.name;
        EXPECT_EQ(decoder.Decode(name, c.codePage), c.kept) << c.name;
        EXPECT_EQ(name, c.decoded) << c.name << " in " << c.codePage;
    }
}

} // namespace
