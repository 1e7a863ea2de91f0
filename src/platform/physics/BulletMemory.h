#pragma once
// Bullet's memory as the physics scene sets it up: every block Bullet takes comes from a pool of small
// blocks or is counted (the benchmarks' and the game's steady-frame figures), and its pools and pair table
// are sized from the bodies the world is expected to hold.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

namespace bullet_memory {
// Bullet's pools hold this many manifolds and pair algorithms per body expected (a body touches the
// floor and a few neighbours); beyond them it takes each new one from the heap.
constexpr int PAIRS_PER_BODY = 6;

// Routes Bullet's allocations through the counting pool; returns 0 so that it can run in an initialiser.
int InstallCountingAllocator();
// Heap blocks Bullet asked for since start.
uint64_t HeapBlocks();

std::unique_ptr<btDefaultCollisionConfiguration> MakeConfiguration(int bodies);

// Bullet's pair table with room for this many pairs from the start: it would otherwise double (and rehash)
// while a crowd gathers. Its hash tables must match the pair array's capacity, a power of two, as its
// own growing leaves them.
class ReservedPairCache : public btHashedOverlappingPairCache {
public:
    explicit ReservedPairCache(int pairs);
};
} // namespace bullet_memory
