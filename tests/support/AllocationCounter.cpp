/*
 * Counts heap allocations by standing in for the C library's allocation functions, which add to
 * one counter for the whole process and pass the request on. With a sanitizer, the counter is fed
 * from its hook instead. An AllocationCounter remembers the total at its construction and answers
 * the difference.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstddef>

namespace {

std::atomic<unsigned> gAllocations{0};

void countAllocation() {
    // Relaxed order is enough, as the counter guards no other data; the addition is still atomic,
    // so no allocation is lost between threads.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

#pragma GCC visibility push(default)
extern "C" {

#ifdef FENWIX_SANITIZED

// A sanitizer has an allocator of its own, which calls this.
void __sanitizer_malloc_hook(const volatile void*, std::size_t) {
    countAllocation();
}

#else

// These are glibc's own entry points. Calling malloc from the replacement would recurse without
// end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) noexcept {
    countAllocation();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    countAllocation();
    return __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) noexcept {
    // Each call counts, even one that resizes the block in place or shrinks it.
    countAllocation();
    return __libc_realloc(memory, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    countAllocation();
    return __libc_memalign(alignment, size);
}

#endif
}
#pragma GCC visibility pop

namespace fenwix::test {

AllocationCounter::AllocationCounter() : start(gAllocations.load()) {}

int AllocationCounter::count() const {
    // The unsigned difference stays right if the total wraps round between the two readings.
    return static_cast<int>(gAllocations.load() - start);
}

}  // namespace fenwix::test
