#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace fenwix {

/// The size of a cache line and of a page on the processors that we run on.
inline constexpr std::size_t kCacheLine = 64;
inline constexpr std::size_t kPageSize = 4096;

/// Allocates on boundaries of `kAlignment` bytes.
template <typename Value, std::size_t kAlignment>
struct AlignedAllocator {
    using value_type = Value;

    template <typename Other>
    struct rebind {
        using other = AlignedAllocator<Other, kAlignment>;
    };

    AlignedAllocator() = default;
    template <typename Other>
    AlignedAllocator(const AlignedAllocator<Other, kAlignment>&) {}

    Value* allocate(std::size_t count) {
        return static_cast<Value*>(
            ::operator new(count * sizeof(Value), std::align_val_t(kAlignment)));
    }

    void deallocate(Value* values, std::size_t) {
        ::operator delete(values, std::align_val_t(kAlignment));
    }

    template <typename Other>
    bool operator==(const AlignedAllocator<Other, kAlignment>&) const {
        return true;
    }
};

template <typename Value, std::size_t kAlignment>
using AlignedVector = std::vector<Value, AlignedAllocator<Value, kAlignment>>;

/// On cache lines, so that no wide vector of a block that starts there straddles two.
template <typename Value>
using CacheAlignedVector = AlignedVector<Value, kCacheLine>;

}  // namespace fenwix
