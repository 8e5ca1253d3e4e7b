/*
 * Drives a timed mountain level from one string: buttons and delayed tasks write PanelName, and
 * update reads it each frame to pick the active panel and the work that goes with it. A panel
 * asked for between frames therefore appears at the next update. Time scale and muting are shared
 * by the whole scene, so each button that leaves a slowed panel has to restore them itself. The
 * level number lives in a static outside this object, which lets it survive the scene reloads done
 * by Restart and Next.
 */
#include "levels/GameMaster1.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "core/Notice.h"
#include "core/StoreKeys.h"
#include "core/currency.h"
#include "platform/audio/audio.h"
#include "platform/math/format.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/config.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "progression/LockingManagementMountain.h"

namespace hunt {

namespace {

constexpr std::string_view kGamePlay = "GamePlayPanel";
constexpr std::string_view kPause = "PausePanel";
constexpr std::string_view kGameOver = "GameOverPanel";
constexpr std::string_view kLevelComplete = "LevelCompletPanel";

// At 0.2, five real seconds advance scaled time by one second, so the scene behind a panel creeps
// on instead of freezing.
constexpr float kPanelTimeScale = 0.2f;
constexpr float kLevelSeconds = 1000;
constexpr float kDamage = 100;
constexpr int kLastUnlockingLevel = 27;  // completing it opens ML28; a higher number opens nothing

// Skips an empty reference and an object already in the wanted state, because showOnly passes
// through here for each panel on each frame.
void setActiveIfChanged(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get(); o && o->activeSelf() != on) o->setActive(on);
}

/// Writes a number into a text, reusing its storage: the HUD is redrawn every frame.
template <class N> void setNumber(Text& t, N value) {
    // 48 characters hold any int and the shortest form of any double, so the result's error code
    // is not checked.
    char buf[48];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    t.text.assign(buf, res.ptr);
}

}  // namespace

void GameMaster1::reflect(Reflect<GameMaster1>& r) {
    r.field("GamePlayPanel", &GameMaster1::GamePlayPanel).field("PausePanel", &GameMaster1::PausePanel);
    r.field("GameOverPanel", &GameMaster1::GameOverPanel).field("LevelCompletPanel", &GameMaster1::LevelCompletPanel);
    r.field("LoadingSplash", &GameMaster1::LoadingSplash).field("TimerTex", &GameMaster1::TimerTex);
    r.field("damageText", &GameMaster1::damageText).field("scoreText", &GameMaster1::scoreText);
    r.field("PanelName", &GameMaster1::PanelName).field("TimeLeft", &GameMaster1::TimeLeft);
    r.field("damage", &GameMaster1::damage).field("togle", &GameMaster1::togle).field("level", &GameMaster1::level);

    r.op("PausedHere", &GameMaster1::PausedHere);
    r.op("SettingClicked", &GameMaster1::SettingClicked);
    r.op("SettingBackClicked", &GameMaster1::SettingBackClicked);
    r.op("Resume", &GameMaster1::Resume);
    r.op("Restart", &GameMaster1::Restart);
    r.op("MenuBack", &GameMaster1::MenuBack);
    r.op("Next", &GameMaster1::Next);
    r.op("Continue", &GameMaster1::Continue);
    r.op("RateUS", &GameMaster1::RateUS);
    r.task("WaitFroWhile", &GameMaster1::WaitFroWhile);
    r.task("WaitFroWhileOver", &GameMaster1::WaitFroWhileOver);
}

// ---- at creation ----

void GameMaster1::awake() {
    if (AudioSource* music = getComponent<AudioSource>()) {
        if (engine().store().getString(keys::kMusicOn) == keys::kTrue) music->play();
        else music->stop();
    }
    // These assignments replace whatever the two fields held before, so a level's length is
    // changed through the constant.
    damage = kDamage;
    TimeLeft = kLevelSeconds;
    // The scene may have been loaded from a panel that left the scale at 0.2 or 0.
    engine().time().timeScale = 1;
}

// ---- once before the first frame ----

void GameMaster1::start() {
    level = LockingManagementMountain::LevelNumberM;
    PanelName = kGamePlay;
    setActiveIfChanged(LoadingSplash, false);
    togle = true;
    m_narratedPanel = PanelName;
    engine().log().narrate(fmt::format("Mountain level {}: {} s on the clock", level, TimeLeft));
}

// ---- each frame ----

