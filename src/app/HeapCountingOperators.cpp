// The game binary's global allocation operators: the system's heap, each block counted (HeapCount), so a
// run's report can say what its frames took from the heap. Linked into the game binary only: the benchmarks
// count with operators of their own, and the tests use the standard ones.
#include "app/HeapStacks.h"
#include "platform/HeapCount.h"

#include <cstdlib>
#include <new>

namespace {
void Count(std::size_t size) {
    HeapCount::Count();
    HeapStacks::Record(size);
}

void* Allocate(std::size_t size) {
    Count(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    std::abort(); // the game throws nothing: out of memory ends it
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Count(size);
    const std::size_t a = static_cast<std::size_t>(align);
    size = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, size ? size : a)) return p;
    std::abort();
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Count(size);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
