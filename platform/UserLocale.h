#pragma once

// The user's locale, read once at the edge: the one thing the programs take from it is how a
// CSV file for the user's spreadsheet looks. Numbers are read and written in the "C"
// conventions everywhere else.

#include "codec/CsvText.h"

#include <string_view>

/// The list separator and decimal mark of the user's locale, read at the first call and kept:
/// on POSIX the decimal mark of LC_NUMERIC (as LC_ALL, LC_NUMERIC and LANG choose it), with ";"
/// as the separator where that mark is a comma; on Windows the locale's own list separator and
/// decimal symbol.
CsvFormat UserCsvFormat();

/// The format that a locale's decimal mark and list separator give (`list` empty where the
/// system has none): each only where it is one ASCII byte that can serve, else "." and ","
/// (";" where the decimal mark is a comma); the separator never equals the decimal mark.
CsvFormat CsvFormatOfLocale(std::string_view decimal, std::string_view list);
