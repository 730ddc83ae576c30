/*
 * Feeds ParseJson valid and invalid texts and checks only whether it accepts them, not the values
 * it reads.
 */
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

TEST(JsonValueTest, OnlyValidJsonIsRead)
{
    for (const char* valid : {R"({"a":[1,-2.5e3,true,false,null,"\u00e4\ud83d\ude00"],"b":{}})", " [ ] ", "0"})
        EXPECT_TRUE(ParseJson(valid)) << valid;
    // A hundred nested arrays are well-formed JSON; listing them as invalid pins down that the
    // parser limits its nesting depth.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    for (const std::string& invalid :
         {std::string(""), std::string("{"), std::string(R"({"a":1,})"), std::string(R"({"a" 1})"), std::string("01"),
          std::string("[1.]"), std::string(R"(["\x"])"), std::string(R"(["\ud800"])"), std::string("[\"a\nb\"]"),
          std::string("{} {}"), std::string(R"({"time":"2026-12-20T14:03)"), deep})
        EXPECT_FALSE(ParseJson(invalid)) << invalid;
}
