#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace fenwix {

/// The size of a cache line on the processors that we run on.
inline constexpr std::size_t kCacheLine = 64;

/// Allocates on cache lines, so that no wide vector of a block that starts there straddles two.
template <typename Value>
struct CacheAlignedAllocator {
    using value_type = Value;

    CacheAlignedAllocator() = default;
    template <typename Other>
    CacheAlignedAllocator(const CacheAlignedAllocator<Other>&) {}

    Value* allocate(std::size_t count) {
        return static_cast<Value*>(
            ::operator new(count * sizeof(Value), std::align_val_t(kCacheLine)));
    }

    void deallocate(Value* values, std::size_t count) {
        ::operator delete(values, count * sizeof(Value), std::align_val_t(kCacheLine));
    }

    template <typename Other>
    bool operator==(const CacheAlignedAllocator<Other>&) const {
        return true;
    }
};

template <typename Value>
using CacheAlignedVector = std::vector<Value, CacheAlignedAllocator<Value>>;

}  // namespace fenwix
