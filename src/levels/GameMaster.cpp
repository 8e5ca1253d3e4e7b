#include "levels/GameMaster.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "ads/AdsManager.h"
#include "core/RunAccount.h"
#include "core/Notice.h"
#include "core/StoreKeys.h"
#include "core/currency.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/math/format.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/fps_player.h"
#include "platform/render/render_types.h"
#include "platform/runtime/config.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "progression/LockingManagementAncient.h"
#include "progression/LockingManagementDesert.h"
#include "progression/LockingManagementJungle.h"
#include "progression/LockingManagementModren.h"
#include "progression/LockingManagementModrenNight.h"

namespace hunt {

namespace {

constexpr std::string_view kGamePlay = "GamePlayPanel";
constexpr std::string_view kPause = "PausePanel";
constexpr std::string_view kGameOver = "GameOverPanel";
constexpr std::string_view kLevelComplete = "LevelCompletPanel";

constexpr std::string_view kCreatureTag = "Flesh";
/// A player below this many hit points counts as dead; compared as a float so 5.1 itself is alive.
constexpr float kDeadBelow = 5.1f;
constexpr float kLevelSeconds = 500;  // countdown of a level chosen through a hunt mode
constexpr float kPanelTimeScale = 0.1f;
constexpr int kRewardCoins = 200;
constexpr std::string_view kRewardedPlacement = "rewardedVideo";
constexpr double kMenuDelay = 4;  // s of real time: the end panels hold game time at 0.1
constexpr std::string_view kBackKey = "Escape";  // also a pad's B, Back and Start

/// Level number n (1 = the first level) to an index into enemyLevels; -1, an index of no level,
/// for a number with no index (so no arithmetic on a stray number can overflow).
int levelIndex(int levelNumber) { return levelNumber > INT_MIN ? levelNumber - 1 : -1; }

/// Writes [buf, end) into the text, reusing its storage: the HUD is redrawn every frame.
void setText(Text& t, const char* buf, const char* end) { t.text.assign(buf, end); }

void setActiveIfChanged(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get(); o && o->activeSelf() != on) o->setActive(on);
}

bool isActive(const Ref<GameObject>& object) { return object && object->activeSelf(); }

void showVideoAd() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVideoAd();
}

void showInterstitial() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterstitial();
}

}  // namespace

void GameMaster::reflect(Reflect<GameMaster>& r) {
    r.field("GamePlayPanel", &GameMaster::GamePlayPanel);
    r.field("PausePanel", &GameMaster::PausePanel);
    r.field("GameOverPanel", &GameMaster::GameOverPanel);
    r.field("LevelCompletPanel", &GameMaster::LevelCompletPanel);
    r.field("Instructions", &GameMaster::Instructions);
    r.field("LoadingSplash", &GameMaster::LoadingSplash);
    r.field("enemyLeft", &GameMaster::enemyLeft);
    r.field("enemyLevels", &GameMaster::enemyLevels);
    r.field("TimerTex", &GameMaster::TimerTex);
    r.field("TimeLeft", &GameMaster::TimeLeft);
    r.field("HealthText", &GameMaster::HealthText);
    r.field("healthimage", &GameMaster::healthimage);
    r.field("PlayerHealth", &GameMaster::PlayerHealth);
    r.field("day", &GameMaster::day);
    r.field("night", &GameMaster::night);
    r.field("Rain", &GameMaster::Rain);
    r.field("StartPoint", &GameMaster::StartPoint);
    r.field("GameOverResumeButton", &GameMaster::GameOverResumeButton);

    r.field("PanelName", &GameMaster::PanelName);
    r.field("totalEnemy", &GameMaster::totalEnemy);
    r.field("health", &GameMaster::health);
    r.field("togle", &GameMaster::togle);
    r.field("modrenLevelDay", &GameMaster::modrenLevelDay);
    r.field("modernLevelNight", &GameMaster::modernLevelNight);
    r.field("ancientLevel", &GameMaster::ancientLevel);

    r.op("ClickHereToContinue", &GameMaster::ClickHereToContinue);
    r.op("PausedHere", &GameMaster::PausedHere);
    r.op("SettingClicked", &GameMaster::SettingClicked);
    r.op("SettingBackClicked", &GameMaster::SettingBackClicked);
    r.op("Resume", &GameMaster::Resume);
    r.op("Restart", &GameMaster::Restart);
    r.op("MenuBack", &GameMaster::MenuBack);
    r.op("Next", &GameMaster::Next);
    r.op("OnGun", &GameMaster::OnGun);
    r.op("Continue", &GameMaster::Continue);
    r.op("RateUS", &GameMaster::RateUS);
    r.op("OpenPromoPage1", &GameMaster::OpenPromoPage1);
    r.op("OpenPromoPage2", &GameMaster::OpenPromoPage2);
    r.op("OpenPromoPage3", &GameMaster::OpenPromoPage3);
    r.op("ShowRewardedAd", &GameMaster::ShowRewardedAd);
    r.op("GameOverResume", &GameMaster::GameOverResume);

    r.task("WaitFroWhile", &GameMaster::WaitFroWhile);
    r.task("LoadMenu", &GameMaster::LoadMenu);
}

