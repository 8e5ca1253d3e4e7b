/*
 * Replaces the program's global new and delete with versions built on malloc, aligned_alloc and
 * free that can count. Every form of new goes through allocate() or allocateAligned(), and both
 * first call noteAllocation(), which does nothing until a CountingAllocations object switches
 * counting on. The total and the kept stacks are globals shared by all threads, so counters must
 * not overlap: a second one resets the total, and its end stops counting for both. The stacks stay
 * readable after a counter ends, until the next one starts.
 */
#include "support/counting_allocator.h"

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Tells noteAllocation() whether to count, so allocations outside a counter's lifetime cost one
// relaxed load.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

constexpr int kKeptStacks = 8;
constexpr int kStackDepth = 32;
// Fixed storage, because recording a stack must not itself go through the allocator being counted.
void* g_stacks[kKeptStacks][kStackDepth];
int g_stackDepths[kKeptStacks];
thread_local bool t_recordingStack = false;  // backtrace may allocate on its own; that is not the frame's
void* volatile g_probeSink = nullptr;        // keeps the probe's allocation from being optimised away

void noteAllocation() {
    // The thread-local flag stops recursion: an allocation made by backtrace() would otherwise be
    // counted and try to record a stack of its own.
    if (!g_counting.load(std::memory_order_relaxed) || t_recordingStack) return;
    // fetch_add returns the previous total, so each thread gets its own number. Numbers 0 to 7 are
    // slots in g_stacks; later allocations are only counted.
    const long n = g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (n < kKeptStacks) {
        t_recordingStack = true;
        g_stackDepths[n] = backtrace(g_stacks[n], kStackDepth);
        t_recordingStack = false;
    }
}

void* allocate(std::size_t size) {
    noteAllocation();
    // malloc(0) may return null, while operator new must return a non-null pointer even for zero
    // bytes.
    if (size == 0) size = 1;
    for (;;) {
        if (void* p = std::malloc(size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        // The handler may free memory, install another handler or throw; if it returns, the
        // allocation is tried again.
        handler();
    }
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    noteAllocation();
    std::size_t a = static_cast<std::size_t>(alignment);
    if (a < sizeof(void*)) a = sizeof(void*);
    // aligned_alloc takes only whole multiples of the alignment.
    size = size == 0 ? a : (size + a - 1) / a * a;
    for (;;) {
        if (void* p = std::aligned_alloc(a, size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

template <class F>
void* allocateNoThrow(F&& f) noexcept {
    try {
        return f();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

namespace hunt::test {

CountingAllocations::CountingAllocations() {
    // Zeroed before counting is switched on, so nothing counted is lost to the reset.
    g_allocations = 0;
    g_counting = true;
}

CountingAllocations::~CountingAllocations() { g_counting = false; }

long CountingAllocations::count() const { return g_allocations.load(); }

std::string keptAllocationStacks() {
    std::string out;
    // Fixed before the loop, so strings built here under a live counter do not lengthen the
    // report.
    const long kept = std::min<long>(g_allocations.load(), kKeptStacks);
    for (long i = 0; i < kept; ++i) {
        out += "allocation " + std::to_string(i + 1) + ":\n";
        char** lines = backtrace_symbols(g_stacks[i], g_stackDepths[i]);
        // Frame 0 is the recording function itself and is skipped. If the symbols could not be
        // produced, lines is null and the allocation keeps only its heading.
        for (int f = 1; lines && f < g_stackDepths[i]; ++f) out += std::string("  ") + lines[f] + "\n";
        // backtrace_symbols returns a single malloc block holding the pointers and their texts, so
        // one free releases it all.
        std::free(lines);
    }
    return out;
}

bool countingAllocatorInUse() {
    void* warm[1];
    // The first backtrace may allocate while loading its support library; doing that here keeps it
    // out of the count.
    backtrace(warm, 1);
    long n = 0;
    {
        CountingAllocations counting;
        std::vector<char> probe(32);
        g_probeSink = probe.data();
        // Read while the counter is alive. If the replaced functions were not in use, the vector's
        // one allocation would go unseen and n would be 0.
        n = counting.count();
    }
    return n == 1;
}

}  // namespace hunt::test

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocateNoThrow([n] { return allocate(n); }); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocateNoThrow([n] { return allocate(n); }); }
void* operator new(std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateNoThrow([n, a] { return allocateAligned(n, a); });
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateNoThrow([n, a] { return allocateAligned(n, a); });
}
// One free serves every form of delete, since memory from malloc and from aligned_alloc is
// released the same way.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
