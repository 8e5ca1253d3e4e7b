// The timed mountain levels, played in the shipped mountain scene as the mountain level-select
// screen starts them: which key a completed level writes, a countdown past zero, and moving on.
#include "game/game_fixture.h"
#include "levels/GameMaster1.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/ui.h"
#include "progression/LockingManagementMountain.h"

namespace hunt::test {
namespace {

class MountainCourseTest : public GameTest {
protected:
    void TearDown() override {
        LockingManagementMountain::LevelNumberM = 0;
        GameTest::TearDown();
    }
    GameMaster1& startLevel(int level) {
        startEngine();
        LockingManagementMountain::LevelNumberM = level;
        store().setString("mode", "notModern");
        engine->loadScene("Mountain");
        frames(2);
        return component<GameMaster1>("CourseManager");
    }
    void complete(GameMaster1& m) {
        m.startTask(m.WaitFroWhile());
        seconds(2.1);
        ASSERT_EQ(m.PanelName, "LevelCompletPanel");
    }
};

TEST_F(MountainCourseTest, CompletingLevelNUnlocksOnlyLevelNPlusOneUpToTwentyEight) {
    struct Case {
        int level;
        int unlocked;  // the one ML key set, -1 for none
    };
    for (const Case c : {Case{1, 2}, Case{0, 1}, Case{27, 28}, Case{28, -1}, Case{40, -1}}) {
        GameMaster1& m = startLevel(c.level);
        ASSERT_EQ(m.level, c.level);
        complete(m);
        for (int k = 0; k <= 41; ++k)
            EXPECT_EQ(store().hasKey("ML" + std::to_string(k)), k == c.unlocked) << "level " << c.level << ", ML" << k;
        EXPECT_FLOAT_EQ(engine->time().timeScale, 0.2f);
    }
}

TEST_F(MountainCourseTest, TheCountdownPastZeroShowsANegativeMinuteAndTheLevelGoesOnWithoutItsClockRule) {
    GameMaster1& m = startLevel(3);
    object("MountainCourse").getComponent<Behaviour>()->setEnabled(false);  // the course's own clock rule off
    m.TimeLeft = -4.99f;
    frames(1);
    EXPECT_EQ(m.TimerTex->text, "-01:-05");
    seconds(3);
    EXPECT_EQ(m.PanelName, "GamePlayPanel");
    EXPECT_LT(m.TimeLeft, -7);
}

TEST_F(MountainCourseTest, TheCourseEndsTheLevelWhenTheCountdownRunsOut) {
    GameMaster1& m = startLevel(2);
    m.TimeLeft = 0.05f;
    seconds(2.3);
    EXPECT_EQ(m.PanelName, "GameOverPanel");
    EXPECT_FALSE(store().hasKey("ML3"));
}

TEST_F(MountainCourseTest, NextFromLevelThreeStartsLevelFourEvenWhileItIsLocked) {
    GameMaster1& m = startLevel(3);
    ASSERT_FALSE(store().hasKey("ML4"));
    m.Next();
    EXPECT_EQ(LockingManagementMountain::LevelNumberM, 4);
    seconds(1);
    EXPECT_EQ(engine->activeScene().name, "Mountain");
    EXPECT_EQ(component<GameMaster1>("CourseManager").level, 4);
    EXPECT_EQ(component<GameMaster1>("CourseManager").PanelName, "GamePlayPanel");
}

TEST_F(MountainCourseTest, PausingShowsTheWalletAndSlowsTimeAndAHuntModeKeepsTheHunt) {
    GameMaster1& m = startLevel(1);
    store().setInt("coins", 750);
    m.PausedHere();
    frames(1);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0.2f);
    EXPECT_TRUE(object("CourseCanvas/PausePanel").activeSelf());
    EXPECT_FALSE(object("CourseCanvas/GamePlayPanel").activeSelf());
    // The label ends at its right edge and the figure starts at its left: they never run together,
    // however long the label's word in a language.
    const Vec2 screen(1280, 720);
    const auto label = screenRectOf(object("CourseCanvas/PausePanel/ScoreLabel"), screen);
    const auto figure = screenRectOf(object("CourseCanvas/PausePanel/Score"), screen);
    ASSERT_TRUE(label && figure);
    EXPECT_GE(figure->min.x, label->max.x);
    m.Resume();
    frames(1);
    EXPECT_EQ(m.PanelName, "GamePlayPanel");
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1);

    startEngine();
    store().setString("mode", "modernDay");
    engine->loadScene("Mountain");
    frames(2);
    EXPECT_EQ(engine->findFirst<GameMaster1>(), nullptr) << "a hunt mode plays the hunt";
    EXPECT_NE(engine->find("GameManager"), nullptr);
    EXPECT_GT(engine->countWithTag("Flesh"), 0);
}

}  // namespace
}  // namespace hunt::test