// ---- at creation ----

void GameMaster::awake() {
    if (!PlayerHealth) engine().log().info("Assign fps player script to game manager");

    if (AudioSource* music = getComponent<AudioSource>()) {
        if (engine().store().getString(keys::kMusicOn) == keys::kTrue)
            music->play();
        else
            music->stop();
    }
    engine().time().timeScale = 1;
}

// ---- once before the first frame ----

void GameMaster::start() {
    modrenLevelDay = levelIndex(LockingManagementModren::LevelNumberMMD);
    modernLevelNight = levelIndex(LockingManagementModrenNight::LevelNumberMMN);
    ancientLevel = levelIndex(LockingManagementAncient::LevelNumberAncient);

    PanelName = kGamePlay;
    setActiveIfChanged(LoadingSplash, false);
    togle = true;

    RenderSettings& render = engine().renderSettings();
    const std::string mode = engine().store().getString(keys::kMode);
    if (mode == keys::kModeModernDay) {
        if (day) render.skybox = day;
        if (Light* sun = render.sun.get()) sun->setEnabled(true);
        render.fog = true;
        setActiveIfChanged(Rain, false);
        selectLevel(modrenLevelDay);
    } else if (mode == keys::kModeAncient) {
        selectLevel(ancientLevel);
    } else if (mode == keys::kModeModernNight) {
        if (night) render.skybox = night;
        if (Light* sun = render.sun.get()) sun->setEnabled(false);
        render.fog = false;
        setActiveIfChanged(Rain, true);
        selectLevel(modernLevelNight);
    } else if (mode == keys::kModeNotModern) {
        selectWildLevel();
    }
    // Any other mode leaves every creature group and the scene's TimeLeft as they are.
    narrateStart(mode);

    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowNativeAdvance();
}

/// Only group k is live; an index past the list switches every group off and keeps TimeLeft.
void GameMaster::selectLevel(int k) {
    for (size_t i = 0; i < enemyLevels.size(); ++i) {
        if (static_cast<int>(i) == k) {
            TimeLeft = kLevelSeconds;
            totalEnemy = engine().countWithTag(kCreatureTag);
            setActiveIfChanged(enemyLevels[i], true);
        } else {
            setActiveIfChanged(enemyLevels[i], false);
        }
    }
}

/// The desert and jungle screens record their own level numbers: that level's group goes live and
/// the scene's countdown stays. Without a chosen level the scene's groups stay as they are.
void GameMaster::selectWildLevel() {
    const std::string& scene = engine().activeScene().name;
    int number = 0;
    if (scene == "Desert") {
        number = LockingManagementDesert::LevelNumber;
        m_wildPrefix = keys::kDesertLevelPrefix;
    } else if (scene == "Jungle") {
        number = LockingManagementJungle::LevelNumberJ;
        m_wildPrefix = keys::kJungleLevelPrefix;
    } else {
        return;
    }
    const int k = levelIndex(number);
    if (k < 0 || k >= static_cast<int>(enemyLevels.size())) return;
    m_wildLevel = k;
    for (size_t i = 0; i < enemyLevels.size(); ++i) setActiveIfChanged(enemyLevels[i], static_cast<int>(i) == k);
}

