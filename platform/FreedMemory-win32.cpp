#include "platform/FreedMemory.h"

// The process heap of Windows serves every thread from one heap: what a thread freed is there
// for the next allocation of any other, and nothing stays apart.
void ReturnFreedMemory() noexcept {}
