#include "codec/JsonText.h"

#include <gtest/gtest.h>
#include <rapidjson/reader.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace
{
/// The characters of the one string that `json` is, as RapidJSON reads it with every UTF-8
/// sequence checked; none for text that is no such string.
std::optional<std::string> ReadBack(const std::string& json)
{
    struct CString : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, CString>
    {
        bool Default() { return false; }
        bool String(const char* data, rapidjson::SizeType size, bool)
        {
            m_str.assign(data, size);
            return true;
        }
        std::string m_str;
    } handler;
    rapidjson::Reader reader;
    rapidjson::StringStream stream(json.c_str());
    if (reader.Parse<rapidjson::kParseValidateEncodingFlag>(stream, handler).IsError() || stream.Tell() != json.size())
        return std::nullopt;
    return handler.m_str;
}
} // namespace

// Whatever the bytes, the string is valid JSON, and reads back as the text, each byte that is no
// part of UTF-8 as the lone low surrogate of its number, which no UTF-8 text holds: a cp1252 name
// never reads as the name of the Latin-1 characters of its bytes.
TEST(JsonTextTest, StringsStayValidJsonWhateverTheirBytes)
{
    struct Case
    {
        std::string text;
        std::string json;
        std::string read; ///< what a reader of the JSON gets
    };
    const Case cases[] = {
        {"C:\\Quality\\a \"b\".rtf", R"("C:\\Quality\\a \"b\".rtf")", "C:\\Quality\\a \"b\".rtf"},
        {"line\nfeed\ttab\r\x01\x7f", R"("line\nfeed\ttab\r\u0001\u007f")", "line\nfeed\ttab\r\x01\x7f"},
        {"Pr\xc3\xbc"
         "f \xe6\x97\xa5.rtf",
         "\"Pr\xc3\xbc"
         "f \xe6\x97\xa5.rtf\"",
         "Pr\xc3\xbc"
         "f \xe6\x97\xa5.rtf"}, // UTF-8 kept
        {"Pr\xfc"
         "f.rtf",
         R"("Pr\udcfcf.rtf")",
         "Pr\xed\xb3\xbc"
         "f.rtf"},                                                                           // a cp1252 byte
        {"\xc3", R"("\udcc3")", "\xed\xb3\x83"},                                             // cut sequence
        {"\xed\xa0\x80", R"("\udced\udca0\udc80")", "\xed\xb3\xad\xed\xb2\xa0\xed\xb2\x80"}, // a surrogate
        {"\xc0\xaf", R"("\udcc0\udcaf")", "\xed\xb3\x80\xed\xb2\xaf"},                       // overlong
    };
    for (const Case& c : cases)
    {
        std::string json;
        AppendJsonString(json, c.text);
        EXPECT_EQ(json, c.json);
        EXPECT_EQ(ReadBack(json), c.read) << json;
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
        {"\xff", "\\udcff"},
        {"\xc3\xa4", "\xc3\xa4"},
        {"\xe6\x97", "\\udce6\\udc97"},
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
