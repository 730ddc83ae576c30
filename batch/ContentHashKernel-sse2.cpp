// The hasher's functions for every x86-64 processor (SSE2).
// Both kernels include the library header and no header of the C++ library with inline
// functions, so that nothing compiled with AVX2 here can stand in for code that every
// processor runs.
#include "batch/ContentHashKernel.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

static_assert(sizeof(XXH3_state_t) <= kContentHashStateBytes && alignof(XXH3_state_t) <= kContentHashStateAlignment);

const ContentHashKernel kContentHashSse2 = {
    [](void* state) { XXH3_128bits_reset(static_cast<XXH3_state_t*>(state)); },
    [](void* state, const void* data, std::size_t size) {
        XXH3_128bits_update(static_cast<XXH3_state_t*>(state), data, size);
    },
    [](const void* state, std::uint64_t& high, std::uint64_t& low) {
        const XXH128_hash_t digest = XXH3_128bits_digest(static_cast<const XXH3_state_t*>(state));
        high = digest.high64;
        low = digest.low64;
    },
};
