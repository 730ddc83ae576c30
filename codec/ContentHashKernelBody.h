// The body of one content-hash kernel: the XXH3-128 state functions of the library, compiled
// for the instruction set of the file that includes this one, under the name that file gives
// as RTF_CONTENT_HASH_KERNEL. Included by ContentHashKernel-sse2.cpp and -avx2.cpp only.
#include "codec/ContentHashKernel.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

static_assert(sizeof(XXH3_state_t) <= kContentHashStateBytes && alignof(XXH3_state_t) <= kContentHashStateAlignment);

const ContentHashKernel RTF_CONTENT_HASH_KERNEL = {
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
