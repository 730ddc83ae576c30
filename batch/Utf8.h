#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// Appends the UTF-8 bytes of a Unicode code point (at most 0x10FFFF).
void AppendUtf8(std::string& out, std::uint32_t codePoint);

/// The length of the valid UTF-8 sequence that starts at text[at] (1 for an ASCII byte), or 0
/// when none does: a stray continuation byte, an overlong form, a surrogate, a cut sequence.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);
