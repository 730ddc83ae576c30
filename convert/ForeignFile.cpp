// Files that are plainly no report, told by their first line piece, which the converter reads
// anyway: nothing is read twice. Each test is strict enough that no text a measuring station
// prints passes it: the signatures hold control bytes or stand at the very start, and the NUL
// patterns need NUL bytes, which a report's text never holds.
#include "convert/ForeignFile.h"

#include <cstddef>

namespace
{

/// Every other byte, from `first` on, a NUL and every byte between them none, over the piece
/// up to its line feed (which a UTF-16 line end splits from its NUL); at least two characters.
bool NulEveryOtherByte(std::string_view piece, std::size_t first) noexcept
{
    if (!piece.empty() && piece.back() == '\n')
        piece.remove_suffix(1);
    if (piece.size() < 4)
        return false;
    for (std::size_t i = 0; i < piece.size(); ++i)
    {
        const bool bShouldBeNul = i % 2 == first;
        if ((piece[i] == '\0') != bShouldBeNul)
            return false;
    }
    return true;
}

} // namespace

ForeignFile KindOfFirstPiece(std::string_view piece) noexcept
{
    if (piece.starts_with("%PDF-"))
        return ForeignFile::Pdf;
    if (piece.starts_with(std::string_view("PK\x03\x04", 4)) || piece.starts_with(std::string_view("PK\x05\x06", 4)))
        return ForeignFile::ZipDocument;
    if (piece.starts_with("\xFF\xFE") || piece.starts_with("\xFE\xFF"))
        return ForeignFile::Utf16Text;
    const bool bHoldsNul = piece.find('\0') != std::string_view::npos;
    if (bHoldsNul && (piece.starts_with("MZ") || piece.starts_with("\x7F"
                                                                   "ELF")))
        return ForeignFile::Executable;
    // UTF-16 without a byte order mark: little-endian ASCII has its NULs at odd places, and the
    // line feed's NUL begins the next piece, so that one starts with a NUL.
    if (bHoldsNul && (NulEveryOtherByte(piece, 1) || NulEveryOtherByte(piece, 0)))
        return ForeignFile::Utf16Text;
    return ForeignFile::None;
}
