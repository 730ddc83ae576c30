// The hasher's functions for every x86-64 processor (SSE2).
// Both kernels include the library header and no header of the C++ library with inline
// functions, so that nothing compiled with AVX2 can stand in for code that every processor runs.
#define RTF_CONTENT_HASH_KERNEL kContentHashSse2
#include "codec/ContentHashKernelBody.h"
