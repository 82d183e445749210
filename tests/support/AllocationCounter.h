#pragma once

namespace fenwix::test {

/// Counts the heap allocations made since its construction, by any thread and in any module.
class AllocationCounter {
public:
    AllocationCounter();

    int count() const;

private:
    unsigned start;
};

}  // namespace fenwix::test
