#pragma once

#include "convert/NameDecoder.h"

#include <cstdint>
#include <optional>

/// The byte of code page 1252 that shows `codePoint`; none for a character it cannot hold.
std::optional<char> Cp1252ByteOf(std::uint32_t codePoint) noexcept;

/// Decodes names as INameDecoder says, with the code page tables of codec/CodePage.
class CRtfNameDecoder final : public INameDecoder
{
public:
    std::size_t Decode(std::string& name, int codePage) const override;
};