void GameMaster1::update() {
    // Comparing with the last reported name gives one log line per change; play and pause are
    // remembered without a line.
    if (PanelName != m_narratedPanel) {
        m_narratedPanel = PanelName;
        if (PanelName == kLevelComplete) engine().log().narrate(fmt::format("Mountain level {} complete", level));
        else if (PanelName == kGameOver) engine().log().narrate(fmt::format("Mountain level {} failed", level));
    }
    // A name that matches none of the four constants runs no branch: the panels stay as they are
    // and the countdown stands still.
    if (PanelName == kGamePlay) {
        showOnly(GamePlayPanel);
        // Time is taken off in this branch alone, so the slow motion of the pause and end panels
        // costs the player nothing.
        TimeLeft -= engine().time().deltaTime;
        if (Text* timer = TimerTex.get()) {
            char buf[48];
            // With 1000 seconds left this passes 16 minutes and 40 seconds.
            const int n = formatMinutesSeconds(buf, sizeof buf, std::floor(TimeLeft / 60), std::fmod(TimeLeft, 60.0f));
            // The clamp keeps the end pointer inside the buffer even if the formatter reports a
            // negative or oversized length.
            timer->text.assign(buf, buf + std::clamp(n, 0, static_cast<int>(sizeof buf) - 1));
        }
        if (Text* d = damageText.get()) setNumber(*d, static_cast<double>(damage));
    } else if (PanelName == kPause) {
        showOnly(PausePanel);
        // The live wallet is preferred; the stored coin count stands in when no wallet object
        // exists.
        if (Text* score = scoreText.get())
            setNumber(*score, currency::Instance ? currency::Instance->coins : engine().store().getInt(keys::kCoins));
    } else if (PanelName == kGameOver) {
        endPanel(GameOverPanel);
    } else if (PanelName == kLevelComplete) {
        endPanel(LevelCompletPanel);
        SettingsStore& store = engine().store();
        // Finishing level 3 writes 1 under the key for 4, and level 27 writes the one for 28. The
        // write repeats each frame the panel is up, which is harmless because the value is the
        // same.
        for (int i = 0; i <= kLastUnlockingLevel; ++i)
            if (i == level) store.setInt(familyKey(keys::kMountainLevelPrefix, i + 1), 1);
    }
}

// Runs every frame of an end panel, so the slow scale is set again each time, while togle lets the
// scene-wide mute search happen once. Resume sets togle again for the next end panel.
void GameMaster1::endPanel(const Ref<GameObject>& panel) {
    showOnly(panel);
    engine().time().timeScale = kPanelTimeScale;
    if (togle) {
        setAllMuted(true);
        togle = false;
    }
}

void GameMaster1::showOnly(const Ref<GameObject>& panel) {
    for (const Ref<GameObject>* p : {&GamePlayPanel, &PausePanel, &GameOverPanel, &LevelCompletPanel})
        setActiveIfChanged(*p, p->sameTarget(panel));
}

// ---- delayed tasks ----

Task GameMaster1::WaitFroWhile() {
    // After the wait only the name changes; the next update opens the panel, slows time, mutes and
    // unlocks.
    co_await wait(2.0f);
    PanelName = kLevelComplete;
}

Task GameMaster1::WaitFroWhileOver() {
    co_await wait(2.0f);
    PanelName = kGameOver;
}

// ---- buttons ----

void GameMaster1::PausedHere() {
    setAllMuted(true);
    engine().time().timeScale = kPanelTimeScale;
    PanelName = kPause;
}

// PanelName is left alone, so the panel that was showing stays in charge while the settings are
// open.
void GameMaster1::SettingClicked() {
    engine().time().timeScale = 0;
    setAllMuted(true);
}

void GameMaster1::SettingBackClicked() {
    engine().time().timeScale = 1;
    setAllMuted(false);
}

void GameMaster1::Resume() {
    setAllMuted(false);
    // The pause panel must really be showing, so a resume from an end panel cannot put the level
    // back into play.
    if (PausePanel && PausePanel->activeSelf()) PanelName = kGamePlay;
    engine().time().timeScale = 1;
    togle = true;
}

void GameMaster1::Restart() {
    enableAllListeners();
    engine().time().timeScale = 1;
    // The static level number is untouched, so start reads the same level again after the reload.
    engine().loadScene(engine().activeScene().buildIndex, /*async*/ true);
}

void GameMaster1::MenuBack() {
    enableAllListeners();
    engine().time().timeScale = 1;
    engine().loadScene("MainMenu", /*async*/ true);
}

void GameMaster1::Next() {
    // Whether the next level is unlocked does not matter here.
    ++LockingManagementMountain::LevelNumberM;
    engine().loadScene(engine().activeScene().buildIndex, /*async*/ true);
    engine().time().timeScale = 1;
}

void GameMaster1::Continue() { engine().time().timeScale = 1; }

void GameMaster1::RateUS() { Notice::openLink(engine(), gameObject().name, "/links/promo1"); }

// ---- audio ----

void GameMaster1::setAllMuted(bool muted) {
    // Sets the flag on the sources found at this moment; unmuting clears it on every one of them,
    // whoever had set it.
    for (AudioSource* s : engine().findAll<AudioSource>()) s->mute = muted;
}

void GameMaster1::enableAllListeners() {
    for (AudioListener* l : engine().findAll<AudioListener>()) l->setEnabled(true);
}

}  // namespace hunt
