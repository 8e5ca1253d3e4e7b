// The sound, music, quality, lens-flare and steering settings: what they store, how odd stored
// values are treated, and how each visibly applies (listeners, the music source, the indicators,
// the renderer's quality level after a restart).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "frontend/ControllerType.h"
#include "frontend/GraphicsIndicator.h"
#include "frontend/MenuHandlerMainMenu.h"
#include "frontend/MusicManager.h"
#include "frontend/Soundtracks.h"
#include "frontend/frontend_fixture.h"
#include "platform/audio/audio.h"
#include "platform/object/ref.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui.h"

namespace hunt::test {
namespace {

using SettingsTest = FrontendTest;

TEST_F(SettingsTest, StoredSwitchesAreNormalisedAtStartAndOddValuesWaitForIt) {
    struct Case {
        const char* stored;  // nullptr: absent
        const char* after;
    };
    const Case cases[] = {{nullptr, "True"}, {"True", "True"}, {"False", "False"}, {"false", "True"}, {"", "True"}, {"1", "True"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        startEngine();
        if (c.stored) store().setString(keys::kSoundOn, c.stored);
        if (c.stored) store().setString(keys::kMusicOn, c.stored);
        openFixture("settings");
        EXPECT_EQ(store().getString(keys::kSoundOn), c.after);
        EXPECT_EQ(store().getString(keys::kMusicOn), c.after);
    }
    // An odd value written after the start is left alone by the toggles and the per-frame step.
    store().setString(keys::kSoundOn, "maybe");
    component<MusicManager>("Music").SoundOnOff();
    frames(2);
    EXPECT_EQ(store().getString(keys::kSoundOn), "maybe");
}

TEST_F(SettingsTest, SoundSwitchSilencesEveryListenerEveryFrame) {
    openFixture("settings");
    EXPECT_TRUE(component<AudioListener>("Listener").enabled());
    component<MusicManager>("Music").SoundOnOff();
    EXPECT_EQ(store().getString(keys::kSoundOn), "False");
    EXPECT_TRUE(shown("Icons/SoundOff"));
    EXPECT_FALSE(shown("Icons/SoundOn"));
    frames(1);
    EXPECT_FALSE(component<AudioListener>("Listener").enabled());
    EXPECT_FALSE(component<AudioListener>("Second Listener").enabled());
    component<AudioListener>("Listener").setEnabled(true);  // other code turning one back on
    frames(1);
    EXPECT_FALSE(component<AudioListener>("Listener").enabled());
    component<MusicManager>("Music").SoundOnOff();
    frames(1);
    EXPECT_TRUE(component<AudioListener>("Listener").enabled());
    // The switch survives a restart.
    component<MusicManager>("Music").SoundOnOff();
    frames(60);
    restartApp();
    EXPECT_EQ(engine->store().getString(keys::kSoundOn), "False");
}

TEST_F(SettingsTest, MusicSwitchPausesThePlaylistAndResumesWhereItStopped) {
    openFixture("settings");
    AudioSource& music = component<AudioSource>("Music");
    ASSERT_TRUE(music.isPlaying());
    ASSERT_NE(music.clip, nullptr);
    const std::string first = music.clip->path;
    component<MusicManager>("Music").MusicOnOff();
    frames(3);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.clip->path, first);  // the playlist waits instead of skipping ahead
    EXPECT_TRUE(shown("Icons/MusicOff"));
    component<MusicManager>("Music").MusicOnOff();
    frames(1);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip->path, first);
}

TEST_F(SettingsTest, PlaylistPlaysInOrderAndWraps) {
    openFixture("settings");
    AudioSource& music = component<AudioSource>("Music");
    std::vector<std::string> played{music.clip->path};
    for (int i = 0; i < 3; ++i) {
        music.stop();  // the clip reached its end
        frames(1);
        played.push_back(music.clip->path);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"music/menu_theme_1", "music/menu_theme_2", "music/menu_theme_3", "music/menu_theme_1"}));

    // One clip repeats; none plays nothing.
    Soundtracks& list = component<Soundtracks>("Music");
    list.clips.resize(1);
    list.no = 0;
    music.stop();
    frames(1);
    EXPECT_EQ(music.clip->path, "music/menu_theme_1");
    music.stop();
    frames(1);
    EXPECT_EQ(music.clip->path, "music/menu_theme_1");
    list.clips.clear();
    music.clip = nullptr;  // the music switch restarts a stopped source: with no clip it has nothing to play
    music.stop();
    frames(1);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(SettingsTest, SecondPlaylistInASceneRemovesItself) {
    openFixture("settings");
    // By handle: the copy's object is freed once it has removed itself.
    const Ref<GameObject> copy = engine->instantiate(object("Music"));
    ASSERT_TRUE(copy);
    frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(Soundtracks::Instance(), &component<Soundtracks>("Music"));
}

