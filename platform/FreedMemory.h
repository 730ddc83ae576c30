#pragma once

/// Gives the heap's free memory back to the system where the C library can: the memory a
/// helper thread held for a while stays with its own heap otherwise, resident beside what the
/// rest of the run holds after it. A hint, never a failure.
void ReturnFreedMemory() noexcept;
