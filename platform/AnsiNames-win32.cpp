// The program's UTF-8 names and the ANSI code page's bytes, through the system's conversions.
#include "platform/AnsiNames.h"

#include "platform/Utf16Text.h"

std::optional<std::string> DatabaseBytesOf(const std::string& folder)
{
    return AnsiOf(folder);
}

std::string NameFromAnsi(const std::string& ansi)
{
    return Utf8OfAnsi(ansi);
}

void NamesFromAnsi(std::vector<std::string>& names, std::size_t from)
{
    for (std::size_t i = from; i < names.size(); ++i)
        names[i] = Utf8OfAnsi(names[i]);
}
