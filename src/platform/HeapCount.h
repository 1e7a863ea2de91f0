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
} // namespace HeapCount
