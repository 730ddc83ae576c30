#pragma once

// The values each of the two concurrent writers stores; shared by the helper program and
// the test that checks them. Long texts make a torn file likely if writing were not whole.

#include <string>

inline std::string WriterDatabasePath(char writer)
{
    // Writer 'A' stores bytes that are not UTF-8, writer 'B' a readable text with specials.
    if (writer == 'A')
        return "/db/\xe9t\xe9/" + std::string(3000, 'a') + " \\ ;";
    return "  C:\\Data \"B\"\\" + std::string(5000, 'b') + "=#%  ";
}

inline std::string WriterEditPath(char writer)
{
    return std::string(1, writer) + "/reports/" + std::string(writer == 'A' ? 200 : 4000, writer);
}

inline int WriterUseDimensionName(char writer)
{
    return writer == 'A' ? 1 : -1;
}
