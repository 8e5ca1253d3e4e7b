#pragma once
// Linking counting_allocator.cpp into a test program replaces its global allocation functions
// with ones that count while a CountingAllocations is alive (on every thread) and keep the call
// stacks of the first few allocations, so a failure says where they came from.
#include <string>

namespace hunt::test {

class CountingAllocations {
public:
    CountingAllocations();
    ~CountingAllocations();
    CountingAllocations(const CountingAllocations&) = delete;
    CountingAllocations& operator=(const CountingAllocations&) = delete;

    /// Allocations since this counter started.
    long count() const;
};

/// The kept call stacks, one frame a line; resolve the offsets with `addr2line -Cfe <test program>`.
std::string keptAllocationStacks();

/// True when the counting functions are the ones in use: one allocation under a counter counts one.
/// Also loads the unwinder (its first use allocates), so call it before counting a frame.
bool countingAllocatorInUse();

}  // namespace hunt::test