// ---- each frame ----
// No heap allocation here in steady play: counts are O(1) and texts are written through stack buffers.

void GameMaster::update() {
    handleBackKey();
    totalEnemy = engine().countWithTag(kCreatureTag);

    FPSPlayer* player = PlayerHealth.get();
    if (player) {
        const float h = player->hitPoints;
        health = h;
        if (Image* bar = healthimage.get()) bar->fillAmount = h / 100;
        if (Text* label = HealthText.get()) {
            char buf[48];  // room for the 39 digits of the largest float
            // + 0.0 turns a negative zero into "0"
            const auto res = std::to_chars(buf, buf + sizeof buf, std::floor(static_cast<double>(h)) + 0.0,
                                           std::chars_format::fixed, 0);
            setText(*label, buf, res.ptr);
        }

        // The outcome test runs in every panel state, paused and on the end panels too.
        const float t = TimeLeft;
        if ((h < kDeadBelow || t < 0) && totalEnemy > 0) {
            PanelName = kGameOver;
        } else if (t > 0 && totalEnemy <= 0 && h > kDeadBelow) {
            // Started on every such frame: the pending tasks all end in the same state.
            startTask(WaitFroWhile());
        }
    }
    // Without a player there is nothing to judge: the log line at creation reported it.

    if (PanelName != m_narratedPanel) narratePanelChange();
    if (PanelName == kGamePlay) {
        showOnly(GamePlayPanel);
        runCountdown();
    } else if (PanelName == kPause) {
        showOnly(PausePanel);
    } else if (PanelName == kGameOver) {
        showOnly(GameOverPanel);
        // After a time-out continuing cannot help (no time comes back): the button is not offered.
        setActiveIfChanged(GameOverResumeButton, TimeLeft >= 0);
        engine().time().timeScale = kPanelTimeScale;
        if (togle) {
            showVideoAd();
            togle = false;
        }
    } else if (PanelName == kLevelComplete) {
        showOnly(LevelCompletPanel);
        engine().time().timeScale = kPanelTimeScale;
        if (togle) {
            showVideoAd();
            togle = false;
        }
        unlockNextLevels();
    }

    // Play holds the pointer; the instructions and every panel need it free.
    engine().input().setCursorLocked(PanelName == kGamePlay && !isActive(Instructions));
}

void GameMaster::onDisable() { engine().input().setCursorLocked(false); }

/// The back key pauses play and resumes from the pause panel; it also puts the instructions away.
void GameMaster::handleBackKey() {
    if (!engine().input().getKeyDown(kBackKey)) return;
    if (isActive(Instructions)) {
        ClickHereToContinue();
    } else if (PanelName == kGamePlay) {
        PausedHere();
    } else if (PanelName == kPause) {
        Resume();
    }
}

void GameMaster::showOnly(const Ref<GameObject>& panel) {
    for (const Ref<GameObject>* p : {&GamePlayPanel, &PausePanel, &GameOverPanel, &LevelCompletPanel})
        setActiveIfChanged(*p, p->sameTarget(panel));
}

void GameMaster::runCountdown() {
    TimeLeft -= engine().time().deltaTime;
    if (Text* timer = TimerTex.get()) {
        // The seconds are rounded, so they read 60 during the last half second of a minute.
        const float minutes = std::floor(TimeLeft / 60);
        const float seconds = std::fmod(TimeLeft, 60.0f);
        char buf[48];
        const int n = formatMinutesSeconds(buf, sizeof buf, minutes, seconds);
        setText(*timer, buf, buf + std::min<size_t>(static_cast<size_t>(n), sizeof buf - 1));
    }
    if (Text* left = enemyLeft.get()) {
        char buf[16];
        const auto res = std::to_chars(buf, buf + sizeof buf, totalEnemy);
        setText(*left, buf, res.ptr);
    }
}

