#pragma once

// The XXH3-128 state functions, compiled twice from the same library header: once for every
// x86-64 processor (SSE2) and once with AVX2, which hashes about three times as fast. The
// hasher picks one when it is made. Both give the same digests; the state is the library's
// XXH3_state_t, which has the same layout in both, held by the caller in storage of
// kContentHashStateBytes aligned to 64.

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kContentHashStateBytes = 576;
inline constexpr std::size_t kContentHashStateAlignment = 64;

struct ContentHashKernel
{
    void (*reset)(void* state);
    void (*update)(void* state, const void* data, std::size_t size);
    void (*digest)(const void* state, std::uint64_t& high, std::uint64_t& low);
};

extern const ContentHashKernel kContentHashSse2;
extern const ContentHashKernel kContentHashAvx2;
