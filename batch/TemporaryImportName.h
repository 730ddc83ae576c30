#pragma once

#include <string>
#include <string_view>

/// The prefix of every temporary import file name; a leftover of a crashed run begins with it.
inline constexpr const char* kTemporaryImportPrefix = "rtf2q-unfinished-";

/// A fresh random name for the temporary import file, "rtf2q-unfinished-" then 16 hex digits
/// then ".part": nothing like the import file's name (no "QASTOR11", no extension beginning
/// with ".TMP", which a short name of *.TMP would match) and nothing a report filter matches.
std::string TemporaryImportName();

/// True for a name that TemporaryImportName gives (its letters in either case, as Windows
/// compares names).
bool IsTemporaryImportName(std::string_view name);

/// True for a name exactly as TemporaryImportName gives it, its case included: only such a
/// name can be a file that a run made.
bool IsExactTemporaryImportName(std::string_view name);
