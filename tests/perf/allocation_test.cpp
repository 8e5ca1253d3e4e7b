// A steady frame of a shipped scene makes no heap allocation. The test program links the counting
// allocator (tests/support), which counts only while a CountingAllocations is alive and keeps the
// call stacks of the first few allocations so a failure says where.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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
#include "support/counting_allocator.h"
#include "temp_dir.h"
#include "platform/store/settings_store.h"
#include "progression/LockingManagementModren.h"
#include "wildlife/camera_cs.h"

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
    // A zero is only worth something if the counting allocation functions are the ones in use.
    ASSERT_TRUE(test::countingAllocatorInUse());

    long allocations = 0;
    {
        test::CountingAllocations counting;
        for (int i = 0; i < 1000; ++i) engine.frame(kDt);
        allocations = counting.count();
    }

    // Still mid-hunt: the count is of play frames, not of a game-over screen.
    GameMaster* master = engine.findFirst<GameMaster>();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->PanelName, "GamePlayPanel");
    EXPECT_EQ(allocations, 0) << test::keptAllocationStacks();
}


// The log takes its memory once: distinct lines, lines beyond the short-string size and the
// engine's formatted diagnostics cost nothing as they come, also once the oldest give way.
TEST(SteadyFrameAllocations, WritingLogLinesMakesNone) {
    Log log;
    log.info("first");
    long allocations = 0;
    {
        test::CountingAllocations counting;
        for (int i = 0; i < 3 * static_cast<int>(Log::kRingLines); ++i) {
            log.setClock(i, i * kDt);
            if (i % 3 == 0) log.engineInfo("mediation ads: load {} {}", "INTERSTITIAL", i);
            else log.info(i % 2 ? "a line longer than a short string holds" : "another line longer than that one");
        }
        allocations = counting.count();
    }
    EXPECT_EQ(log.entries().size(), Log::kRingLines);
    EXPECT_EQ(log.entries()[Log::kRingLines - 3].text, "[engine] mediation ads: load INTERSTITIAL " + std::to_string(3 * Log::kRingLines - 3));
    EXPECT_EQ(allocations, 0) << test::keptAllocationStacks();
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
            test::CountingAllocations counting;
            for (int i = 0; i < 600; ++i) {
                if (i % 150 == 0) engine.input().setAxis("Horizontal", i % 300 == 0 ? -0.3f : 0.3f);
                engine.frame(kDt);
            }
            allocations = counting.count();
        }
        EXPECT_EQ(allocations, 0) << c.scene << "\n" << test::keptAllocationStacks();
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
        test::CountingAllocations counting;
        for (int i = 0; i < 1500; ++i) engine.frame(kDt);  // 30 s: past the end of the first track
        allocations = counting.count();
    }
    EXPECT_EQ(allocations, 0) << test::keptAllocationStacks();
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
            test::CountingAllocations counting;
            for (int i = 0; i < 600; ++i) engine.frame(kDt);
            allocations = counting.count();
        }
        EXPECT_EQ(engine.activeScene().name, running) << scene;
        EXPECT_EQ(allocations, 0) << scene << " (running " << running << ")\n" << test::keptAllocationStacks();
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
        test::CountingAllocations counting;
        for (int i = 0; i < 600; ++i) engine.frame(kDt);
        allocations = counting.count();
    }
    EXPECT_EQ(allocations, 0) << test::keptAllocationStacks();
}

}  // namespace
}  // namespace hunt
