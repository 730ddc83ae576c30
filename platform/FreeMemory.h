#pragma once

// The memory the program has freed, given back to the system. The C library keeps freed
// memory for later allocations; after a large list was made and let go (the names of a folder
// of a hundred thousand reports), what it kept would stay resident beside what the run holds
// next, and the run's peak would hold both.

/// Gives the system the free memory that the C library holds, where it can.
void ReturnFreeMemory();
