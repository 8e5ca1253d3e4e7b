/*
 * Drives a hunt level through GameMaster and checks its panels, countdown, HUD, unlock keys,
 * buttons and ads against the engine's state. A test first writes the stored mode and the static
 * level numbers, then loads a scene and runs frames, and after that sets public fields or calls
 * button methods. PanelName carries the flow: a frame judges health, time and creatures and names
 * the panel, and the shown objects, the time scale and the pointer follow it. Case loops that need
 * an untouched level start a new engine per case. seconds() counts unscaled time, so a wait at
 * time scale 0.1 passes a tenth as much game time.
 */
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/Notice.h"
#include "core/currency.h"
#include "game_fixture.h"
#include "levels/GameMaster.h"
#include "platform/ads/ad_config.h"
#include "platform/ads/network_ad_service.h"
#include "platform/ads/video_ad_service.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/packages/fps/fps_player.h"
#include "platform/render/render_types.h"
#include "platform/runtime/config.h"
#include "platform/ui/ui.h"

namespace hunt::test {
namespace {

// The fixture scene hunt_level.json: groups Level1 (2 creatures, active), Level2 (3, inactive),
// Level3 (1, inactive); TimeLeft 120; scene skybox desert_sand; player at (3, 1, 4), start at (0, 1, -5).
class GameMasterTest : public GameTest {
protected:
    /// Loads the level in `mode` and runs its first frame.
    void startLevel(const std::string& mode) {
        // The mode must be in the store before the scene loads, because the level picks its group,
        // sky and countdown as it starts. An empty mode writes nothing and so stands for a store
        // without the key.
        if (!mode.empty()) store().setString("mode", mode);
        loadFixture("hunt_level");
        frames(1);
    }
    // Looked up again on each call, so it still finds the right object after startEngine() or a
    // scene load has replaced the level.
    GameMaster& gm() { return component<GameMaster>("GameManager"); }
    FPSPlayer& player() { return component<FPSPlayer>("Player"); }
    bool active(const std::string& path) { return object(path).activeSelf(); }
    // Removes the creatures but leaves the group object itself active, so activeGroups() still
    // lists a cleared group.
    void killAll(const std::string& group) {
        for (Transform* c : object(group).transform().children()) engine->destroy(&c->gameObject());
    }
    // The names come back in a fixed order, so the result can be compared with a literal list. An
    // empty list means that no group is on.
    std::vector<std::string> activeGroups() {
        std::vector<std::string> out;
        for (const char* g : {"Level1", "Level2", "Level3"})
            if (active(g)) out.push_back(g);
        return out;
    }
    // The ASSERT leaves just this helper: a bad JSON text marks the test as failed, but the
    // calling test runs on.
    void configureAds(const std::string& json) {
        std::string error;
        ASSERT_TRUE(configureAdsFromJson(json, error)) << error;
    }
};

// ---- the outcome test ----

struct OutcomeCase {
    const char* name;
    const char* startPanel;
    float hitPoints;
    float timeLeft;
    bool killAll;
    // Unscaled seconds to run after the state is set. The value 0.02 is a single frame, enough for
    // an outcome that is due at once.
    double runSeconds;
    const char* expectPanel;
};

TEST_F(GameMasterTest, OutcomeTestUsesTheThresholdsOfHealthTimeAndCreatures) {
    // The cases sit on both sides of each limit. Game over needs creatures left and either too
    // little health (5.0 is dead, 5.1 is not) or a time below 0. Level complete needs no
    // creatures, a time above 0, health above 5.1 and 2 s of game time. Between the two lies a gap
    // with no outcome: at 3 hp with the last creature gone, play simply goes on.
    const OutcomeCase cases[] = {
        {"5.0 hp with creatures left is dead", "GamePlayPanel", 5.0f, 100, false, 0.02, "GameOverPanel"},
        {"exactly 5.1 hp is alive", "GamePlayPanel", 5.1f, 100, false, 1.0, "GamePlayPanel"},
        {"time below 0 with creatures left", "GamePlayPanel", 100, -0.01f, false, 0.02, "GameOverPanel"},
        // Paused, so the countdown holds T at exactly 0.
        {"time exactly 0 is no game over", "PausePanel", 100, 0, false, 1.0, "PausePanel"},
        {"time exactly 0 is no level complete", "PausePanel", 100, 0, true, 3.0, "PausePanel"},
        {"the test runs while paused too", "PausePanel", 2, 100, false, 0.02, "GameOverPanel"},
        {"last creature gone at 5.1 hp: no outcome", "GamePlayPanel", 5.1f, 100, true, 3.0, "GamePlayPanel"},
        {"last creature gone at 3 hp: no outcome", "GamePlayPanel", 3, 100, true, 3.0, "GamePlayPanel"},
        {"last creature gone: not complete before 2 s", "GamePlayPanel", 100, 100, true, 1.9, "GamePlayPanel"},
        {"last creature gone: complete after 2 s", "GamePlayPanel", 100, 100, true, 2.1, "LevelCompletPanel"},
        // The game-over panel runs at 0.1 game time: 2 s of it take 20 s.
        {"a game over is left by WaitFroWhile", "GameOverPanel", 100, 100, true, 20.5, "LevelCompletPanel"},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        startEngine();
        startLevel("notModern");
        // The state is written after the level's first frame, so the start of the level cannot
        // overwrite it.
        gm().PanelName = c.startPanel;
        gm().TimeLeft = c.timeLeft;
        player().hitPoints = c.hitPoints;
        if (c.killAll) killAll("Level1");
        seconds(c.runSeconds);
        EXPECT_EQ(gm().PanelName, c.expectPanel);
    }
}

TEST_F(GameMasterTest, EndPanelsShowOnlyTheirPanelSlowTimeAndAskForOneVideo) {
    startLevel("modernDay");
    player().hitPoints = 0;
    frames(30);
    EXPECT_EQ(activeGroups(), std::vector<std::string>{"Level1"});
    EXPECT_TRUE(active("HUD/GameOverPanel"));
    EXPECT_FALSE(active("HUD/GamePlayPanel"));
    EXPECT_FALSE(active("HUD/PausePanel"));
    EXPECT_FALSE(active("HUD/LevelCompletPanel"));
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0.1f);
    // The panel has been up for many of the 30 frames by now, so a count of 1 shows that the
    // request is not repeated per frame. The flag togle, now false, is what holds further requests
    // back.
    EXPECT_EQ(videoAds().showCount(), 1);
    EXPECT_FALSE(gm().togle);
    // The countdown runs only in play.
    const float frozen = gm().TimeLeft;
    // Five frames of 0.02 s at time scale 0.1 would take 0.01 s off a running countdown, so the
    // exact comparison below would notice it.
    frames(5);
    EXPECT_EQ(gm().TimeLeft, frozen);
}

// ---- the HUD ----

TEST_F(GameMasterTest, HudShowsCountdownHealthAndCreaturesLeft) {
    // Minutes are cut down and the seconds left over are rounded: 125.5 s is 2 minutes and 5.5 s,
    // shown as 02:06. Since the rounding does not carry into the minutes, 59.7 s reads 00:60.
    // Health is cut to a whole number, so 57.9 reads 57.
    struct Case {
        float timeLeft;
        float hitPoints;
        const char* timer;
        const char* health;
    } cases[] = {
        {500, 100, "08:20", "100"},
        {59.7f, 57.9f, "00:60", "57"},  // seconds are rounded: 60 in the last half second of a minute
        {59.4f, 5.1f, "00:59", "5"},
        {60, 99.99f, "01:00", "99"},
        {125.5f, 42, "02:06", "42"},
        {0.4f, 50, "00:00", "50"},
    };
    startLevel("notModern");
    engine->time().timeScale = 0;  // a frame then leaves TimeLeft as set
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        gm().TimeLeft = c.timeLeft;
        player().hitPoints = c.hitPoints;
        frames(1);
        EXPECT_EQ(component<Text>("HUD/GamePlayPanel/Timer").text, c.timer);
        EXPECT_EQ(component<Text>("HUD/GamePlayPanel/HealthText").text, c.health);
        // The bar takes the uncut health: 57.9 fills 0.579 of it while the label reads 57.
        EXPECT_FLOAT_EQ(component<Image>("HUD/GamePlayPanel/HealthBar").fillAmount, c.hitPoints / 100);
    }
    EXPECT_EQ(component<Text>("HUD/GamePlayPanel/EnemyLeft").text, "2");
    engine->destroy(&object("Level1/Deer 1"));
    // Time scale is still 0 here, so the count of creatures has to follow a removal without any
    // game time passing.
    frames(2);
    EXPECT_EQ(component<Text>("HUD/GamePlayPanel/EnemyLeft").text, "1");
    EXPECT_EQ(gm().totalEnemy, 1);
}

