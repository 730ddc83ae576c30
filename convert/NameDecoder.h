#pragma once

#include <cstddef>
#include <string>

/// Turns the RTF escapes of a name into the characters they stand for, as bytes of code page
/// 1252, the one the statistics database reads. The conversion engine knows no code page of
/// its own: the run gives it one of these when names are to be decoded.
class INameDecoder
{
public:
    virtual ~INameDecoder() = default;
    /// Decodes `name` in place: \'hh escapes and bytes from 0x80 are characters of the report's
    /// `codePage` (0 for none named: 1252), \uN a Unicode character (its fallback skipped),
    /// \\ \{ \} the character itself. A character that code page 1252 cannot hold keeps its
    /// escape (a byte becomes its \'hh escape); gives how many did.
    virtual std::size_t Decode(std::string& name, int codePage) const = 0;
};
