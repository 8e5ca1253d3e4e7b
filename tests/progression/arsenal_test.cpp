// The weapons in the hunter's hands: each weapon of the weapon screen hits, holds rounds and kicks
// as its stats say, the picked one is in hand, and the number keys and the wheel switch between
// the weapons the player owns.
#include <algorithm>
#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "platform/input/input.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/fps_weapon.h"
#include "platform/packages/fps/player_weapons.h"
#include "platform/render/render_types.h"
#include "levels/GameMaster.h"
#include "levels/WholeGameManager.h"
#include "progression/WeaponSwitch.h"
#include "wildlife/DeerAi.h"

namespace hunt::test {
namespace {

class ArsenalTest : public GameTest {
protected:
    void hunt(int picked, std::vector<int> owned = {}) {
        store().setString("mode", picked >= 9 ? "ancient" : "modernDay");
        store().setInt("currentWeapon", picked);
        for (int n : owned) store().setInt("currentWeapon" + std::to_string(n), 1);
        engine->loadScene("Desert");
        engine->applyPendingLoad();
        frames(2);
        component<WholeGameManager>("GameManager").FPSMode();  // the hunt begins in the vehicle: these shots are on foot
    }
    PlayerWeapons& holder() { return component<PlayerWeapons>("Main Camera/Weapons"); }
    std::string inHand() {
        FPSWeapon* w = holder().weaponInHand();
        return w ? w->gameObject().name : "";
    }
    void press(const std::string& key) {
        engine->input().setKey(key, true);
        frames(1);
        engine->input().setKey(key, false);
        frames(1);
    }
    void wheel(float v) {
        engine->input().setAxis("Mouse ScrollWheel", v);
        frames(1);
        engine->input().setAxis("Mouse ScrollWheel", 0);
        frames(1);
    }
};

TEST_F(ArsenalTest, OneShotRaisesTheHitStageByTheWeaponsStages) {
    // A deer dies at stage 3: the rifle needs two shots, the shotgun's pellets and the sniper one.
    const struct {
        int weapon;
        const char* name;
        int stageAfterOneShot;
    } cases[] = {{0, "HuntingRifle", 2}, {1, "PumpShotgun", 3}, {7, "SniperRifle", 4}, {12, "WarAxe", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startEngine();
        hunt(c.weapon);
        ASSERT_EQ(inHand(), c.name);
        GameObject& deer = object("Level1/Deer 1");
        // Close enough for every reach (the axe's is a few metres, the shotgun's some 16).
        object("Player").transform().setPosition(deer.transform().position() + Vec3(0, 1, -2.5f));
        component<FPSWalker>("Player").AimAt(&deer);
        holder().weaponInHand()->Fire();
        EXPECT_EQ(deer.getComponent<DeerAi>()->BulletHit, c.stageAfterOneShot);
    }
}

TEST_F(ArsenalTest, TheMagazineEmptiesThenRefillsAfterTheReload) {
    hunt(6);  // the revolver: 35 rounds, 2.4 s to reload
    FPSWeapon& gun = *holder().weaponInHand();
    ASSERT_EQ(gun.ammo, 35);
    for (int i = 0; i < 37; ++i) {
        gun.Fire();
        frames(26);  // past the fire rate
    }
    EXPECT_EQ(gun.shotsFired, 35);  // the pulls on an empty magazine fire nothing
    EXPECT_TRUE(gun.reloading);
    seconds(2.5);
    EXPECT_FALSE(gun.reloading);
    EXPECT_EQ(gun.ammo, 35);

    // The reload key refills a part-used magazine; a full one does not reload.
    gun.Fire();
    press("R");
    EXPECT_TRUE(gun.reloading);
    seconds(2.5);
    EXPECT_EQ(gun.ammo, 35);
    press("R");
    EXPECT_FALSE(gun.reloading);
}

TEST_F(ArsenalTest, EachShotKicksTheViewUpAndItSettles) {
    hunt(8);  // the heavy machine gun kicks hardest of the modern guns
    FPSWalker& walker = component<FPSWalker>("Player");
    FPSWeapon& gun = *holder().weaponInHand();
    gun.Fire();
    EXPECT_FLOAT_EQ(walker.recoilPitch, gun.recoil);
    seconds(1);
    EXPECT_EQ(walker.recoilPitch, 0);
}

TEST_F(ArsenalTest, TheRightButtonLooksThroughAScopeOnlyOnAScopedWeapon) {
    hunt(3, {0});  // the scoped rifle, and the plain hunting rifle owned too
    Camera& camera = component<Camera>("Main Camera");
    const float unzoomed = camera.fieldOfView;
    const float scope = holder().weaponInHand()->zoomFieldOfView;
    ASSERT_GT(scope, 0);
    engine->input().setMouseButton(1, true);
    frames(1);
    EXPECT_EQ(camera.fieldOfView, scope);
    // Putting the weapon away while aiming gives the view back; the plain rifle has no scope.
    press("Alpha4");
    ASSERT_EQ(inHand(), "HuntingRifle");
    EXPECT_EQ(camera.fieldOfView, unzoomed);
    press("Alpha5");
    ASSERT_EQ(inHand(), "ScopedRifle");
    EXPECT_EQ(camera.fieldOfView, scope);  // the button is still held
    engine->input().setMouseButton(1, false);
    frames(1);
    EXPECT_EQ(camera.fieldOfView, unzoomed);
}

TEST_F(ArsenalTest, NumberKeysAndTheWheelSwitchBetweenOwnedWeaponsOfTheHunt) {
    // Picked the shotgun; owns the rifle too, and the longbow, which is not for a modern hunt.
    hunt(1, {0, 1, 9});
    EXPECT_EQ(inHand(), "PumpShotgun");
    EXPECT_FALSE(object("Main Camera/Weapons/HuntingRifle").activeSelf());
    // Carried, in list order: the package's knife, pistol and SMG, then the rifle and the shotgun.
    press("Alpha4");
    EXPECT_EQ(inHand(), "HuntingRifle");
    EXPECT_FALSE(object("Main Camera/Weapons/PumpShotgun").activeSelf());
    press("Alpha9");  // nothing carried there
    EXPECT_EQ(inHand(), "HuntingRifle");
    wheel(-0.1f);
    EXPECT_EQ(inHand(), "PumpShotgun");
    wheel(-0.1f);  // past the last carried weapon: round to the first
    EXPECT_EQ(inHand(), "Knife");
    wheel(0.1f);
    EXPECT_EQ(inHand(), "PumpShotgun");
    holder().SelectWeapon(12);  // the longbow is owned but not carried in a modern hunt
    EXPECT_EQ(inHand(), "PumpShotgun");

    // Behind the pause panel the keys switch nothing.
    component<GameMaster>("GameManager").PausedHere();
    press("Alpha1");
    wheel(-0.1f);
    EXPECT_EQ(inHand(), "PumpShotgun");
}

TEST_F(ArsenalTest, TheHuntsWeaponsFollowTheWeaponScreensStats) {
    engine->loadScene("Inventory");
    engine->applyPendingLoad();
    const WeaponSwitch& screen = component<WeaponSwitch>("WeaponScreen");
    const std::vector<float> damage = screen.damagesValues, range = screen.rangeValues, power = screen.powerValues,
                             ammo = screen.ammoValues;
    const std::vector<std::string> names = screen.weaponNames;
    hunt(0);
    std::vector<const FPSWeapon*> w;
    for (size_t n = 0; n < names.size(); ++n) {
        ASSERT_LT(n + 3, holder().weaponOrder.size());
        w.push_back(holder().weaponOrder[n + 3].get()->getComponent<FPSWeapon>());
        EXPECT_EQ(w[n]->displayName, names[n]);
        EXPECT_EQ(w[n]->magazineSize, static_cast<int>(ammo[n])) << names[n] << ": the Ammo bar is the magazine";
    }
    // A higher bar never means less: damage → hit stages, range → reach, power → recoil and push.
    for (size_t a = 0; a < w.size(); ++a)
        for (size_t b = 0; b < w.size(); ++b) {
            if (damage[a] > damage[b]) {
                EXPECT_GE(w[a]->hitStages, w[b]->hitStages) << names[a] << " vs " << names[b];
            }
            if (range[a] > range[b]) {
                EXPECT_GT(w[a]->range, w[b]->range) << names[a] << " vs " << names[b];
            }
            if (power[a] > power[b]) {
                EXPECT_GT(w[a]->recoil, w[b]->recoil) << names[a] << " vs " << names[b];
                EXPECT_GT(w[a]->force, w[b]->force) << names[a] << " vs " << names[b];
            }
        }
    // And no two weapons are the same gun: each sounds its own.
    for (size_t a = 0; a < holder().weaponOrder.size(); ++a)
        for (size_t b = a + 1; b < holder().weaponOrder.size(); ++b)
            EXPECT_NE(holder().weaponOrder[a].get()->getComponent<FPSWeapon>()->fireSound,
                      holder().weaponOrder[b].get()->getComponent<FPSWeapon>()->fireSound);
}

}  // namespace
}  // namespace hunt::test