/// Unlocks the level after the current one in each hunt mode, whichever mode is being played, and
/// in a wild environment the next level of that environment.
void GameMaster::unlockNextLevels() {
    SettingsStore& store = engine().store();
    const int levels = static_cast<int>(enemyLevels.size());
    const struct {
        std::string_view prefix;
        int k;
    } modes[] = {
        {keys::kDayLevelPrefix, modrenLevelDay},
        {keys::kNightLevelPrefix, modernLevelNight},
        {keys::kAncientLevelPrefix, ancientLevel},
        {m_wildPrefix, m_wildLevel},
    };
    for (const auto& m : modes)
        if (m.k >= 0 && m.k < levels) {
            const std::string key = familyKey(m.prefix, m.k + 2);
            if (store.getInt(key) != 1) {
                ++RunAccount::unlocks;
                m_newlyUnlocked += (m_newlyUnlocked.empty() ? "" : ", ") + key;
            }
            store.setInt(key, 1);
        }
    if (!m_newlyUnlocked.empty()) {
        engine().log().narrate("Unlocked " + m_newlyUnlocked);
        m_newlyUnlocked.clear();
    }
}

// ---- the run's account ----

std::string GameMaster::clock() const {
    char buf[48];
    const float t = std::max(0.0f, TimeLeft);
    const int n = formatMinutesSeconds(buf, sizeof buf, std::floor(t / 60), std::fmod(t, 60.0f));
    return std::string(buf, std::min<size_t>(static_cast<size_t>(std::max(n, 0)), sizeof buf - 1));
}

void GameMaster::narrateStart(std::string_view mode) {
    ++RunAccount::huntsStarted;
    m_narratedPanel = PanelName;
    int level = 0;
    if (mode == keys::kModeModernDay) level = LockingManagementModren::LevelNumberMMD;
    else if (mode == keys::kModeModernNight) level = LockingManagementModrenNight::LevelNumberMMN;
    else if (mode == keys::kModeAncient) level = LockingManagementAncient::LevelNumberAncient;
    const std::string where = level > 0 ? fmt::format("{} level {}", mode, level)
                              : mode == keys::kModeNotModern ? std::string("a wild hunt")
                                                             : std::string("no hunt mode");
    const int animals = engine().countWithTag(kCreatureTag);
    engine().log().narrate(fmt::format("Hunting in {}, {}: {} {} to find, {} on the clock", engine().activeScene().name,
                                       where, animals, animals == 1 ? "animal" : "animals", clock()));
}

void GameMaster::narratePanelChange() {
    m_narratedPanel = PanelName;
    Log& log = engine().log();
    if (PanelName == kGameOver) {
        ++RunAccount::huntsLost;
        const char* why = TimeLeft < 0 ? "the time ran out" : health < kDeadBelow ? "the hunter is down" : "a creature got the hunter";
        log.narrate(fmt::format("Game over: {}, {} {} left", why, totalEnemy, totalEnemy == 1 ? "animal" : "animals"));
    } else if (PanelName == kLevelComplete) {
        ++RunAccount::huntsWon;
        log.narrate(fmt::format("Level complete with {} to spare", clock()));
    } else if (PanelName == kPause) {
        log.narrate("Paused");
    } else if (PanelName == kGamePlay) {
        log.narrate("Back to the hunt");
    }
}

// ---- delayed tasks ----

Task GameMaster::WaitFroWhile() {
    co_await wait(2.0f);
    PanelName = kLevelComplete;
}

// The wait is in real time: the end panels slow game time to 0.1 every frame, which would stretch
// a game-time wait of 4 s to 40 s.
Task GameMaster::LoadMenu() {
    double waited = 0;
    while (waited < kMenuDelay) {
        co_await nextFrame();
        waited += engine().time().unscaledDeltaTime;
    }
    engine().log().narrate("Back to the main menu");
    engine().loadScene("MainMenu", /*async*/ true);
}

