// glibc keeps freed memory once large blocks have been freed, and gives it back on request.
#include "platform/FreeMemory.h"

#include <cstdlib> // which C library it is
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReturnFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
