#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

/// `length` bytes 'a' of which each is, one time in `oneIn` on average, replaced by a byte drawn
/// from `alphabet`: a random file of ordinary text with the bytes that matter strewn in. Draws
/// from `random` byte by byte, so the same generator state gives the same file.
std::string StrewnBytes(std::mt19937& random, std::size_t length, std::size_t oneIn, std::string_view alphabet);