TEST_F(GameMasterTest, CountdownRunsInGameTime) {
    startLevel("notModern");
    const float before = gm().TimeLeft;
    seconds(1.0);
    EXPECT_NEAR(gm().TimeLeft, before - 1.0f, 1e-3);
    // At half speed the next second takes off 0.5, which with the full second before makes 1.5.
    engine->time().timeScale = 0.5f;
    seconds(1.0);
    EXPECT_NEAR(gm().TimeLeft, before - 1.5f, 1e-3);
}

// ---- the start of the level, by hunt mode ----

TEST_F(GameMasterTest, ModeSelectsGroupSkyAndCountdown) {
    struct Case {
        const char* mode;
        // Level numbers count from 1 and the group index is one less: day level 2 gives index 1,
        // which is Level2. Just the number of the mode being played selects the group; notModern
        // ignores all three, so 3, 3, 3 still plays Level1.
        int day, night, ancient;  // current level numbers
        std::vector<std::string> groups;
        float timeLeft;
        const char* skybox;
        bool sunOn, fog, rain;
    } cases[] = {
        // The fixture's sun starts disabled and its rain inactive.
        {"modernDay", 2, 1, 1, {"Level2"}, 500, "sky_day", true, true, false},
        {"modernNight", 1, 3, 1, {"Level3"}, 500, "sky_night", false, false, true},
        {"ancient", 1, 1, 1, {"Level1"}, 500, "desert_sand", false, false, false},
        {"notModern", 3, 3, 3, {"Level1"}, 120, "desert_sand", false, false, false},
        {"", 2, 2, 2, {"Level1"}, 120, "desert_sand", false, false, false},
        // An index past the list: every group off and the scene's countdown.
        {"modernDay", 4, 1, 1, {}, 120, "sky_day", true, true, false},
        {"modernDay", 0, 1, 1, {}, 120, "sky_day", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " day " + std::to_string(c.day));
        startEngine();
        // All three numbers are written for each case, so none is carried over from the case
        // before, and they are set ahead of startLevel(), whose first frame already uses them.
        LockingManagementModren::LevelNumberMMD = c.day;
        LockingManagementModrenNight::LevelNumberMMN = c.night;
        LockingManagementAncient::LevelNumberAncient = c.ancient;
        startLevel(c.mode);
        EXPECT_EQ(activeGroups(), c.groups);
        // The first frame has already taken 0.02 s off the countdown, hence the tolerance.
        EXPECT_NEAR(gm().TimeLeft, c.timeLeft, 0.05);
        ASSERT_NE(engine->renderSettings().skybox, nullptr);
        EXPECT_EQ(engine->renderSettings().skybox->name, c.skybox);
        EXPECT_EQ(component<Light>("Sun").enabled(), c.sunOn);
        EXPECT_EQ(engine->renderSettings().fog, c.fog);
        EXPECT_EQ(active("Rain"), c.rain);
        EXPECT_EQ(gm().PanelName, "GamePlayPanel");
        EXPECT_FALSE(active("HUD/LoadingSplash"));
        // The three indexes are worked out in every mode, not just for the mode being played.
        // Level number 0 gives -1, which selects no group.
        EXPECT_EQ(gm().modrenLevelDay, c.day - 1);
        EXPECT_EQ(gm().modernLevelNight, c.night - 1);
        EXPECT_EQ(gm().ancientLevel, c.ancient - 1);
    }
}

