#pragma once
// Bullet's small blocks (broadphase tree nodes and proxies, shapes) kept for reuse behind its allocator
// hook. A body that falls asleep or wakes moves its leaf between the broadphase's two trees, and each move
// frees one node and takes another: from the heap, on a step in steady play. Blocks handed out here come
// from slabs of this pool, so a freed block is told apart from any other by its address alone.
#include <cstddef>
#include <mutex>
#include <vector>

class SmallBlockPool {
public:
    // The largest request served; larger ones go to the heap.
    static constexpr size_t BLOCK = 128;

    SmallBlockPool() = default;
    ~SmallBlockPool();
    SmallBlockPool(const SmallBlockPool&) = delete;
    SmallBlockPool& operator=(const SmallBlockPool&) = delete;

    // A free block, or null when the slabs are full and the heap would have to give a new one (the caller
    // then calls AddSlab, which is the only heap use).
    void* Take();
    void AddSlab();
    // Takes the block back if it is one of the pool's; false for any other pointer.
    bool Give(void* block);

private:
    static constexpr size_t SLAB_BLOCKS = 4096;

    struct FreeBlock {
        FreeBlock* next;
    };
    bool Owns(const void* block) const;

    std::mutex _mutex;
    std::vector<char*> _slabs;
    FreeBlock* _free = nullptr;
};
