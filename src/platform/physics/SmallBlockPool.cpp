/*
 * Serves fixed-size blocks from large slabs, using a list whose links lie inside the free blocks
 * themselves. Slabs go back to the heap only in the destructor, so no block may be used after
 * that.
 */
#include "platform/physics/SmallBlockPool.h"

#include <cstdlib>
#include <functional>

SmallBlockPool::~SmallBlockPool() {
    for (char* slab : _slabs)
        std::free(slab);
}

void* SmallBlockPool::Take() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_free) return nullptr;
    FreeBlock* block = _free;
    _free = block->next;
    return block;
}

void SmallBlockPool::AddSlab() {
    // Allocated before the lock is taken, so other threads do not wait on the heap.
    char* slab = static_cast<char*>(std::malloc(BLOCK * SLAB_BLOCKS));
    if (!slab) return;
    std::lock_guard<std::mutex> lock(_mutex);
    _slabs.push_back(slab);
    // Going backwards leaves the lowest address at the head of the list.
    for (size_t i = SLAB_BLOCKS; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(slab + i * BLOCK);
        block->next = _free;
        _free = block;
    }
}

// Reads _slabs without locking: the caller must hold _mutex, as Give does.
bool SmallBlockPool::Owns(const void* block) const {
    // Compared as std::less does, which orders any two pointers.
    const std::less<const void*> before;
    for (const char* slab : _slabs)
        if (!before(block, slab) && before(block, slab + BLOCK * SLAB_BLOCKS)) return true;
    return false;
}

bool SmallBlockPool::Give(void* block) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!Owns(block)) return false;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = _free;
    _free = freed;
    return true;
}
