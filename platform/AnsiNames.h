#pragma once

// Names between the program and the programs of the ANSI code page. On Windows the program
// keeps names as UTF-8 and opens files by their UTF-16 names; the statistics database and
// older lists of names know only the bytes of the system's ANSI code page. On POSIX names are
// bytes, and both functions leave them as they are.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

/// A folder as the statistics database reads it, in the import file and in the settings: on
/// Windows the bytes of the ANSI code page, on POSIX the bytes themselves. None when the code
/// page has no place for one of its characters ("Ж" on a Western system): the database could
/// not find that folder.
std::optional<std::string> DatabaseBytesOf(const std::string& folder);

/// A name from bytes of the ANSI code page, as the program keeps names (UTF-8 on Windows; the
/// bytes themselves on POSIX).
std::string NameFromAnsi(const std::string& ansi);

/// Turns names[from..] from bytes of the ANSI code page into the program's own names (UTF-8
/// on Windows; nothing to do on POSIX).
void NamesFromAnsi(std::vector<std::string>& names, std::size_t from);
