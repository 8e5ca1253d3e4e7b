/*
 * Follows the game from boot through the loading screens to the start of a hunt. Timed screens are
 * stepped to just before and just after their delay, and the pending or running scene load shows
 * where they lead. The hunting scenes are built as JSON in code, written to the test's data folder
 * and loaded like shipped ones, with the picked weapon put in the store beforehand because the
 * hunt reads it while loading.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/ads/network_ad_service.h"
#include "platform/packages/fps/player_weapons.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "progression/GunLockManagemnt.h"
#include "progression_fixture.h"

namespace hunt::test {
namespace {

using nlohmann::json;

class progression_SceneFlow : public ProgressionTest {
protected:
    void loadJson(const json& scene, const std::string& name) {
        const auto file = data->path() / (name + ".json");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the scene loader opens the file.
        std::ofstream(file) << scene.dump(2);
        engine->loadSceneFile(file);
        engine->applyPendingLoad();
    }
};

// ---- boot ----

TEST_F(progression_SceneFlow, BootWaitsOneSecondOfGameTimeAtFullSpeedThenLoadsTheMenu) {
    // Boot has to put the scale back to 1 itself; at 0.1 its one second of game time would last
    // ten seconds.
    engine->time().timeScale = 0.1f;  // as a hunt's end panel leaves it
    openScene("Boot");
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1);
    seconds(0.9);
    EXPECT_EQ(logCount("run"), 0);
    EXPECT_FALSE(pendingLoad().has_value());
    seconds(0.14);
    EXPECT_EQ(logCount("run"), 1);
    ASSERT_TRUE(pendingLoad().has_value());
    EXPECT_EQ(pendingLoad()->name, "MainMenu");
    EXPECT_TRUE(pendingLoad()->async);
}

TEST_F(progression_SceneFlow, TheLoadingOverlayShowsAnAsynchronousLoadWithItsProgress) {
    openScene("Boot");
    // Just past Boot's one-second wait, so the menu's background load has started but not
    // finished.
    seconds(1.04);
    ASSERT_TRUE(engine->asyncLoadProgress().has_value());
    seconds(0.2);
    // Boot's own overlay: nothing showed it but the load in flight.
    EXPECT_TRUE(object("LoadingOverlay/Panel").activeInHierarchy());
    // Sampled 0.2 s into the load. The wide bounds prove a partly filled bar without fixing the
    // exact speed, and the text must show the same progress rounded to a whole percent.
    const float fill = component<Image>("LoadingOverlay/Panel/Bar").fillAmount;
    EXPECT_GT(fill, 0.2f);
    EXPECT_LT(fill, 0.7f);
    EXPECT_EQ(component<Text>("LoadingOverlay/Panel/Text").text,
              "Loading " + std::to_string(static_cast<int>(std::lround(*engine->asyncLoadProgress() * 100))) + "%");
    seconds(0.4);
    EXPECT_EQ(engine->activeScene().name, "MainMenu");
    EXPECT_FALSE(object("LoadingOverlay/Panel").activeInHierarchy());
}

TEST_F(progression_SceneFlow, TheLoadingScreenShowsTheNativeBannerAndMovesOnAfterThreeSeconds) {
    loadJson({{"objects",
               {{{"name", "AdsManager"}, {"components", {{{"type", "AdsManager"}}}}},
                {{"name", "Loader"}, {"components", {{{"type", "Loading"}}}}}}}},
             "loading_screen");
    frames(1);
    // An ASSERT, since the next line dereferences the banner.
    ASSERT_TRUE(networkAds().banner("defaultNativeBanner").has_value());
    EXPECT_EQ(networkAds().banner("defaultNativeBanner")->width, 728);
    seconds(2.9);
    EXPECT_FALSE(pendingLoad().has_value());
    seconds(0.14);
    ASSERT_TRUE(pendingLoad().has_value());
    EXPECT_EQ(pendingLoad()->name, "MainMenu");
    EXPECT_TRUE(pendingLoad()->async);
}

// ---- the weapon carried into the hunt ----

/// Stands in for the shooter package's weapon: the flag the hunt sets on the weapon it carries.
class CarriedWeapon : public Behaviour {
public:
    static void reflect(Reflect<CarriedWeapon>& r) { r.field("haveWeapon", &CarriedWeapon::haveWeapon); }
    // Starts true, so the test can see the hunt clear the flag on the weapons that were not
    // picked.
    bool haveWeapon = true;
};

/// A hunting scene whose player holds the package's 3 own entries and 13 selectable weapons.
json huntWithWeapons(bool withPlayer = true) {
    // Two lists are built over the same 16 objects: order holds them all, selectable leaves out
    // the first 3. Selectable weapon n is therefore entry n + 3 of the order.
    json weapons = json::array(), order = json::array(), selectable = json::array();
    for (int i = 0; i < 16; ++i) {
        json w = {{"name", "Weapon " + std::to_string(i)}};
        if (i >= 3) w["components"] = {{{"type", "CarriedWeapon"}}};
        weapons.push_back(w);
        order.push_back({{"ref", "Player/Weapons/Weapon " + std::to_string(i)}});
        if (i >= 3) selectable.push_back({{"ref", "Player/Weapons/Weapon " + std::to_string(i)}});
    }
    json player = {{"name", "Player"}, {"children", {{{"name", "Weapons"}, {"children", weapons}}}}};
    // Leaving out the player drops just this component; the weapon objects stay, so the references
    // in the selectable list still resolve.
    if (withPlayer) player["components"] = {{{"type", "PlayerWeapons"}, {"firstWeapon", 2}, {"weaponOrder", order}}};
    return {{"objects",
             {player,
              {{"template", "progression/GunLock"},
               {"components", {{{"type", "GunLockManagemnt"}, {"weaponObje", selectable}}}}}}}};
}

// A stored 9 gives firstWeapon 12, and of the 13 flags just the one on "Weapon 12" stays set. With
// nothing stored, weapon 0 is used. No frame runs, so this is settled during the load.
TEST_F(progression_SceneFlow, TheHuntStartsWithThePickedWeaponThreeEntriesIntoThePackagesList) {
    if (!TypeRegistry::instance().find("CarriedWeapon")) registerType<CarriedWeapon>("CarriedWeapon");
    const struct {
        const char* name;
        bool stored;
        int weapon;
    } cases[] = {{"never picked", false, 0}, {"first", true, 0}, {"ancient", true, 9}, {"last", true, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startEngine();
        if (c.stored) store().setInt("currentWeapon", c.weapon);
        loadJson(huntWithWeapons(), "hunt");
        EXPECT_EQ(component<GunLockManagemnt>("GunLock").currentWeapon, c.weapon);
        EXPECT_EQ(component<PlayerWeapons>("Player").firstWeapon, c.weapon + 3);
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(component<CarriedWeapon>("Player/Weapons/Weapon " + std::to_string(i + 3)).haveWeapon, i == c.weapon) << i;
    }
}

TEST_F(progression_SceneFlow, AStoredWeaponTheHuntDoesNotHaveLeavesTheStartAsItIs) {
    if (!TypeRegistry::instance().find("CarriedWeapon")) registerType<CarriedWeapon>("CarriedWeapon");
    // The nearest values outside the valid range of 0 to 12. Used unchecked, 13 would point at
    // entry 16 of a 16-entry list, and -1 at entry 2, one of the package's own.
    for (int stored : {13, -1}) {
        SCOPED_TRACE(stored);
        startEngine();
        store().setInt("currentWeapon", stored);
        loadJson(huntWithWeapons(), "hunt");
        EXPECT_EQ(component<PlayerWeapons>("Player").firstWeapon, 2);
        EXPECT_EQ(logCount("[engine] GunLock: stored weapon " + std::to_string(stored) +
                           " is not one of this scene's weapons; the starting weapon stays 2"),
                  1);
        EXPECT_FALSE(component<CarriedWeapon>("Player/Weapons/Weapon 3").haveWeapon);  // none is carried
    }

    // Without a PlayerWeapons component the scene must still load, with one log line in place of a
    // failure.
    startEngine();
    loadJson(huntWithWeapons(/*withPlayer*/ false), "hunt");
    EXPECT_EQ(logCount("[engine] GunLock: no PlayerWeapons in the scene; the starting weapon is not set"), 1);
}

}  // namespace
}  // namespace hunt::test
