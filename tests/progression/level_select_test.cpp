/*
 * Drives the main menu's level-select and purchase components through the reflected operations
 * their buttons use, then checks what the player would see and what was stored. A key in the
 * settings store or a call on a component leads, in some cases after a frame in which the screen
 * refreshes, to active flags, static level numbers, the stored mode and scene, and a pending scene
 * load. Keys that a screen should meet at its first refresh are written before the menu is opened.
 * The level numbers are process-wide statics, so they survive scene changes and are read directly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/mediation_ad_service.h"
#include "platform/store/settings_store.h"
#include "progression/LockingManagementAncient.h"
#include "progression/LockingManagementModren.h"
#include "progression/LockingManagementModrenNight.h"
#include "progression_fixture.h"

namespace hunt::test {
namespace {

using progression_LevelSelect = ProgressionTest;

/// Stands in for the physics module's box collider where the build has none yet.
class StandInBoxCollider : public Behaviour {
public:
    static void reflect(Reflect<StandInBoxCollider>&) {}
};

/// Logs "entry N enabled" / "entry N disabled" as its object is switched on and off.
class EntryProbe : public Behaviour {
public:
    // The probe takes its number through this reflected field, which lets the log tell one entry's
    // switches from another's.
    static void reflect(Reflect<EntryProbe>& r) { r.field("entry", &EntryProbe::entry); }
    int entry = 0;

private:
    void onEnable() override { engine().log().info("entry " + std::to_string(entry) + " enabled"); }
    void onDisable() override { engine().log().info("entry " + std::to_string(entry) + " disabled"); }
};

// Components are looked up by name, so this has to run before the mode_entries scene is loaded. An
// existing BoxCollider registration is left in charge; the test reads the collider through
// Behaviour, so either type serves.
void registerEntryTestTypes() {
    if (!TypeRegistry::instance().find("BoxCollider")) registerType<StandInBoxCollider>("BoxCollider");
    registerType<EntryProbe>("EntryProbe");
}

// Level 3 opens when MMLD3 holds exactly 1. The rows with 2 and -1 rule out a plain nonzero check,
// and the absent row shows that a missing key reads as locked.
TEST_F(progression_LevelSelect, OnlyAStoredOneUnlocksALevel) {
    struct Case {
        const char* name;
        bool write;
        int value;
        bool unlocked;
    } cases[] = {
        {"absent", false, 0, false}, {"1", true, 1, true},  {"0", true, 0, false},
        {"2", true, 2, false},       {"-1", true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startEngine();
        if (c.write) store().setInt("MMLD3", c.value);
        openScene("MainMenu");
        // active() looks at the whole parent chain, so the panel must be shown and given a frame
        // first; under a closed panel both looks would read as inactive.
        call("Canvas", "MenuScreens", "Show", std::string("DayLevels"));
        frames(1);
        EXPECT_EQ(active("Canvas/DayLevels/Pager/Content/Page 3/Level 3"), c.unlocked);
        EXPECT_EQ(active("Canvas/DayLevels/Pager/Content/Page 3/Level 3 Locked"), !c.unlocked);
        EXPECT_FALSE(active("Canvas/DayLevels/Pager/Content/Page 2/Level 2"));  // a later level does not open an earlier one
    }
}

TEST_F(progression_LevelSelect, EnvironmentScreensRefreshOnlyWhileTheirPanelIsOpen) {
    // activeSelf is used here instead of active(): the panel is closed, so activeInHierarchy would
    // be false for both looks and could not show whether a refresh had touched them.
    openScene("MainMenu");
    // The shipped panel is authored with both looks on; closed, nothing refreshes them.
    EXPECT_TRUE(object("Canvas/DesertLevels/Pager/Content/Page 2/Level 2").activeSelf());
    EXPECT_TRUE(object("Canvas/DesertLevels/Pager/Content/Page 2/Level 2 Locked").activeSelf());
    frames(3);
    EXPECT_TRUE(object("Canvas/DesertLevels/Pager/Content/Page 2/Level 2").activeSelf());
    // The day screen refreshes every frame, open or not.
    EXPECT_FALSE(object("Canvas/DayLevels/Pager/Content/Page 2/Level 2").activeSelf());

    call("Canvas", "MenuScreens", "Show", std::string("DesertLevels"));
    // Showing the panel is not enough by itself: the refresh that turns one of the two looks off
    // comes with the next frame. Level 2 has no stored unlock here, so the locked look stays.
    frames(1);
    EXPECT_FALSE(object("Canvas/DesertLevels/Pager/Content/Page 2/Level 2").activeSelf());
    EXPECT_TRUE(object("Canvas/DesertLevels/Pager/Content/Page 2/Level 2 Locked").activeSelf());
}

TEST_F(progression_LevelSelect, ChoosingALevelRecordsItAndMovesOnAsEachScreenDoes) {
    struct Case {
        const char* component;
        const char* op;
        // Points at the screen's static counter, so the loop can read six differently named
        // members in the same way.
        int* levelNumber;
        const char* mode;
        const char* scene;  // nullptr: the choice leaves "scene" alone (the LoadScene button writes it)
        bool loads;
        bool async;
    } cases[] = {
        {"LockingManagementModren", "LoadLevel1", &LockingManagementModren::LevelNumberMMD, "modernDay", nullptr, false, false},
        {"LockingManagementModrenNight", "LoadLevel1", &LockingManagementModrenNight::LevelNumberMMN, "modernNight", nullptr,
         false, false},
        {"LockingManagementAncient", "LoadLevel1", &LockingManagementAncient::LevelNumberAncient, "ancient", nullptr, false,
         false},
        {"LockingManagementDesert", "LoadDesertLevel", &LockingManagementDesert::LevelNumber, "notModern", "Desert", true, true},
        {"LockingManagementJungle", "LoadJungleLevel", &LockingManagementJungle::LevelNumberJ, "notModern", "Jungle", true, false},
        {"LockingManagementMountain", "LoadMountainLevel", &LockingManagementMountain::LevelNumberM, "notModern", "Mountain",
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        startEngine();
        // A known earlier value tells a screen that leaves "scene" alone from one that writes it:
        // the three mode screens must still read "before", while the Desert row must read
        // "Desert".
        store().setString("scene", "before");
        openScene("MainMenu");
        EXPECT_FALSE(active("LoadingOverlay/Panel"));
        // The argument is stored as it is, with no shift to a zero-based index: 4 goes in and the
        // counter reads 4.
        call("LevelSelect", c.component, c.op, 4);
        EXPECT_EQ(*c.levelNumber, 4);
        EXPECT_EQ(store().getString("mode"), c.mode);
        EXPECT_EQ(store().getString("scene"), c.scene ? c.scene : "before");
        EXPECT_TRUE(active("LoadingOverlay/Panel"));
        // The overlay comes up in each row, but a load is queued just for the environment screens.
        // This is an ASSERT because the lines below dereference the pending request.
        ASSERT_EQ(pendingLoad().has_value(), c.loads);
        if (c.loads) {
            // The queued scene is the weapon screen, not the hunting ground; the hunting ground's
            // name waits in the store under "scene".
            EXPECT_EQ(pendingLoad()->name, "Inventory");
            EXPECT_EQ(pendingLoad()->async, c.async);
        }
    }
}

TEST_F(progression_LevelSelect, LoadSceneStoresTheHuntingSceneAndLoadsTheWeaponScreenInTheBackground) {
    openScene("MainMenu");
    // This is the second half of a mode screen's choice: LoadLevel1 records the level and mode
    // without touching "scene", and LoadScene then supplies it and queues the load.
    call("LevelSelect", "LockingManagementAncient", "LoadScene", std::string("Jungle"));
    EXPECT_EQ(store().getString("scene"), "Jungle");
    ASSERT_TRUE(pendingLoad().has_value());
    EXPECT_EQ(pendingLoad()->name, "Inventory");
    EXPECT_TRUE(pendingLoad()->async);
}

TEST_F(progression_LevelSelect, LevelNumbersOutliveTheScreensAndEachOther) {
    openScene("MainMenu");
    call("LevelSelect", "LockingManagementModren", "LoadLevel1", 4);
    call("LevelSelect", "LockingManagementAncient", "LoadLevel1", 2);
    // Two scene changes replace the components that made the choices, so the values read
    // afterwards can come only from the statics.
    openScene("Inventory");
    openScene("MainMenu");
    EXPECT_EQ(LockingManagementModren::LevelNumberMMD, 4);
    EXPECT_EQ(LockingManagementAncient::LevelNumberAncient, 2);
    // No night level was chosen here, so 1 is the untouched value; the day and ancient choices did
    // not spill into it.
    EXPECT_EQ(LockingManagementModrenNight::LevelNumberMMN, 1);
}

TEST_F(progression_LevelSelect, ModeScreensAskForAnInterstitialAfterAThirdOfASecond) {
    openScene("MainMenu");
    MediationAdService& sdk = mediationAds();
    // Counted after the menu has opened, so a request made while opening it does not disturb the
    // comparison.
    const int before = sdk.loadRequests(MediationAdKind::Interstitial);
    call("LevelSelect", "LockingManagementModrenNight", "LoadLevel1", 1);
    // The two waits bracket the delay: at 0.24 s nothing has been asked for, and at 0.34 s, just
    // past a third of a second, the request is out.
    seconds(0.24);
    EXPECT_EQ(sdk.loadRequests(MediationAdKind::Interstitial), before);
    seconds(0.1);
    // None is loaded yet, so the request becomes one load.
    EXPECT_EQ(sdk.loadRequests(MediationAdKind::Interstitial), before + 1);

    // The environment screens' task only waits.
    for (const char* type : {"LockingManagementDesert", "LockingManagementJungle", "LockingManagementMountain"})
        static_cast<Behaviour*>(object("LevelSelect").getComponent(type))->startTask("ShowAds");
    // Well beyond the mode screens' delay, so a request from one of the three tasks would have
    // raised the count by now.
    seconds(0.6);
    EXPECT_EQ(sdk.loadRequests(MediationAdKind::Interstitial), before + 1);
    EXPECT_EQ(sdk.shows(MediationAdKind::Interstitial), 0);
}

// The message must give both the place, as a file name and a path into its JSON, and the mismatch
// in numbers. A load that succeeds reaches FAIL, and an exception of another type is not caught
// here and fails the test too.
TEST_F(progression_LevelSelect, AShortLockedListIsAContentError) {
    try {
        loadProgressionFixture("short_locked_list");
        FAIL() << "the scene loaded";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("short_locked_list.json: /objects/0/components/0"), std::string::npos) << what;
        EXPECT_NE(what.find("LevelLocked has 1 entries for the 2 levels"), std::string::npos) << what;
    }
}

// ---- mode and environment entries ----

TEST_F(progression_LevelSelect, ModeEntriesShowOwnershipAndPurchaseTakesEffectAtOnce) {
    openScene("MainMenu");
    EXPECT_EQ(store().getInt("OwnedModeIndex0"), 1);
    EXPECT_EQ(store().getInt("OwnedModeIndex1"), 1);
    EXPECT_FALSE(store().hasKey("OwnedModeIndex2"));
    EXPECT_FALSE(active("Canvas/Home/Night/Price Label"));
    EXPECT_TRUE(active("Canvas/Home/Desert/Price Label"));

    // No frame runs between the purchase and the checks, so the key and the label have to change
    // inside the call. Ancient's label stays, which shows that just the bought entry is affected.
    call("Canvas/Home", "LevelHandler", "Purchase", 3);
    EXPECT_TRUE(store().hasKey("OwnedModeIndex3"));
    EXPECT_FALSE(active("Canvas/Home/Desert/Price Label"));
    EXPECT_TRUE(active("Canvas/Home/Ancient/Price Label"));

    call("Canvas/Home", "LevelHandler", "Purchase", 6);  // one past the last entry
    // With 6 entries the valid indexes are 0 to 5. Index 6 must be refused before the store is
    // written, or a key for an entry that does not exist would remain.
    EXPECT_FALSE(store().hasKey("OwnedModeIndex6"));
    EXPECT_EQ(logCount("[engine] Home: LevelHandler.Purchase(6): there are 6 entries; nothing bought"), 1);
}

TEST_F(progression_LevelSelect, AnOwnedEntryTakesClicksAndPurchaseRestartsItsBehaviours) {
    registerEntryTestTypes();
    loadProgressionFixture("mode_entries");
    frames(1);
    auto collider = [&](int n) {
        return static_cast<Behaviour*>(object("Modes/Entry " + std::to_string(n)).getComponent("BoxCollider"));
    };
    // Entries 0 and 1 are owned from the first run; the others wait for a purchase.
    EXPECT_TRUE(collider(0)->enabled());
    EXPECT_TRUE(collider(1)->enabled());
    EXPECT_FALSE(collider(2)->enabled());
    EXPECT_TRUE(object("Modes/Entry 2/Price Label").activeSelf());
    // A stored 0 still owns: presence is what counts.
    store().setInt("OwnedModeIndex2", 0);
    // The key was written behind the component's back and no frame runs, so the entry opens
    // through this explicit Check.
    call("Modes", "LevelHandler", "Check");
    EXPECT_TRUE(collider(2)->enabled());

    EXPECT_FALSE(collider(3)->enabled());
    call("Modes", "LevelHandler", "Purchase", 3);
    EXPECT_TRUE(collider(3)->enabled());
    EXPECT_FALSE(object("Modes/Entry 3/Price Label").activeSelf());
    // The purchase switches the entry's object off and on again, giving one "disabled" and a
    // second "enabled". Entry 2 became owned through Check, which enables its collider without
    // such a restart.
    EXPECT_EQ(logCount("entry 3 disabled"), 1);
    EXPECT_EQ(logCount("entry 3 enabled"), 2);  // at load, and again after the purchase
    EXPECT_EQ(logCount("entry 2 disabled"), 0);
}

// These entries need a stored value of exactly 1, unlike the price labels, which go by the
// presence of the key.
TEST_F(progression_LevelSelect, EnvironmentEntriesFollowTheirTwoKeys) {
    struct Case {
        const char* name;
        int jungleKey, mountainKey;
        bool jungleOpen, mountainOpen;
    } cases[] = {
        {"neither", 0, 0, false, false}, {"jungle", 1, 0, true, false}, {"mountain", 0, 1, false, true},
        {"a 2 opens nothing", 2, 2, false, false},
    };
    // One menu serves all rows, so the entries must also close again: Jungle opens in the second
    // row and has to be locked in the third, one frame after its key returns to 0.
    openScene("MainMenu");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().setInt("OwnedModeIndex4", c.jungleKey);
        store().setInt("OwnedModeIndex5", c.mountainKey);
        frames(1);
        EXPECT_EQ(active("Canvas/Home/Jungle/Unlocked"), c.jungleOpen);
        EXPECT_EQ(active("Canvas/Home/Jungle/Locked"), !c.jungleOpen);
        EXPECT_EQ(active("Canvas/Home/Mountain/Unlocked"), c.mountainOpen);
        EXPECT_EQ(active("Canvas/Home/Mountain/Locked"), !c.mountainOpen);
    }
}

}  // namespace
}  // namespace hunt::test
