#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct JsonMember;

/// One JSON value as a line of the run log holds it: a small tree, read whole from one line.
struct JsonValue
{
    enum class Type
    {
        Null,
        Bool,
        Number,
        String,
        Array,
        Object,
    };

    Type type = Type::Null;
    bool boolean = false;
    std::string text; ///< a String's characters in UTF-8, or a Number as written
    std::vector<JsonValue> items;
    std::vector<JsonMember> members; ///< in the order written

    /// The member of that name of an Object; null for none or for another type.
    const JsonValue* Member(std::string_view name) const;
    /// A String member's text; empty for none.
    std::string_view StringMember(std::string_view name) const;
    /// A Number member that is a whole number; none otherwise.
    std::optional<std::int64_t> IntegerMember(std::string_view name) const;
};

/// One member of an object: its name and value.
struct JsonMember
{
    std::string name;
    JsonValue value;
};

/// The value that `text` holds whole (blanks around it allowed); none for anything that is not
/// valid JSON, or nests deeper than a run log's lines ever do.
std::optional<JsonValue> ParseJson(std::string_view text);

/// True when ParseJson would read `text`; builds nothing.
bool IsJson(std::string_view text);

/// The characters of a JSON string, `token` being the string with its quotes, into `text`;
/// false when the token is no such string.
bool ReadJsonString(std::string_view token, std::string& text);
