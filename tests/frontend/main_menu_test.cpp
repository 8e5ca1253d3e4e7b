// The main menu as a player meets it: what a fresh install stores, the return from a slowed hunt,
// buying the paid hunt entries, and the exit confirmation on the back key.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "core/currency.h"
#include "frontend/ArcherScrollSnapRect.h"
#include "frontend/MenuHandlerMainMenu.h"
#include "frontend/MenuManager.h"
#include "game/game_fixture.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/object/reflect.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_focus.h"
#include "vehicles/Showroom.h"

namespace hunt::test {
namespace {

class MainMenuTest : public GameTest {
protected:
    void openMenu() {
        engine->loadScene("MainMenu");
        engine->applyPendingLoad();
        frames(1);
    }
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
    bool click(const std::string& path) { return component<Button>(path).click(); }
    void pressEscape() {
        engine->input().setKey("Escape", true);
        frames(1);
        engine->input().setKey("Escape", false);
        frames(1);
    }
};

TEST_F(MainMenuTest, FreshInstallStoresTheFrontEndDefaults) {
    openMenu();
    EXPECT_EQ(store().getInt(keys::kPlayerCoins), 0);
    EXPECT_TRUE(store().hasKey(keys::kPlayerCoins));
    EXPECT_EQ(store().getInt(keys::kPlayerVolume), 1);
    EXPECT_EQ(store().getString(keys::kMusicOn), "True");
    EXPECT_EQ(store().getString(keys::kSoundOn), "True");
    EXPECT_TRUE(store().hasKey(keys::kLensFlares));
    EXPECT_EQ(store().getInt(keys::kLensFlares), 0);
    EXPECT_EQ(store().getString(keys::kOnce), "True");
    // They reach the disk: the next start of the app reads them.
    frames(60);
    restartApp();
    EXPECT_EQ(engine->store().getString(keys::kMusicOn), "True");
    EXPECT_EQ(engine->store().getInt(keys::kPlayerVolume), 1);
    // So the first hunt after the first visit of the menu plays its music.
    engine->store().setString(keys::kMode, keys::kModeModernDay);
    engine->loadScene("Desert");
    engine->applyPendingLoad();
    frames(1);
    AudioSource* music = object("GameManager").getComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(MainMenuTest, MenuRunsAtFullGameTimeAfterASlowedHunt) {
    engine->time().timeScale = 0.1f;  // what a hunt's end panel leaves
    openMenu();
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
}

// Entry, its index, the button that opens it, the screen that button opens.
struct PaidEntry {
    const char* name;
    int index;
    const char* button;
    const char* screen;
};

TEST_F(MainMenuTest, PaidEntriesOpenOnlyOnceBoughtForTheirPrice) {
    const PaidEntry entries[] = {
        {"Ancient", 2, "Canvas/Home/Ancient", "Canvas/AncientLevels"},
        {"Desert", 3, "Canvas/Home/Desert", "Canvas/DesertLevels"},
        {"Jungle", 4, "Canvas/Home/Jungle/Unlocked", "Canvas/JungleLevels"},
        {"Mountain", 5, "Canvas/Home/Mountain/Unlocked", "Canvas/MountainLevels"},
    };
    for (const PaidEntry& e : entries) {
        SCOPED_TRACE(e.name);
        startEngine();
        store().setInt(keys::kCoins, 10);
        openMenu();
        const std::string entry = std::string("Canvas/Home/") + e.name;
        const std::string ownedKey = familyKey(keys::kOwnedModePrefix, e.index);
        // Not owned: its button takes no click (or is hidden behind the locked look) and Buy is up.
        click(e.button);
        frames(1);
        EXPECT_FALSE(shown(e.screen));
        EXPECT_TRUE(shown(entry + "/Buy"));
        // A short balance buys nothing, takes nothing and says why.
        click(entry + "/Buy");
        frames(1);
        EXPECT_FALSE(store().hasKey(ownedKey));
        EXPECT_EQ(currency::Instance->coins, 10);
        EXPECT_TRUE(shown("Canvas/Notice/Box"));
        // Enough coins: the price is taken, the entry is owned and opens its screen.
        currency::Instance->increaseCoins(1500);
        const int price = e.index < 4 ? 500 : 1000;
        click(entry + "/Buy");
        frames(1);
        EXPECT_TRUE(store().hasKey(ownedKey));
        EXPECT_EQ(store().getInt(keys::kCoins), 1510 - price);
        EXPECT_FALSE(shown(entry + "/Buy"));
        EXPECT_TRUE(click(e.button));
        frames(1);
        EXPECT_TRUE(shown(e.screen));
    }
}

TEST_F(MainMenuTest, BackKeyAsksToQuitOnlyFromTheHomeScreen) {
    openMenu();
    click("Canvas/Home/Day");
    frames(1);
    ASSERT_TRUE(shown("Canvas/DayLevels"));
    pressEscape();  // a level screen goes back home, nothing more
    EXPECT_TRUE(shown("Canvas/Home"));
    EXPECT_FALSE(shown("Canvas/Exit"));
    pressEscape();
    EXPECT_TRUE(shown("Canvas/Exit"));
    click("Canvas/Exit/No");
    frames(1);
    EXPECT_FALSE(shown("Canvas/Exit"));
    EXPECT_FALSE(engine->quitRequested());
    pressEscape();
    click("Canvas/Exit/Yes");
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(MainMenuTest, TheKeysFirstHighlightOnTheQuitQuestionIsNo) {
    openMenu();
    pressEscape();
    ASSERT_TRUE(shown("Canvas/Exit"));
    // Whichever arrow a player reaches for first, Enter then keeps the game running.
    for (std::string_view arrow : {kNavigateRight, kNavigateDown}) {
        SCOPED_TRACE(arrow);
        engine->service<UiFocus>().focus(static_cast<Button*>(nullptr));
        engine->input().setKey(arrow, true);
        frames(1);
        engine->input().setKey(arrow, false);
        frames(1);
        EXPECT_EQ(engine->service<UiFocus>().focused(), &component<Button>("Canvas/Exit/No"));
    }
    engine->input().setKey(kSubmit, true);
    frames(1);
    engine->input().setKey(kSubmit, false);
    frames(1);
    EXPECT_FALSE(shown("Canvas/Exit"));
    EXPECT_FALSE(engine->quitRequested());
}

TEST_F(MainMenuTest, ExitPanelSilencesTheMenuOnlyWhenSoundAndMusicAreBothOn) {
    for (const char* music : {"True", "False"}) {
        SCOPED_TRACE(music);
        startEngine();
        store().setString(keys::kSoundOn, "True");
        store().setString(keys::kMusicOn, music);
        openMenu();
        AudioSource& source = component<AudioSource>("Music");
        pressEscape();
        ASSERT_TRUE(shown("Canvas/Exit"));
        EXPECT_EQ(source.mute, std::string(music) == "True");
        click("Canvas/Exit/No");
        EXPECT_FALSE(source.mute);
    }
}

TEST_F(MainMenuTest, WatchedVideoResultPaysTheWalletOnlyWhenFinished) {
    openMenu();
    MenuManager& menu = component<MenuManager>("Menu");
    menu.HandleShowResult(ShowResult::Skipped);
    menu.HandleShowResult(ShowResult::Failed);
    EXPECT_EQ(store().getInt(keys::kCoins), 0);
    EXPECT_EQ(logCount("The ad failed to be shown."), 1);
    menu.HandleShowResult(ShowResult::Finished);
    EXPECT_EQ(store().getInt(keys::kCoins), 200);
    EXPECT_EQ(logCount("The ad was successfully shown."), 1);
}

}  // namespace
}  // namespace hunt::test

namespace hunt::test {
namespace {

// Every button of the menu leads somewhere: it has bindings whose targets and operations exist, or
// it is a pager's previous/next button (the pager wires those itself).
// A locked entry takes the click: it knocks, and the notice says what unlocks it; a paid entry also
// hands the focus to its buy button, so Enter buys it.
TEST_F(MainMenuTest, LockedEntriesKnockAndSayHowToUnlockThem) {
    struct Case {
        const char* locked;    // what the player clicks
        const char* buy;       // the buy button that takes the focus, or none
        int coins;             // wallet balance
        int price;
        const char* notice;
    };
    const Case cases[] = {
        {"Canvas/Home/Ancient", "Canvas/Home/Ancient/Buy", 600, 500, "Locked: press Buy to unlock it for 500 coins"},
        {"Canvas/Home/Desert", "Canvas/Home/Desert/Buy", 10, 500, "Locked: 500 coins needed, you have 10"},
        {"Canvas/Home/Jungle/Locked", "Canvas/Home/Jungle/Buy", 1000, 1000, "Locked: press Buy to unlock it for 1000 coins"},
        {"Canvas/Home/Mountain/Locked", "Canvas/Home/Mountain/Buy", 0, 1000, "Locked: 1000 coins needed, you have 0"},
        {"Canvas/DayLevels/Pager/Content/Page 3/Level 3 Locked", nullptr, 0, 0, "Locked: finish level 2 to unlock it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locked);
        startEngine();
        store().setInt(keys::kCoins, c.coins);
        openMenu();
        if (!c.buy) {
            click("Canvas/Home/Day");
            frames(1);
        }
        ASSERT_TRUE(shown(c.locked));
        EXPECT_FALSE(click(c.locked)) << "refused, so nothing opens";
        frames(1);
        ASSERT_TRUE(shown("Canvas/Notice/Box"));
        EXPECT_EQ(component<Text>("Canvas/Notice/Box/Label").text, c.notice);
        GameObject* o = engine->find("Interface Sounds");
        ASSERT_NE(o, nullptr);
        ASSERT_FALSE(o->getComponent<AudioSource>()->oneShots().empty());
        EXPECT_EQ(o->getComponent<AudioSource>()->oneShots().back().clip->path, "audio/ui/locked");
        if (c.buy) {
            EXPECT_EQ(engine->service<UiFocus>().focused(), &component<Button>(c.buy));
            // Enter on the focus is the buy path: with enough coins the entry is bought.
            engine->service<UiFocus>().submit();
            frames(1);
            EXPECT_EQ(shown(c.buy), c.coins < c.price);
        }
    }
}

// The garage opens from the entrance and from a chosen stage, returns where it came from, and the
// showroom (with the vehicle on show) leaves with it however the player leaves.
TEST_F(MainMenuTest, GarageOpensFromTheEntranceAndFromAStageAndTakesTheShowroomAlong) {
    openMenu();
    seconds(1);  // the showroom takes no step in its first half second
    Showroom& room = component<Showroom>("Garage");
    const auto& handler = component<MenuHandlerMainMenu>("Menu");
    auto garageOpen = [&] {
        EXPECT_TRUE(shown("Canvas/Garage"));
        EXPECT_TRUE(shown("ShowroomStage"));
        EXPECT_TRUE(room.currentCar) << "a vehicle on show";
        return shown("Canvas/Garage") && shown("ShowroomStage") && room.currentCar;
    };

    ASSERT_TRUE(click("Canvas/Home/Garage"));
    frames(1);
    EXPECT_TRUE(garageOpen());
    EXPECT_TRUE(handler.showroomMenuOn);
    ASSERT_TRUE(click("Canvas/Garage/Back"));
    frames(1);
    EXPECT_TRUE(shown("Canvas/Home"));
    EXPECT_FALSE(shown("ShowroomStage"));
    EXPECT_FALSE(room.currentCar) << "the vehicle on show leaves with the stage";

    // No stage chosen yet: Select leads to choosing one, not to a loading screen that never ends.
    click("Canvas/Home/Garage");
    frames(1);
    click("Canvas/Garage/Select");
    frames(1);
    EXPECT_TRUE(shown("Canvas/GameType"));
    EXPECT_FALSE(shown("Canvas/Loading"));
    EXPECT_FALSE(shown("ShowroomStage"));

    // From a stage: the back key goes home, and the next stage opens the showroom again.
    click("Canvas/GameType/Free Ride");
    click("Canvas/FreeRideStages/Pager/Content/Page 0/Choose");
    frames(1);
    EXPECT_TRUE(garageOpen());
    EXPECT_EQ(component<Text>("Canvas/Garage/Scene").shown(), "Scene: Free roam") << "the stage's title, not its scene's name";
    pressEscape();
    EXPECT_TRUE(shown("Canvas/Home"));
    EXPECT_FALSE(shown("ShowroomStage"));
    EXPECT_FALSE(handler.showroomMenuOn);
    click("Canvas/Home/Drive");
    click("Canvas/GameType/Free Ride");
    click("Canvas/FreeRideStages/Pager/Content/Page 0/Choose");
    frames(1);
    EXPECT_TRUE(garageOpen());
    click("Canvas/Garage/Back");
    frames(1);
    EXPECT_TRUE(shown("Canvas/FreeRideStages"));
    EXPECT_FALSE(shown("ShowroomStage"));

    // With a stage chosen, Select stores the vehicle and starts the stage behind the loading screen.
    click("Canvas/FreeRideStages/Pager/Content/Page 0/Choose");
    frames(1);
    click("Canvas/Garage/Select");
    EXPECT_TRUE(shown("Canvas/Loading"));
    EXPECT_EQ(store().getInt(keys::kCarIndex), room.carIndex);
    frames(1);
    EXPECT_EQ(engine->activeScene().name, "FreeRoam");
}

TEST_F(MainMenuTest, EveryButtonOfTheMenuLeadsSomewhere) {
    openMenu();
    std::set<const GameObject*> pagerButtons;
    int buttons = 0;
    for (const auto& o : engine->world().objects())
        if (auto* pager = o->getComponent<ArcherScrollSnapRect>()) {
            pagerButtons.insert(pager->prevButton.get());
            pagerButtons.insert(pager->nextButton.get());
        }
    for (const auto& o : engine->world().objects()) {
        const Button* b = o->getComponent<Button>();
        if (!b) continue;
        ++buttons;
        const std::string path = o->path();
        if (b->onClick.empty() && b->onRefused.empty()) {
            EXPECT_TRUE(pagerButtons.count(o.get())) << path << " does nothing";
            continue;
        }
        std::vector<OpBinding> calls = b->onClick;
        calls.insert(calls.end(), b->onRefused.begin(), b->onRefused.end());
        for (const OpBinding& call : calls) {
            ASSERT_TRUE(call.target) << path << ": a binding without a target";
            const Component* c = nullptr;
            for (const auto& comp : call.target->components())
                if (comp->type().name == call.component) c = comp.get();
            ASSERT_TRUE(c) << path << ": " << call.target->name << " has no " << call.component;
            EXPECT_TRUE(c->type().op(call.op) || c->type().task(call.op))
                << path << ": " << call.component << " has no operation " << call.op;
        }
    }
    EXPECT_GT(buttons, 100) << "the walk saw the whole menu";
}

}  // namespace
}  // namespace hunt::test
