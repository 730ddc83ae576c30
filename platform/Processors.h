#pragma once

// How many processors the program may run on: its affinity, which a user or a pinned service
// may have narrowed to fewer than the machine has. One file per platform (Processors-posix.cpp,
// Processors-win32.cpp).

#include <cstddef>

/// The processors the process may run on; at least 1. Where the system cannot tell, 2: a
/// second thread then is worth its start.
std::size_t UsableProcessors() noexcept;
