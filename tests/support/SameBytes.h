#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

/// The bytes with the field separator 0x03 as {SEP}, CR as {CR}, LF as {LF} plus a line break,
/// and every other control or non-ASCII byte as {0xHH}.
std::string Visible(std::string_view bytes);

/// Passes when both byte strings are equal; otherwise names the first differing offset and the
/// sizes, and shows both around that offset with the bytes made visible.
::testing::AssertionResult SameBytes(std::string_view expected, std::string_view actual);
