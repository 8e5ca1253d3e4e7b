// A steady frame in the window makes no heap allocation: the scene's passes, the UI painted over
// it, the pointer's hit test and the window's own step reuse what earlier frames took.
#include "levels/GameMaster.h"
#include "platform/object/game_object.h"
#include "support/counting_allocator.h"
#include "window/window_fixture.h"

namespace hunt::test {
namespace {

class SteadyFrameWindowTest : public WindowTest {
protected:
    /// Allocations over `n` frames after `warmUp` frames (the load, every first text, list growth).
    long allocationsOver(int warmUp, int n) {
        frames(warmUp);
        EXPECT_TRUE(countingAllocatorInUse());
        CountingAllocations counting;
        frames(n);
        return counting.count();
    }
};

TEST_F(SteadyFrameWindowTest, DesertHuntMakesNone) {
    open("Desert");
    // With the instructions shown, then in play with the HUD.
    EXPECT_EQ(allocationsOver(100, 60), 0) << "instructions\n" << keptAllocationStacks();
    click({640, 600});
    ASSERT_FALSE(engine().world().findPath("Canvas/Instructions")->activeSelf());
    EXPECT_EQ(allocationsOver(30, 60), 0) << "play\n" << keptAllocationStacks();
    GameMaster* master = engine().findFirst<GameMaster>();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->PanelName, "GamePlayPanel");
}

TEST_F(SteadyFrameWindowTest, MainMenuMakesNone) {
    open("MainMenu");
    EXPECT_EQ(allocationsOver(250, 120), 0) << keptAllocationStacks();  // past the first advert's load
    EXPECT_EQ(engine().activeScene().name, "MainMenu");
}

}  // namespace
}  // namespace hunt::test
