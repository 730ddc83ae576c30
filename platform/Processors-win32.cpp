#include "platform/Processors.h"

#include <windows.h>

#include <bit>

std::size_t UsableProcessors() noexcept
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) == 0)
        return 2;
    // A process of more than one processor group has a mask of 0 here and may use them all.
    if (process == 0)
        return 2;
    return static_cast<std::size_t>(std::popcount(static_cast<unsigned long long>(process)));
}
