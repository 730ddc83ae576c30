#pragma once

/// True for the control bytes 0x00 to 0x1F and 0x7F: bytes that would break a line of the
/// import file or of a message, or forge one, if a path carried them there as they are.
constexpr bool IsControlByte(char c) noexcept
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}
