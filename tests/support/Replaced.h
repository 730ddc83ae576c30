#pragma once

#include <string>
#include <string_view>

/// The text with every `placeholder` in it replaced by `value`, for expected texts that name
/// a test's own folder.
inline std::string Replaced(std::string text, std::string_view placeholder, std::string_view value)
{
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}
