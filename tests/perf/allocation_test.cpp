// A steady frame of a shipped scene makes no heap allocation. This file replaces the test
// program's global allocation functions with counting ones; they count only while a test turns
// counting on, and keep the call stacks of the first few allocations so a failure says where.
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_types.h"
#include "levels/GameMaster.h"
#include "platform/input/input.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"
#include "temp_dir.h"
#include "platform/store/settings_store.h"
#include "progression/LockingManagementModren.h"
#include "wildlife/camera_cs.h"

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

constexpr int kKeptStacks = 8;
constexpr int kStackDepth = 32;
void* g_stacks[kKeptStacks][kStackDepth];
int g_stackDepths[kKeptStacks];
thread_local bool t_recordingStack = false;  // backtrace may allocate on its own; that is not the frame's
void* volatile g_probeSink = nullptr;        // keeps the probe's allocation from being optimised away

void noteAllocation() {
    if (!g_counting.load(std::memory_order_relaxed) || t_recordingStack) return;
    const long n = g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (n < kKeptStacks) {
        t_recordingStack = true;
        g_stackDepths[n] = backtrace(g_stacks[n], kStackDepth);
        t_recordingStack = false;
    }
}

void* allocate(std::size_t size) {
    noteAllocation();
    if (size == 0) size = 1;
    for (;;) {
        if (void* p = std::malloc(size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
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

/// The kept call stacks, one frame a line; resolve the offsets with `addr2line -Cfe hunt_tests`.
std::string keptStacks() {
    std::string out;
    const long kept = std::min<long>(g_allocations.load(), kKeptStacks);
    for (long i = 0; i < kept; ++i) {
        out += "allocation " + std::to_string(i + 1) + ":\n";
        char** lines = backtrace_symbols(g_stacks[i], g_stackDepths[i]);
        for (int f = 1; lines && f < g_stackDepths[i]; ++f) out += std::string("  ") + lines[f] + "\n";
        std::free(lines);
    }
    return out;
}

class CountingAllocations {
public:
    CountingAllocations() {
        g_allocations = 0;
        g_counting = true;
    }
    ~CountingAllocations() { g_counting = false; }
    CountingAllocations(const CountingAllocations&) = delete;
    CountingAllocations& operator=(const CountingAllocations&) = delete;
};

}  // namespace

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

namespace hunt {
namespace {

constexpr double kDt = 0.02;

TEST(SteadyFrameAllocations, DesertHuntFrameMakesNone) {
    registerGameTypes();
    LockingManagementModren::LevelNumberMMD = 1;  // process-wide: other tests may have moved it
    test::TempDir data("allocation");
    Engine engine(EngineOptions{HUNT_CONTENT_DIR, data.path(), 1, false});
    engine.store().setString("mode", "modernDay");
    engine.loadScene("Desert");
    // The load, every start, the first text of each label and the one-off growth of the
    // engine's lists all happen in the warm-up.
    for (int i = 0; i < 200; ++i) engine.frame(kDt);
    ASSERT_EQ(engine.activeScene().name, "Desert");
    void* warm[1];
    backtrace(warm, 1);  // its first call loads the unwinder, outside the count

    // A zero is only worth something if these allocation functions are the ones in use.
    {
        CountingAllocations counting;
        std::vector<char> probe(static_cast<size_t>(engine.time().frameCount));
        g_probeSink = probe.data();
    }
    ASSERT_EQ(g_allocations.load(), 1);

    long allocations = 0;
    {
        CountingAllocations counting;
        for (int i = 0; i < 1000; ++i) engine.frame(kDt);
        allocations = g_allocations.load();
    }

    // Still mid-hunt: the count is of play frames, not of a game-over screen.
    GameMaster* master = engine.findFirst<GameMaster>();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->PanelName, "GamePlayPanel");
    EXPECT_EQ(allocations, 0) << keptStacks();
}


// The log takes its memory once: distinct lines, lines beyond the short-string size and the
// engine's formatted diagnostics cost nothing as they come, also once the oldest give way.
TEST(SteadyFrameAllocations, WritingLogLinesMakesNone) {
    Log log;
    log.info("first");
    long allocations = 0;
    {
        CountingAllocations counting;
        for (int i = 0; i < 3 * static_cast<int>(Log::kRingLines); ++i) {
            log.setClock(i, i * kDt);
            if (i % 3 == 0) log.engineInfo("mediation ads: load {} {}", "INTERSTITIAL", i);
            else log.info(i % 2 ? "a line longer than a short string holds" : "another line longer than that one");
        }
        allocations = g_allocations.load();
    }
    EXPECT_EQ(log.entries().size(), Log::kRingLines);
    EXPECT_EQ(log.entries()[Log::kRingLines - 3].text, "[engine] mediation ads: load INTERSTITIAL " + std::to_string(3 * Log::kRingLines - 3));
    EXPECT_EQ(allocations, 0) << keptStacks();
}

// A driving scene at speed: the vehicle's controller, wheels, sounds and lights, its trails laid
// behind it, the chase camera and the driving screen's pads, with the sirens or the rotor going.
TEST(SteadyFrameAllocations, DrivingFrameMakesNone) {
    struct Case {
        const char* scene;
        int car;
    };
    for (const Case& c : {Case{"Town_Highway_Night", 2}, Case{"FreeRoam", 8}, Case{"Arena", 6}}) {
        registerGameTypes();
        test::TempDir data("allocation");
        Engine engine(EngineOptions{HUNT_CONTENT_DIR, data.path(), 1, false});
        engine.store().setInt("CarIndex", c.car);
        engine.loadScene(c.scene);
        engine.input().setAxis("Vertical", 1);
        engine.input().setAxis("Horizontal", 0.3f);
        for (int i = 0; i < 200; ++i) engine.frame(kDt);
        ASSERT_EQ(engine.activeScene().name, c.scene);
        ASSERT_NE(engine.findWithTag("Player"), nullptr);

        long allocations = 0;
        {
            CountingAllocations counting;
            for (int i = 0; i < 600; ++i) {
                if (i % 150 == 0) engine.input().setAxis("Horizontal", i % 300 == 0 ? -0.3f : 0.3f);
                engine.frame(kDt);
            }
            allocations = g_allocations.load();
        }
        EXPECT_EQ(allocations, 0) << c.scene << "\n" << keptStacks();
    }
}

// The main menu at rest: the settings switches applied every frame, the indicators, the paid
// entries' buy buttons, the coin labels and the playlist moving on to its next track.
TEST(SteadyFrameAllocations, MainMenuFrameMakesNone) {
    registerGameTypes();
    test::TempDir data("allocation");
    Engine engine(EngineOptions{HUNT_CONTENT_DIR, data.path(), 1, false});
    engine.loadScene("MainMenu");
    for (int i = 0; i < 200; ++i) engine.frame(kDt);
    ASSERT_EQ(engine.activeScene().name, "MainMenu");

    long allocations = 0;
    {
        CountingAllocations counting;
        for (int i = 0; i < 1500; ++i) engine.frame(kDt);  // 30 s: past the end of the first track
        allocations = g_allocations.load();
    }
    EXPECT_EQ(allocations, 0) << keptStacks();
}

// The other scenes of the build left running on their own: the splash moving on to the menu and
// its adverts loading and showing, the weapon screen waiting for a press, the jungle with its herd
// wandering, the mountain with its probe looking at nothing, the creature viewer with its hint,
// the day highway.
TEST(SteadyFrameAllocations, SceneLeftRunningMakesNone) {
    for (const char* scene : {"Boot", "Inventory", "Jungle", "Mountain", "CreatureViewer", "Town_Highway"}) {
        registerGameTypes();
        test::TempDir data("allocation");
        Engine engine(EngineOptions{HUNT_CONTENT_DIR, data.path(), 1, false});
        engine.store().setString("mode", "modernDay");
        engine.loadScene(scene);
        for (int i = 0; i < 200; ++i) engine.frame(kDt);
        const std::string running = engine.activeScene().name;
        long allocations = 0;
        {
            CountingAllocations counting;
            for (int i = 0; i < 600; ++i) engine.frame(kDt);
            allocations = g_allocations.load();
        }
        EXPECT_EQ(engine.activeScene().name, running) << scene;
        EXPECT_EQ(allocations, 0) << scene << " (running " << running << ")\n" << keptStacks();
    }
}

// The creature viewer with its side panel open: the keys, the frame rate, the model's settings
// and the buttons drawn every frame.
TEST(SteadyFrameAllocations, CreatureViewerPanelMakesNone) {
    registerGameTypes();
    test::TempDir data("allocation");
    Engine engine(EngineOptions{HUNT_CONTENT_DIR, data.path(), 1, false});
    engine.loadScene("CreatureViewer");
    engine.input().setPointer({2, 300});  // at the left edge: the panel opens and stays open
    for (int i = 0; i < 200; ++i) engine.frame(kDt);
    ASSERT_EQ(engine.activeScene().name, "CreatureViewer");
    engine.input().setPointer({100, 300});
    for (int i = 0; i < 100; ++i) engine.frame(kDt);
    const camera_cs* viewer = engine.findFirst<camera_cs>();
    ASSERT_TRUE(viewer && viewer->gui);
    long allocations = 0;
    {
        CountingAllocations counting;
        for (int i = 0; i < 600; ++i) engine.frame(kDt);
        allocations = g_allocations.load();
    }
    EXPECT_EQ(allocations, 0) << keptStacks();
}

}  // namespace
}  // namespace hunt
