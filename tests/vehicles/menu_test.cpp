// The in-game menu of the driving scenes.
#include <fstream>

#include "game/game_fixture.h"
#include "levels/MenuHandlerGameplay.h"
#include "platform/audio/audio.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui.h"

namespace hunt::test {
namespace {

// Exercises the in-game menu by calling its button methods directly and reading the results from
// the engine: time scale, audio, stored volume, car position and active scene. The fixture's
// load() builds a small scene holding what the menu works on, then runs one frame before a test
// looks at it. Whatever should affect start-up, such as the stored volume, must therefore be set
// before load(). The restart test uses the real driving scene instead.
class InGameMenuTest : public GameTest {
protected:
    void load() {
        const auto file = data->path() / "menu.json";
        std::ofstream(file) << R"({"objects": [
          {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
          {"name": "Listener", "components": [{"type": "AudioListener"}]},
          {"name": "Advert", "tag": "Advert"},
          {"name": "Effects", "components": [{"type": "AudioSource", "loop": true, "playOnAwake": true}]},
          {"name": "Car", "tag": "Player", "position": [0, 1, 0],
           "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]},
          {"name": "Spawner", "position": [3, 0.5, -2], "rotation": [0, 90, 0], "components": [{"type": "SceneVehicleSpawner"}]},
          {"name": "Options", "active": false},
          {"name": "SoundIcon", "components": [{"type": "Image"}]},
          {"name": "GameManager", "components": [{"type": "MenuHandlerGameplay",
            "adTemplate": {"ref": "Advert"}, "optionsMenu": {"ref": "Options"},
            "soundSprite": {"ref": "SoundIcon", "component": "Image"},
            "soundsONSprite": "sprites/button", "soundsOFFSprite": "sprites/panel"}]}]})";
        engine->loadSceneFile(file);
        engine->applyPendingLoad();
        frames(1);
    }
    MenuHandlerGameplay& menu() { return component<MenuHandlerGameplay>("GameManager"); }
};

TEST_F(InGameMenuTest, TheOptionsMenuFreezesTheGameAndSilencesEffectsThenResumes) {
    load();
    // Normal play runs at 1.2, not 1, so closing the menu has to bring back that value.
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.2f);
    menu().OptionsMenu();
    EXPECT_TRUE(object("Options").activeSelf());
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0);
    EXPECT_FALSE(component<AudioSource>("Effects").enabled());
    menu().OptionsMenu();
    EXPECT_FALSE(object("Options").activeSelf());
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.2f);
    EXPECT_TRUE(component<AudioSource>("Effects").enabled());
    menu().OptionsMenu();
    menu().OptionsMenu();
    // The scene's own advert carries the tag too, and all four calls add a copy, closing the menu
    // as well as opening it: 1 + 4 = 5.
    EXPECT_EQ(engine->countWithTag("Advert"), 1 + 4) << "a copy of the advert each time";
}

TEST_F(InGameMenuTest, SoundFollowsTheStoredVolumeAndAFreshInstallLeavesItAlone) {
    // 0.5 is neither of the volumes the menu sets, 0 and 1, so any write during loading would
    // show.
    engine->audio().masterVolume = 0.5f;
    load();
    EXPECT_FLOAT_EQ(engine->audio().masterVolume, 0.5f) << "no key: untouched";
    EXPECT_TRUE(menu().soundsOn);
    menu().EnableSound();
    // soundsOn is already true here, yet the press stores 1: with no key saved, the first press
    // does not simply flip that flag, which would have stored 0.
    EXPECT_EQ(store().getInt("PlayerVolume"), 1) << "the first press turns sound on";
    EXPECT_FLOAT_EQ(engine->audio().masterVolume, 1);
    menu().EnableSound();
    EXPECT_EQ(store().getInt("PlayerVolume"), 0);
    EXPECT_FLOAT_EQ(engine->audio().masterVolume, 0);
    EXPECT_EQ(component<Image>("SoundIcon").sprite, menu().soundsOFFSprite);

    // A new engine with 0 stored before loading checks the start-up path, where the saved setting
    // alone must mute the sound.
    startEngine();
    store().setInt("PlayerVolume", 0);
    load();
    EXPECT_FALSE(menu().soundsOn);
    EXPECT_FLOAT_EQ(engine->audio().masterVolume, 0);
}

TEST_F(InGameMenuTest, ResetPutsTheCarBackOnTheSpawnerKeepingItsVelocity) {
    load();
    object("Car").transform().setPosition({40, 3, 25});
    component<Rigidbody>("Car").setVelocity({0, 0, 4});
    frames(1);
    menu().ResetCar();
    const Transform& car = object("Car").transform();
    // Read with no frame in between, so the reset has to move the car at once.
    EXPECT_NEAR(distance(car.position(), Vec3(3, 0.5f, -2)), 0, 1e-4f);
    EXPECT_NEAR(car.eulerAngles().y, 90, 0.01f);
    frames(1);
    // The velocity stays in world axes: the car now faces 90 degrees, but the 4 m/s still points
    // along Z and has not turned to X with it.
    EXPECT_NEAR(component<Rigidbody>("Car").velocity().z, 4, 0.01f);
}

TEST_F(GameTest, RestartReloadsTheDrivingSceneAndTheMenuButtonGoesToTheFirstScene) {
    engine->loadScene("FreeRoam");
    frames(2);
    // A reloaded scene has the same name, so only a changed handle proves that the restart loaded
    // it again.
    const int handle = engine->activeSceneHandle();
    component<MenuHandlerGameplay>("GameManager").RestartScene();
    frames(1);
    EXPECT_EQ(engine->activeScene().name, "FreeRoam");
    EXPECT_NE(engine->activeSceneHandle(), handle);
    // The menu is looked up again because the reload replaced the object used for the restart.
    component<MenuHandlerGameplay>("GameManager").MainMenu();
    frames(1);
    EXPECT_EQ(engine->activeScene().buildIndex, 0);
}

}  // namespace
}  // namespace hunt::test