TEST_F(SettingsTest, QualityIndicatorsLightOnlyAtTheirPresetLevel) {
    openFixture("settings");
    struct Case {
        int level;
        const char* lit;  // nullptr: none
    };
    const Case cases[] = {{0, "Low"}, {1, nullptr}, {2, nullptr}, {3, "Medium"}, {4, nullptr}, {5, "High"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        engine->renderSettings().qualityLevel = c.level;
        frames(1);
        for (const char* name : {"Low", "Medium", "High"}) {
            const bool lit = c.lit && std::string(c.lit) == name;
            EXPECT_EQ(spriteOf(name), lit ? "sprites/menu/selected" : "sprites/menu/off") << name;
        }
    }
}

TEST_F(SettingsTest, LensFlareSwitchStartsOffAndAnythingButOneTurnsItOn) {
    openFixture("settings");
    EXPECT_TRUE(store().hasKey(keys::kLensFlares));
    EXPECT_EQ(store().getInt(keys::kLensFlares), 0);
    EXPECT_EQ(spriteOf("Flares"), "sprites/menu/off");
    store().setInt(keys::kLensFlares, 7);
    frames(1);
    EXPECT_EQ(spriteOf("Flares"), "sprites/menu/off");
    component<GraphicsLensFlares>("Flares").Check();
    EXPECT_EQ(store().getInt(keys::kLensFlares), 1);
    frames(1);
    EXPECT_EQ(spriteOf("Flares"), "sprites/menu/on");
    component<GraphicsLensFlares>("Flares").Check();
    EXPECT_EQ(store().getInt(keys::kLensFlares), 0);
}

TEST_F(SettingsTest, SteeringButtonsStoreTheChoiceAndHighlightIt) {
    openFixture("settings");
    EXPECT_EQ(spriteOf("Keypad"), "sprites/menu/selected");  // nothing stored reads as keypad
    EXPECT_EQ(spriteOf("Tilt"), "sprites/menu/off");
    component<ControllerType>("Tilt").Check();  // no player in the scene: stored, nothing sent
    EXPECT_EQ(store().getInt(keys::kControllerType), 1);
    frames(1);
    EXPECT_EQ(spriteOf("Keypad"), "sprites/menu/off");
    EXPECT_EQ(spriteOf("Tilt"), "sprites/menu/selected");
    store().setInt(keys::kControllerType, 9);  // an odd stored value changes no highlight
    frames(1);
    EXPECT_EQ(spriteOf("Tilt"), "sprites/menu/selected");
    component<ControllerType>("Keypad").Check();
    EXPECT_EQ(store().getInt(keys::kControllerType), 0);
}

TEST_F(SettingsTest, OptionsAndGraphicsPanelsAreNeverOpenTogether) {
    openFixture("settings");
    MenuHandlerMainMenu& h = component<MenuHandlerMainMenu>("Handler");
    h.OptionsMenu();
    EXPECT_TRUE(shown("OptionsPanel"));
    h.GraphicsMenu();
    EXPECT_TRUE(shown("GraphicsPanel"));
    EXPECT_FALSE(shown("OptionsPanel"));
    h.OptionsMenu();
    EXPECT_TRUE(shown("OptionsPanel"));
    EXPECT_FALSE(shown("GraphicsPanel"));
    h.OptionsMenu();  // closing one opens nothing
    EXPECT_FALSE(shown("OptionsPanel"));
    EXPECT_FALSE(shown("GraphicsPanel"));
}

TEST_F(SettingsTest, MasterVolumeSwitchDecidesFromTheStoredValue) {
    openFixture("settings");  // the handler's start stored 1
    MenuHandlerMainMenu& h = component<MenuHandlerMainMenu>("Handler");
    h.EnableSound();
    EXPECT_EQ(store().getInt(keys::kPlayerVolume), 0);
    EXPECT_FLOAT_EQ(engine->audio().masterVolume, 0.0f);
    h.soundsOn = true;  // the flag does not decide; the store does
    h.EnableSound();
    EXPECT_EQ(store().getInt(keys::kPlayerVolume), 1);
    EXPECT_FLOAT_EQ(engine->audio().masterVolume, 1.0f);
    // Off survives a restart and applies at the menu's start.
    h.EnableSound();
    frames(60);
    restartApp();
    openFixture("settings");
    EXPECT_FLOAT_EQ(engine->audio().masterVolume, 0.0f);
    EXPECT_FALSE(component<MenuHandlerMainMenu>("Handler").soundsOn);
}

TEST_F(SettingsTest, EnableSoundOnAFirstRunTurnsSoundOn) {
    // The handler is not started: a first run where "PlayerVolume" does not exist yet.
    engine->loadSceneFile(std::filesystem::path(HUNT_TEST_DIR) / "frontend" / "scenes" / "settings.json");
    engine->applyPendingLoad();
    ASSERT_FALSE(store().hasKey(keys::kPlayerVolume));
    component<MenuHandlerMainMenu>("Handler").EnableSound();
    EXPECT_EQ(store().getInt(keys::kPlayerVolume), 1);
    EXPECT_TRUE(component<MenuHandlerMainMenu>("Handler").soundsOn);
}

TEST_F(SettingsTest, TheVolumeAndLensFlareSwitchesSayWhichWayTheyAreSet) {
    openMenu();
    click("Canvas/Home/Options");
    frames(1);
    const std::string volume = "Canvas/Options/Box/Volume/Label";
    const std::string flares = "Canvas/Graphics/Box/Lens Flares/Label";
    EXPECT_EQ(component<Text>(volume).shown(), "ON");
    click("Canvas/Options/Box/Volume");
    frames(1);
    EXPECT_EQ(component<Text>(volume).shown(), "OFF");
    click("Canvas/Options/Box/Graphics");
    frames(1);
    EXPECT_EQ(component<Text>(flares).shown(), "OFF") << "lens flares start off";
    click("Canvas/Graphics/Box/Lens Flares");
    frames(1);
    EXPECT_EQ(component<Text>(flares).shown(), "ON");

    // The driving scenes' pause menu switches the same master volume, and says so too.
    engine->loadScene("FreeRoam");
    engine->applyPendingLoad();
    frames(2);
    ASSERT_TRUE(click("Canvas/Gameplay/Options"));
    frames(1);
    const std::string sound = "Canvas/OptionsMenu/Sound";
    EXPECT_EQ(component<Text>(sound + "/Label").shown(), "Sound: OFF") << "switched off in the menu";
    click(sound);
    frames(1);
    EXPECT_EQ(component<Text>(sound + "/Label").shown(), "Sound: ON");
    startEngine();  // a fresh install driving before the menu ever stored the volume: sound plays
    engine->loadScene("FreeRoam");
    engine->applyPendingLoad();
    frames(2);
    ASSERT_FALSE(store().hasKey(keys::kPlayerVolume));
    ASSERT_TRUE(click("Canvas/Gameplay/Options"));
    frames(1);
    EXPECT_EQ(component<Text>(sound + "/Label").shown(), "Sound: ON");
}

TEST_F(SettingsTest, ChosenQualityAppliesAgainAfterARestart) {
    openMenu();
    click("Canvas/Home/Options");
    click("Canvas/Options/Box/Graphics");
    frames(1);
    ASSERT_TRUE(shown("Canvas/Graphics"));
    click("Canvas/Graphics/Box/Low");
    frames(1);
    EXPECT_EQ(engine->renderSettings().qualityLevel, 0);
    EXPECT_EQ(spriteOf("Canvas/Graphics/Box/Low"), "sprites/menu/selected");
    frames(60);
    restartApp();
    EXPECT_EQ(engine->renderSettings().qualityLevel, 5);  // the engine's own default before the menu
    openMenu();
    EXPECT_EQ(engine->renderSettings().qualityLevel, 0);
    // A stored level out of range keeps the current one, with a warning.
    engine->store().setInt("QualityLevel", 9);
    openMenu();
    EXPECT_EQ(engine->renderSettings().qualityLevel, 0);
    EXPECT_GE(logCount("stored quality level 9"), 1);
}

TEST_F(SettingsTest, VirtualItemRewardPaysTheShowroomBalanceOnly) {
    openFixture("settings");
    store().setInt(keys::kCoins, 40);
    MenuHandlerMainMenu& h = component<MenuHandlerMainMenu>("Handler");
    h.EarnVirtualItem(false);
    EXPECT_EQ(store().getInt(keys::kPlayerCoins), 0);
    h.EarnVirtualItem(true);
    h.EarnVirtualItem(true);
    EXPECT_EQ(store().getInt(keys::kPlayerCoins), 3000);
    EXPECT_EQ(store().getInt(keys::kCoins), 40);
}

}  // namespace
}  // namespace hunt::test
