// POSIX names are bytes: the import file and the lists take them as they are.
#include "platform/AnsiNames.h"

std::optional<std::string> DatabaseBytesOf(const std::string& folder)
{
    return folder;
}

std::string NameFromAnsi(const std::string& ansi)
{
    return ansi;
}

void NamesFromAnsi(std::vector<std::string>& /*names*/, std::size_t /*from*/) {}
