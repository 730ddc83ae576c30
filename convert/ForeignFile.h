#pragma once

#include <string_view>

/// The kinds of file that are plainly not a report, told by their first line.
enum class ForeignFile
{
    None,        ///< nothing speaks against a report
    Pdf,         ///< a PDF document ("%PDF-")
    ZipDocument, ///< a ZIP archive, as office documents are ("PK", 3, 4)
    Utf16Text,   ///< text in UTF-16: a byte order mark, or every other byte a NUL
    Executable,  ///< a program ("MZ" or 0x7F "ELF") with NUL bytes in its first line
    Empty,       ///< a file without a byte (told once it is read, not by its first line)
    NoReport,    ///< neither RTF nor a file with a part header or a dimension block (told once
                 ///< it is read)
};

/// What the first line piece of a report, as read (before any cleaning), shows it to be.
ForeignFile KindOfFirstPiece(std::string_view piece) noexcept;
