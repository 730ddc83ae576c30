/*
 * Counts the processors in the calling thread's affinity mask, with 2 as the fallback when the
 * query fails.
 */
#include "platform/Processors.h"

#include <sched.h>

std::size_t UsableProcessors() noexcept
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 2;
    const int count = CPU_COUNT(&set);
    return count > 0 ? static_cast<std::size_t>(count) : 1;
}
