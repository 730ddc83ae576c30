// The Windows heap gives back the pages of large freed blocks by itself: nothing to ask.
#include "platform/FreeMemory.h"

void ReturnFreeMemory() {}