TEST_F(GameMasterTest, MusicPlaysOnlyWhenMusicOnIsTrue) {
    // The fixture's music source plays on awake; the controller decides after it.
    struct Case {
        // The stored text is compared exactly, so lower-case "true" and an empty string both leave
        // the music off.
        const char* musicOn;
        bool playing;
    } cases[] = {{"True", true}, {"False", false}, {"", false}, {"true", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.musicOn);
        startEngine();
        store().setString("MusicOn", c.musicOn);
        // Stands for a slowed scale left behind by an earlier panel; the start of the level has to
        // put it back to 1.
        engine->time().timeScale = 0.3f;
        startLevel("notModern");
        EXPECT_EQ(component<AudioSource>("GameManager").isPlaying(), c.playing);
        EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
    }
}

TEST_F(GameMasterTest, MissingPlayerIsReportedOnceAtCreation) {
    for (bool withPlayer : {false, true}) {
        SCOPED_TRACE(withPlayer);
        startEngine();
        GameObject* player = engine->world().createObject("Player");
        auto* fps = player->addComponent<FPSPlayer>();
        GameObject* o = engine->world().createObject("GameManager");
        // The object stays off while the component is added and its field filled, so that the
        // check made at creation sees PlayerHealth. A Player exists in the world in both cases,
        // which shows that the assigned field counts and not the mere presence of a player.
        o->setActive(false);
        auto* m = o->addComponent<GameMaster>();
        if (withPlayer) m->PlayerHealth = fps;
        o->setActive(true);
        // Several frames run so that a message repeated per frame would push the count above 1.
        frames(3);
        EXPECT_EQ(logCount("Assign fps player script to game manager"), withPlayer ? 0 : 1);
    }
}

