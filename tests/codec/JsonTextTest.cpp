#include "codec/JsonText.h"
#include "runlog/JsonValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

TEST(JsonTextTest, StringsStayValidJsonWhateverTheirBytes)
{
    struct Case
    {
        std::string text;
        std::string json;
    };
    const Case cases[] = {
        {"C:\\Quality\\a \"b\".rtf", R"("C:\\Quality\\a \"b\".rtf")"},
        {"line\nfeed\ttab\r\x01\x7f", R"("line\nfeed\ttab\r\u0001\u007f")"},
        {"Pr\xc3\xbc"
         "f \xe6\x97\xa5.rtf",
         "\"Pr\xc3\xbc"
         "f \xe6\x97\xa5.rtf\""}, // UTF-8 kept
        {"Pr\xfc"
         "f.rtf",
         R"("Pr\u00fcf.rtf")"},                      // a cp1252 byte
        {"\xc3", R"("\u00c3")"},                     // cut sequence
        {"\xed\xa0\x80", R"("\u00ed\u00a0\u0080")"}, // a surrogate
        {"\xc0\xaf", R"("\u00c0\u00af")"},           // overlong
    };
    for (const Case& c : cases)
    {
        std::string json;
        AppendJsonString(json, c.text);
        EXPECT_EQ(json, c.json);
        const std::optional<JsonValue> back = ParseJson(json);
        ASSERT_TRUE(back) << json;
        EXPECT_EQ(back->type, JsonValue::Type::String);
    }
}

// Plain bytes go in eight at a time: a byte that needs a look of its own is found at every
// place in and around such a word, and a UTF-8 sequence across two words stays whole.
TEST(JsonTextTest, EveryByteThatNeedsAnEscapeIsFoundWhereverItStands)
{
    struct Special
    {
        std::string bytes;
        std::string json;
    };
    const Special specials[] = {
        {"\"", "\\\""},
        {"\\", "\\\\"},
        {"\x1f", "\\u001f"},
        {"\x7f", "\\u007f"},
        {"\xff", "\\u00ff"},
        {"\xc3\xa4", "\xc3\xa4"},
        {"\xe6\x97", "\\u00e6\\u0097"},
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
    };
    for (const Special& special : specials)
        for (std::size_t before = 0; before <= 17; ++before)
            for (const std::size_t after : {0u, 3u, 9u})
            {
                const std::string text = std::string(before, 'a') + special.bytes + std::string(after, 'b');
                std::string json;
                AppendJsonString(json, text);
                ASSERT_EQ(json, "\"" + std::string(before, 'a') + special.json + std::string(after, 'b') + "\"")
                    << before << " before, " << after << " after";
            }
}
