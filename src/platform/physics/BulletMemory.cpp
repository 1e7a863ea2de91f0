/*
 * Serves Bullet's memory requests from a shared pool of small blocks, with malloc behind it, and
 * counts the trips to the heap. It also sizes Bullet's own pools and pair table up front from the
 * expected load.
 */
#include "platform/physics/BulletMemory.h"

#include "platform/physics/CapsuleBoxAlgorithm.h"
#include "platform/physics/SmallBlockPool.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace {
std::atomic<uint64_t> g_bulletAllocations{0};
constexpr int SMALLEST_POOL = 1024;

// Never destroyed: Bullet may free blocks while other statics go away at exit.
SmallBlockPool& Blocks() {
    static auto* pool = new SmallBlockPool();
    return *pool;
}

void* CountedAlloc(size_t size) {
    if (size <= SmallBlockPool::BLOCK) {
        void* block = Blocks().Take();
        if (!block) {
            // A slab counts as one heap block. If the pool still has nothing to give, the request
            // falls through to malloc and counts again.
            ++g_bulletAllocations;
            Blocks().AddSlab();
            block = Blocks().Take();
        }
        if (block) return block;
    }
    ++g_bulletAllocations;
    return std::malloc(size);
}
void CountedFree(void* p) {
    if (p && !Blocks().Give(p)) std::free(p);
}
} // namespace

namespace bullet_memory {
int InstallCountingAllocator() {
    btAlignedAllocSetCustom(CountedAlloc, CountedFree);
    return 0;
}

uint64_t HeapBlocks() {
    return g_bulletAllocations.load();
}

std::unique_ptr<btDefaultCollisionConfiguration> MakeConfiguration(int bodies) {
    btDefaultCollisionConstructionInfo info;
    // 170 bodies need 1020 and get the minimum of 1024; 171 get 1026.
    info.m_defaultMaxPersistentManifoldPoolSize = std::max(SMALLEST_POOL, PAIRS_PER_BODY * bodies);
    info.m_defaultMaxCollisionAlgorithmPoolSize = std::max(SMALLEST_POOL, PAIRS_PER_BODY * bodies);
    // The algorithm pool's elements must be large enough to hold this class.
    info.m_customCollisionAlgorithmMaxElementSize = static_cast<int>(sizeof(CapsuleBoxAlgorithm));
    return std::make_unique<btDefaultCollisionConfiguration>(info);
}

ReservedPairCache::ReservedPairCache(int pairs) {
    // Rounds up to a power of two: 5000 pairs give 8192.
    int capacity = 2;
    while (capacity < pairs)
        capacity *= 2;
    getOverlappingPairArray().reserve(capacity);
    m_hashTable.resize(capacity);
    m_next.resize(capacity);
    for (int i = 0; i < capacity; ++i)
        m_hashTable[i] = m_next[i] = BT_NULL_PAIR;
}
} // namespace bullet_memory
