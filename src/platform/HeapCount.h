#pragma once
// Heap blocks the process has taken: ours, as counted by the binary's allocation operators (the game's and
// the benchmarks' replace the global ones and call Count), and the physics library's, which takes its
// blocks through an allocator of ours. A binary that does not count reads 0 for ours.
#include <cstdint>

namespace HeapCount {
// One block taken through operator new (any thread).
void Count() noexcept;
uint64_t Ours();
uint64_t Bullet();
// Hands the free pages inside the heap back to the system (glibc; elsewhere nothing). Called as a level
// begins or ends: a session's peak is its resident memory, which freed blocks would otherwise keep.
void GiveBackFreePages();
} // namespace HeapCount
