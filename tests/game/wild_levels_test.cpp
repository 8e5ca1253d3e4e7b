// The desert and jungle levels, started from their own level-select screens: the chosen level's
// creatures are the ones hunted, and completing it unlocks the next level of that environment.
#include "game/game_fixture.h"
#include "levels/GameMaster.h"
#include "progression/LockingManagementDesert.h"
#include "progression/LockingManagementJungle.h"

namespace hunt::test {
namespace {

class WildLevelsTest : public GameTest {
protected:
    void TearDown() override {
        LockingManagementDesert::LevelNumber = 0;
        LockingManagementJungle::LevelNumberJ = 0;
        GameTest::TearDown();
    }
    /// Plays `scene` in mode "notModern" until every creature is gone.
    GameMaster& hunt(const char* scene) {
        startEngine();
        store().setString("mode", "notModern");
        engine->loadScene(scene);
        frames(2);
        return component<GameMaster>("GameManager");
    }
    void killAll() {
        while (GameObject* c = engine->findWithTag("Flesh")) engine->destroy(c);
        seconds(2.5);
    }
};

TEST_F(WildLevelsTest, TheChosenLevelIsHuntedAndItsCompletionUnlocksTheNextOfItsEnvironment) {
    struct Case {
        const char* scene;
        int desertLevel, jungleLevel;
        const char* live;      // the creature group on
        const char* unlocked;  // the environment key set, "" for none
    };
    for (const Case c : {Case{"Desert", 2, 0, "Level2", "L3"}, Case{"Jungle", 0, 4, "Level4", "JL5"},
                         Case{"Desert", 0, 3, "Level1", ""}, Case{"Jungle", 5, 0, "Level1", ""}}) {
        LockingManagementDesert::LevelNumber = c.desertLevel;
        LockingManagementJungle::LevelNumberJ = c.jungleLevel;
        GameMaster& m = hunt(c.scene);
        for (const char* group : {"Level1", "Level2", "Level3", "Level4", "Level5"})
            EXPECT_EQ(object(group).activeSelf(), std::string_view(group) == c.live) << c.scene << " " << group;
        EXPECT_NEAR(m.TimeLeft, 300, 1) << "the scene's own countdown";
        killAll();
        ASSERT_EQ(m.PanelName, "LevelCompletPanel") << c.scene;
        for (int n = 1; n <= 6; ++n) {
            for (const char* prefix : {"L", "JL"}) {
                const std::string key = prefix + std::to_string(n);
                EXPECT_EQ(store().hasKey(key), key == c.unlocked) << c.scene << " " << key;
            }
        }
    }
}

}  // namespace
}  // namespace hunt::test