// ---- unlocking ----

TEST_F(GameMasterTest, LevelCompleteUnlocksTheNextLevelOfEveryMode) {
    struct Case {
        const char* mode;
        int day, night, ancient;
        const char* group;  // the live group to clear
        // Completing a level writes the key for number + 1 in each mode, whichever one was played:
        // day 3, night 1 and ancient 2 give MMLD4, MMLN2 and AL3. The locked lists name
        // neighbouring keys that must stay unwritten.
        std::vector<const char*> unlocked;
        std::vector<const char*> locked;
    } cases[] = {
        {"modernDay", 1, 1, 1, "Level1", {"MMLD2", "MMLN2", "AL2"}, {"MMLD3", "MMLD1"}},
        {"modernDay", 3, 1, 2, "Level3", {"MMLD4", "MMLN2", "AL3"}, {"MMLD3", "AL2"}},
        {"ancient", 2, 3, 1, "Level1", {"MMLD3", "MMLN4", "AL2"}, {"MMLD2"}},
        // No group is live for day level 4 of three, so the level is complete at once; that mode
        // unlocks nothing, the others still do.
        {"modernDay", 4, 1, 1, nullptr, {"MMLN2", "AL2"}, {"MMLD5", "MMLD4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.day));
        startEngine();
        LockingManagementModren::LevelNumberMMD = c.day;
        LockingManagementModrenNight::LevelNumberMMN = c.night;
        LockingManagementAncient::LevelNumberAncient = c.ancient;
        startLevel(c.mode);
        if (c.group) killAll(c.group);
        // Just past the 2 s of game time that a cleared level waits before it is complete.
        seconds(2.1);
        ASSERT_EQ(gm().PanelName, "LevelCompletPanel");
        // The panel's name changes first; one more frame makes sure that the objects and the time
        // scale have followed it.
        frames(1);
        EXPECT_TRUE(active("HUD/LevelCompletPanel"));
        EXPECT_FLOAT_EQ(engine->time().timeScale, 0.1f);
        for (const char* k : c.unlocked) EXPECT_EQ(store().getInt(k), 1) << k;
        // A level that was not unlocked has no key at all, rather than a key holding 0.
        for (const char* k : c.locked) EXPECT_FALSE(store().hasKey(k)) << k;
    }
}

// ---- buttons ----

TEST_F(GameMasterTest, PauseMutesSlowsAndResumeOnlyLeavesAShownPausePanel) {
    startLevel("notModern");
    AudioSource& music = component<AudioSource>("GameManager");
    gm().PausedHere();
    // No frame has run since PausedHere(), so the mute, the slowed time and the video request come
    // from the call itself.
    EXPECT_TRUE(music.mute);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0.1f);
    EXPECT_EQ(videoAds().showCount(), 1);

    // Before the panel is on show Resume does nothing.
    gm().togle = false;
    gm().Resume();
    EXPECT_EQ(gm().PanelName, "PausePanel");
    // togle was cleared by hand above because a Resume that takes effect sets it; still false
    // means that the call was refused.
    EXPECT_FALSE(gm().togle);

    // This frame puts the pause panel on show, which Resume requires before it acts.
    frames(1);
    ASSERT_TRUE(active("HUD/PausePanel"));
    gm().Resume();
    EXPECT_EQ(gm().PanelName, "GamePlayPanel");
    EXPECT_FALSE(music.mute);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_TRUE(gm().togle);
    frames(1);
    EXPECT_TRUE(active("HUD/GamePlayPanel"));
    EXPECT_FALSE(active("HUD/PausePanel"));
}

TEST_F(GameMasterTest, SettingsFreezeAndMuteUntilBack) {
    startLevel("notModern");
    AudioSource& music = component<AudioSource>("GameManager");
    gm().SettingClicked();
    // Settings stop game time completely, whereas the pause panel lets it run on at 0.1.
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_TRUE(music.mute);
    const float frozen = gm().TimeLeft;
    frames(10);
    EXPECT_EQ(gm().TimeLeft, frozen);
    gm().SettingBackClicked();
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_FALSE(music.mute);
}

TEST_F(GameMasterTest, InstructionsHideAndRestoreTime) {
    startLevel("notModern");
    engine->time().timeScale = 0;
    gm().ClickHereToContinue();
    EXPECT_FALSE(active("HUD/Instructions"));
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
}

TEST_F(GameMasterTest, MenuBackAndNextLoadTheMenuFourSecondsLaterAndAskForAnInterstitial) {
    for (bool menuBack : {true, false}) {
        SCOPED_TRACE(menuBack ? "MenuBack" : "Next");
        startEngine();
        startLevel("notModern");
        // Switched off beforehand to tell the two buttons apart: MenuBack turns the listener on
        // again, Next leaves it as it is.
        component<AudioListener>("Listener").setEnabled(false);
        engine->time().timeScale = 0.1f;
        if (menuBack)
            gm().MenuBack();
        else
            gm().Next();
        EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
        EXPECT_EQ(component<AudioListener>("Listener").enabled(), menuBack);
        EXPECT_EQ(networkAds().loadRequests(AdChannel::Interstitial), 1);
        // 3.9 s and then 0.2 s more bracket the delay of 4 s: no load is requested before it and
        // one is by 4.1 s.
        seconds(3.9);
        EXPECT_FALSE(engine->scenes().pending().has_value());
        seconds(0.2);
        ASSERT_TRUE(engine->scenes().pending().has_value());
        EXPECT_EQ(engine->scenes().pending()->name, "MainMenu");
        EXPECT_TRUE(engine->scenes().pending()->async);
    }
}

TEST_F(GameMasterTest, OnGunLoadsTheWeaponScreenAtOnce) {
    startLevel("notModern");
    engine->time().timeScale = 0.1f;
    gm().OnGun();
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
    // No frame has run since the call: the request is made at once, and as a plain load rather
    // than an async one.
    ASSERT_TRUE(engine->scenes().pending().has_value());
    EXPECT_EQ(engine->scenes().pending()->name, "Inventory");
    EXPECT_FALSE(engine->scenes().pending()->async);
}

TEST_F(GameMasterTest, RestartReloadsTheSceneByItsBuildIndex) {
    engine->loadScene("Desert");
    // loadScene() just queues the request; this carries it out, so that the level exists before
    // the frame runs.
    engine->applyPendingLoad();
    frames(1);
    // A reload keeps the scene's name, so the handle is the value that proves a new load took
    // place.
    const int handle = engine->activeSceneHandle();
    component<AudioListener>("Main Camera").setEnabled(false);
    engine->time().timeScale = 0.1f;
    engine->findFirst<GameMaster>()->Restart();
    EXPECT_TRUE(component<AudioListener>("Main Camera").enabled());
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
    ASSERT_TRUE(engine->scenes().pending().has_value());
    EXPECT_EQ(engine->scenes().pending()->buildIndex, engine->scenes().buildIndexOf("Desert"));
    EXPECT_FALSE(engine->scenes().pending()->async);
    frames(1);
    EXPECT_EQ(engine->activeScene().name, "Desert");
    EXPECT_NE(engine->activeSceneHandle(), handle);
}

TEST_F(GameMasterTest, StoreButtonsWithoutALinkSaySoOnScreen) {
    // The shipped build carries no store links: the buttons open nothing and tell the player.
    store().setString("mode", "modernDay");
    engine->loadScene("Desert");
    engine->applyPendingLoad();
    frames(1);
    for (auto op : {&GameMaster::RateUS, &GameMaster::OpenPromoPage1, &GameMaster::OpenPromoPage2, &GameMaster::OpenPromoPage3}) {
        (component<GameMaster>("GameManager").*op)();
        EXPECT_TRUE(object("Canvas/Notice/Box").activeSelf());
        EXPECT_EQ(component<Text>("Canvas/Notice/Box/Label").text, kNoLinkNotice);
        // Waits until the notice has gone, so the next button has to raise its own and cannot pass
        // on the one before.
        seconds(3.2);
        EXPECT_FALSE(object("Canvas/Notice/Box").activeSelf());
    }
    EXPECT_EQ(logCount("[engine] open URL"), 0);
}

TEST_F(GameMasterTest, StoreButtonsOpenTheConfiguredLinks) {
    // Starts from the content's own config and replaces just the links, so the engine still gets
    // the rest of its settings.
    nlohmann::json config = nlohmann::json::parse(std::ifstream(std::filesystem::path(HUNT_CONTENT_DIR) / "config.json"));
    config["links"] = {{"rateUs", "https://example.org/rate"}, {"promo1", "https://example.org/one"},
                       {"promo2", "https://example.org/two"}, {"promo3", "https://example.org/three"}};
    restartWithConfig(config.dump());
    startLevel("notModern");
    gm().RateUS();
    gm().OpenPromoPage1();
    gm().OpenPromoPage2();
    gm().OpenPromoPage3();
    for (const char* key : {"/links/rateUs", "/links/promo1", "/links/promo2", "/links/promo3"}) {
        const std::string url = engine->config().getString(key);
        // With an empty address the line below would look for the bare log prefix and prove
        // nothing about this link.
        ASSERT_FALSE(url.empty()) << key;
        EXPECT_EQ(logCount("[engine] open URL " + url), 1) << key;
    }
}

// ---- the coin-paying rewarded video ----

TEST_F(GameMasterTest, RewardedVideoPaysOnlyWhenFinished) {
    struct Case {
        const char* ads;
        const char* readiness;
        // The log line expected for the video's result; null means that the video was not ready,
        // so none may be shown.
        const char* line;
        int coins;
    } cases[] = {
        {R"({"video": {"placements": {"rewardedVideo": {"ready": false}}}})", "False", nullptr, 0},
        {R"({"video": {"ready": true, "result": "Finished"}})", "True", "The ad was successfully shown.", 200},
        {R"({"video": {"ready": true, "result": "Skipped"}})", "True", "The ad was skipped before reaching the end.", 0},
        {R"({"video": {"ready": true, "result": "Failed"}})", "True", "The ad failed to be shown.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        startEngine();
        startLevel("notModern");
        configureAds(c.ads);
        gm().ShowRewardedAd();
        EXPECT_EQ(logCount(c.readiness), 1);
        // The result is checked after a frame, as it need not have arrived when ShowRewardedAd()
        // returns.
        frames(1);
        EXPECT_EQ(videoAds().showCount("rewardedVideo"), c.line ? 1 : 0);
        if (c.line) {
            EXPECT_EQ(logCount(c.line), 1);
        }
        EXPECT_EQ(component<currency>("Wallet").coins, c.coins);
        // The reward has to reach the saved total as well as the wallet in the scene.
        EXPECT_EQ(store().getInt("coins"), c.coins);
    }
    // Only the failure is an error line.
    int errors = 0;
    // Each case started its own engine, so this log holds just the last case. The Failed case must
    // therefore stay at the end of the table.
    for (const LogEntry& e : engine->log().entries())
        if (e.level == LogLevel::Error && e.text == "The ad failed to be shown.") ++errors;
    EXPECT_EQ(errors, 1);
}

// ---- continue after a game over ----

TEST_F(GameMasterTest, GameOverResumeRefillsAndReturnsThePlayer) {
    startLevel("notModern");
    player().hitPoints = 1;
    frames(2);
    ASSERT_EQ(gm().PanelName, "GameOverPanel");
    gm().GameOverResume();
    EXPECT_EQ(player().hitPoints, 100);
    EXPECT_EQ(object("Player").transform().position(), Vec3(0, 1, -5));
    EXPECT_FALSE(component<AudioSource>("GameManager").mute);  // play goes on with its sound
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_EQ(gm().PanelName, "GamePlayPanel");
    // Ten frames show that the refilled health holds: at 1 hp the very next frame would bring the
    // game-over panel back.
    frames(10);
    EXPECT_EQ(gm().PanelName, "GamePlayPanel");
    EXPECT_TRUE(active("HUD/GamePlayPanel"));
    EXPECT_FALSE(gm().togle);  // only Resume re-arms the end-panel video
}

// Continuing after a time-out used to flash play for one frame and end the level again.
TEST_F(GameMasterTest, GameOverResumeAfterTheCountdownIsRefused) {
    startLevel("notModern");
    // One frame of 0.02 s takes this to -0.01, below the limit of 0. Health of 50 keeps the clock
    // as the sole cause, and a refill to 100 would show.
    gm().TimeLeft = 0.01f;
    player().hitPoints = 50;
    frames(3);
    ASSERT_EQ(gm().PanelName, "GameOverPanel");
    gm().GameOverResume();
    EXPECT_EQ(gm().PanelName, "GameOverPanel");
    EXPECT_EQ(player().hitPoints, 50);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0.1f);
}

// A level number with no level before it (the int limit) reads as no level, with no overflow.
TEST_F(GameMasterTest, LevelNumberAtTheIntLimitSelectsNoGroup) {
    LockingManagementModren::LevelNumberMMD = INT_MIN;
    startLevel("modernDay");
    EXPECT_EQ(activeGroups(), std::vector<std::string>{});
    // INT_MIN - 1 does not fit in an int, so the index is held at -1, the same as for level number
    // 0, and the scene's own countdown of 120 stays.
    EXPECT_EQ(gm().modrenLevelDay, -1);
    EXPECT_NEAR(gm().TimeLeft, 120, 0.05);
}

// The end panels hold game time at 0.1 every frame; the way back to the menu still takes 4 s.
TEST_F(GameMasterTest, NextOnTheLevelCompletePanelLoadsTheMenuAfterFourRealSeconds) {
    startLevel("notModern");
    killAll("Level1");
    seconds(2.1);
    ASSERT_EQ(gm().PanelName, "LevelCompletPanel");
    gm().Next();
    seconds(3.9);
    // Next sets the scale to 1, but the panel still on show pulls it back to 0.1. A delay counted
    // in game time would last 40 s here, so the load by 4.1 s shows that real time is used.
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0.1f);
    EXPECT_FALSE(engine->scenes().pending().has_value());
    seconds(0.2);
    ASSERT_TRUE(engine->scenes().pending().has_value());
    EXPECT_EQ(engine->scenes().pending()->name, "MainMenu");
}