// ---- buttons ----

void GameMaster::ClickHereToContinue() {
    setActiveIfChanged(Instructions, false);
    engine().time().timeScale = 1;
}

void GameMaster::PausedHere() {
    PanelName = kPause;
    setAllMuted(true);
    showVideoAd();
    engine().time().timeScale = kPanelTimeScale;
}

void GameMaster::SettingClicked() {
    engine().time().timeScale = 0;
    setAllMuted(true);
}

void GameMaster::SettingBackClicked() {
    engine().time().timeScale = 1;
    setAllMuted(false);
}

void GameMaster::Resume() {
    if (!isActive(PausePanel)) return;
    PanelName = kGamePlay;
    setAllMuted(false);
    engine().time().timeScale = 1;
    togle = true;
}

void GameMaster::Restart() {
    enableAllListeners();
    engine().time().timeScale = 1;
    engine().loadScene(engine().activeScene().buildIndex);
}

void GameMaster::MenuBack() {
    enableAllListeners();
    engine().time().timeScale = 1;
    startTask(LoadMenu());
    showInterstitial();
}

void GameMaster::Next() {
    engine().time().timeScale = 1;
    startTask(LoadMenu());
    showInterstitial();
}

void GameMaster::OnGun() {
    engine().time().timeScale = 1;
    engine().loadScene("Inventory");
}

void GameMaster::Continue() { engine().time().timeScale = 1; }

void GameMaster::RateUS() { Notice::openLink(engine(), gameObject().name, "/links/rateUs"); }
void GameMaster::OpenPromoPage1() { Notice::openLink(engine(), gameObject().name, "/links/promo1"); }
void GameMaster::OpenPromoPage2() { Notice::openLink(engine(), gameObject().name, "/links/promo2"); }
void GameMaster::OpenPromoPage3() { Notice::openLink(engine(), gameObject().name, "/links/promo3"); }

// ---- rewarded video for coins ----

void GameMaster::ShowRewardedAd() {
    const bool ready = videoAds().isReady(kRewardedPlacement);
    engine().log().info(ready ? "True" : "False");
    if (!ready) return;
    videoAds().show(kRewardedPlacement, [this](ShowResult result) { HandleShowResult(result); },
                    [self = Ref<GameMaster>(this)] { return bool(self); });
}

void GameMaster::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            engine().log().error("The ad failed to be shown.");
            break;
        case ShowResult::Skipped:
            engine().log().info("The ad was skipped before reaching the end.");
            break;
        case ShowResult::Finished:
            engine().log().info("The ad was successfully shown.");
            if (currency* wallet = currency::Instance.get()) {
                wallet->increaseCoins(kRewardCoins);
                engine().log().narrate(fmt::format("Rewarded video watched: +{} coins, wallet {}", kRewardCoins, wallet->coins));
            }
            break;
    }
}

// ---- continue after a game over ----

// Continuing refills health only: after a time-out it could only end the level again on the next
// frame, so then it is refused (and its button hidden).
void GameMaster::GameOverResume() {
    if (TimeLeft < 0) {
        engine().log().engineInfo("{}: no continue after the countdown ran out", gameObject().name);
        return;
    }
    FPSPlayer* player = PlayerHealth.get();
    if (player) player->hitPoints = 100;
    setAllMuted(false);  // play goes on with its sound
    engine().time().timeScale = 1;
    if (player && StartPoint) player->transform().setPosition(StartPoint->transform().position());
    if (isActive(GameOverPanel)) PanelName = kGamePlay;
}

// ---- audio ----

void GameMaster::setAllMuted(bool muted) {
    for (AudioSource* s : engine().findAll<AudioSource>()) s->mute = muted;
}

void GameMaster::enableAllListeners() {
    for (AudioListener* l : engine().findAll<AudioListener>()) l->setEnabled(true);
}

}  // namespace hunt