TEST_F(GameMasterTest, GameOverResumeLeavesOtherPanelsAlone) {
    startLevel("notModern");
    gm().PausedHere();
    frames(1);
    gm().GameOverResume();
    EXPECT_EQ(gm().PanelName, "PausePanel");
    EXPECT_EQ(player().hitPoints, 100);
}

// Play holds the pointer; the instructions, the pause panel and the end panels free it, and the
// back key pauses and resumes.
TEST_F(GameMasterTest, BackKeyPausesAndResumesAndOnlyPlayHoldsThePointer) {
    startLevel("notModern");
    Input& in = engine->input();
    // Holds the key for one frame and releases it for another, so that each call is a separate
    // press and not one long hold.
    auto press = [&](const char* key) {
        in.setKey(key, true);
        frames(1);
        in.setKey(key, false);
        frames(1);
    };
    EXPECT_TRUE(active("HUD/Instructions"));
    EXPECT_FALSE(in.cursorLocked()) << "the instructions want a click";
    // While the instructions are up, the back key closes them and does not also pause.
    press("Escape");
    EXPECT_FALSE(active("HUD/Instructions"));
    EXPECT_EQ(gm().PanelName, "GamePlayPanel");
    EXPECT_TRUE(in.cursorLocked());
    press("Escape");
    EXPECT_EQ(gm().PanelName, "PausePanel");
    EXPECT_FALSE(in.cursorLocked());
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0.1f);
    press("Escape");
    EXPECT_EQ(gm().PanelName, "GamePlayPanel");
    EXPECT_TRUE(in.cursorLocked());
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
    player().hitPoints = 0;
    frames(1);
    EXPECT_EQ(gm().PanelName, "GameOverPanel");
    EXPECT_FALSE(in.cursorLocked());
    press("Escape");
    EXPECT_EQ(gm().PanelName, "GameOverPanel") << "the back key does not leave an end panel";
    gm().MenuBack();
    // Loads the menu directly instead of waiting out the four seconds that MenuBack takes.
    engine->loadScene("MainMenu");
    frames(2);
    EXPECT_FALSE(in.cursorLocked()) << "leaving the hunt frees the pointer";
}

// While the hunt is not in play, a bite costs nothing.
TEST_F(GameMasterTest, NoDamageWhileThePlayPanelIsNotOnShow) {
    startLevel("notModern");
    player().ApplyDamage(10);
    EXPECT_EQ(player().hitPoints, 90);
    gm().PausedHere();
    // No frame has run since PausedHere(), so damage is refused from the moment of the call and
    // not from when the panel appears.
    player().ApplyDamage(10);
    EXPECT_EQ(player().hitPoints, 90);
    // Needed for Resume, which does nothing until the pause panel is on show. The bite after it
    // counts at once, with no further frame.
    frames(1);
    gm().Resume();
    player().ApplyDamage(10);
    EXPECT_EQ(player().hitPoints, 80);
}

}  // namespace
}  // namespace hunt::test
