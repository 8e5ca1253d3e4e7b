// The shipped hunts' player modes: a hunt starts in its vehicle with the hunter parked out of play
// and unable to shoot; the F key and the mode buttons get out, walk as the third-person character,
// come back to first person and get back in, each placing the next player where the last one was.
#include <string>

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "levels/PlayerModeButtons.h"
#include "levels/WeaponLine.h"
#include "levels/WholeGameManager.h"
#include "platform/ads/advert_presenter.h"
#include "platform/anim/animation.h"
#include "platform/audio/footsteps.h"
#include "platform/input/input.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/object/transform.h"
#include "platform/packages/fps/fps_body_animator.h"
#include "platform/packages/fps/fps_hooks.h"
#include "platform/packages/fps/fps_input_control.h"
#include "platform/packages/fps/fps_third_person_shooter.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/fps_weapon.h"
#include "platform/packages/fps/player_weapons.h"
#include "platform/physics/collider.h"
#include "platform/render/render_types.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/ui.h"
#include "vehicles/CameraControl.h"
#include "wildlife/CrosssHairTransform.h"
#include "wildlife/DeerAi.h"

namespace hunt::test {
namespace {

class PlayerModesTest : public GameTest {
protected:
    void hunt(const std::string& scene) {
        store().setString("mode", "modernDay");
        engine->loadScene(scene);
        engine->applyPendingLoad();
        frames(2);
        engine->world().findPath("Canvas/Instructions")->setActive(false);
        frames(1);
    }
    GameObject& hunter() { return object("Player"); }
    Vec3 at(const std::string& path) { return object(path).transform().position(); }
    bool active(const std::string& path) { return object(path).activeSelf(); }
    PlayerModeButtons& buttons() { return component<PlayerModeButtons>("Canvas/GamePlayPanel/PlayerModes"); }
    void press(const std::string& key) {
        engine->input().setKey(key, true);
        frames(1);
        engine->input().setKey(key, false);
        frames(1);
    }
    int shots() {
        FPSWeapon* w = component<PlayerWeapons>("Main Camera/Weapons").weaponInHand();
        return w ? w->shotsFired : -1;
    }
    void pull() {
        press("Fire1");
        frames(30);
    }
    PlayerWeapons& holder() { return component<PlayerWeapons>("Main Camera/Weapons"); }
    void wheel(float v) {
        engine->input().setAxis("Mouse ScrollWheel", v);
        frames(1);
        engine->input().setAxis("Mouse ScrollWheel", 0);
        frames(1);
    }
    /// The live objects that carry a `T`.
    template <class T> std::vector<GameObject*> live() {
        std::vector<GameObject*> out;
        for (const auto& o : engine->world().objects())
            if (o->activeInHierarchy() && o->getComponent<T>()) out.push_back(o.get());
        return out;
    }
    static constexpr const char* kModes = "Canvas/GamePlayPanel/PlayerModes/";
};

TEST_F(PlayerModesTest, EveryHuntStartsInItsVehicleWithTheHunterParkedAndUnarmed) {
    for (const char* scene : {"Desert", "Jungle", "Mountain"}) {
        SCOPED_TRACE(scene);
        hunt(scene);
        EXPECT_TRUE(active("Vehicle"));
        EXPECT_TRUE(active("VehicleCam"));
        EXPECT_TRUE(active("Canvas/GamePlayPanel/PlayerModes/VehicleCanvis"));
        EXPECT_FALSE(active("Canvas/GamePlayPanel/PlayerModes/FPSPanel"));
        EXPECT_FALSE(active("TPS"));
        EXPECT_FALSE(component<FPSInputControl>("Player").enabled());
        EXPECT_LT(distance(at("Player"), at("HunterPark")), 2.0f);
        const int before = shots();
        pull();
        EXPECT_EQ(shots(), before) << "no shot from the driver's seat";
    }
}

TEST_F(PlayerModesTest, TheMountainCourseIsWalkedOnFootWithoutTheVehicle) {
    store().setString("mode", "notModern");
    engine->loadScene("Mountain");
    engine->applyPendingLoad();
    frames(3);
    EXPECT_FALSE(active("Vehicle"));
    EXPECT_FALSE(active("VehicleCam"));
    EXPECT_TRUE(component<FPSInputControl>("Player").enabled());
    const Vec3 from = at("Player");
    engine->input().setAxis("Vertical", 1);
    seconds(0.5);
    engine->input().setAxis("Vertical", 0);
    EXPECT_GT(distance(at("Player"), from), 1.0f);
}

TEST_F(PlayerModesTest, TheKeysAndButtonsCarryThePlayerFromModeToMode) {
    hunt("Desert");
    // Drive a little way, then get out: the hunter stands beside the vehicle, facing its way.
    engine->input().setAxis("Vertical", 1);
    seconds(2);
    engine->input().setAxis("Vertical", 0);
    seconds(1);
    const Vec3 parked = at("Vehicle");
    EXPECT_GT(distance(parked, Vec3(4, 0, 0)), 5) << "the vehicle drives";
    const float heading = object("Vehicle").transform().eulerAngles().y;
    press("F");
    EXPECT_FALSE(active("Vehicle"));
    EXPECT_TRUE(active("Canvas/GamePlayPanel/PlayerModes/FPSPanel"));
    EXPECT_TRUE(component<FPSInputControl>("Player").enabled());
    EXPECT_LT(distance(Vec3(at("Player").x, 0, at("Player").z), Vec3(parked.x + 1, 0, parked.z)), 0.5f);
    EXPECT_NEAR(deltaAngle(component<FPSWalker>("Player").yaw, heading), 0, 1);
    // Standing on the ground, not under it: a second later it has neither fallen nor sunk.
    seconds(1);
    EXPECT_TRUE(component<FPSWalker>("Player").grounded);
    EXPECT_NEAR(at("Player").y, parked.y, 1.5f);
    const int before = shots();
    pull();
    EXPECT_EQ(shots(), before + 1) << "on foot the hunter shoots";

    // Third person: the character takes over beside the hunter, who is parked a moment later.
    const Vec3 hunterAt = at("Player");
    buttons().ThirdPerson();
    EXPECT_TRUE(active("TPS"));
    EXPECT_TRUE(active("Canvas/GamePlayPanel/PlayerModes/TPSPanel"));
    EXPECT_NEAR(at("TPS").x, hunterAt.x + 2, 0.01f);
    EXPECT_NEAR(at("TPS").z, hunterAt.z + 2, 0.01f);
    seconds(0.2);
    EXPECT_LT(distance(at("Player"), at("HunterPark")), 2.0f);
    // The character walks with the keys and its body plays the walk.
    const Vec3 from = at("TPS");
    engine->input().setAxis("Vertical", 1);
    seconds(1);
    EXPECT_GT(distance(at("TPS"), from), 2.5f);
    EXPECT_EQ(component<FPSBodyAnimator>("TPS/Body").playing, "walk");
    EXPECT_TRUE(component<Animation>("TPS/Body").isPlaying("walk"));
    EXPECT_GE(component<Footsteps>("TPS/Feet").steps, 1);
    engine->input().setAxis("Vertical", 0);
    seconds(1);
    EXPECT_EQ(component<FPSBodyAnimator>("TPS/Body").playing, "idle");

    // Back to first person where the character stands, then F brings the vehicle alongside.
    const Vec3 characterAt = at("TPS");
    buttons().FirstPerson();
    EXPECT_FALSE(active("TPS"));
    EXPECT_NEAR(at("Player").x, characterAt.x + 1, 0.01f);
    frames(5);
    const Vec3 standing = at("Player");
    press("F");
    EXPECT_TRUE(active("Vehicle"));
    EXPECT_FALSE(component<FPSInputControl>("Player").enabled());
    EXPECT_NEAR(at("Vehicle").x, standing.x + 2 + 5, 0.3f);
    EXPECT_NEAR(at("Vehicle").z, standing.z + 2, 0.3f);
}

// On foot the window holds the mouse, so the third-person and first-person buttons need a key.
TEST_F(PlayerModesTest, TheViewKeyTogglesThirdPersonFromTheWheelAndOnFoot) {
    hunt("Desert");
    const std::string modes = kModes;
    press("G");
    EXPECT_TRUE(active("TPS")) << "from the wheel";
    EXPECT_FALSE(active("Vehicle"));
    press("G");
    EXPECT_FALSE(active("TPS"));
    EXPECT_TRUE(active(modes + "FPSPanel"));
    EXPECT_TRUE(component<FPSInputControl>("Player").enabled());
    press("G");
    EXPECT_TRUE(active("TPS")) << "from first person";
    EXPECT_TRUE(active(modes + "TPSPanel"));
    press("F");
    EXPECT_TRUE(active("Vehicle")) << "F still gets in from third person";
}

TEST_F(PlayerModesTest, OnlyTheOnFootPanelOnShowCarriesACrosshairAndAWeaponLine) {
    const std::string modes = kModes;
    const struct {
        void (WholeGameManager::*mode)();
        const char* name;
        const char* panel;  // whose crosshair and weapon line show; none at the wheel
    } cases[] = {{&WholeGameManager::VehicleMode, "vehicle", nullptr},
                 {&WholeGameManager::FPSMode, "first person", "FPSPanel"},
                 {&WholeGameManager::TPSMode, "third person", "TPSPanel"},
                 {&WholeGameManager::VehicleMode, "vehicle again", nullptr}};
    for (const char* scene : {"Desert", "Jungle", "Mountain"}) {
        hunt(scene);
        WholeGameManager& m = component<WholeGameManager>("GameManager");
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(scene) + " " + c.name);
            (m.*c.mode)();
            frames(2);
            const auto crosshairs = live<CrosssHairTransform>();
            const auto lines = live<WeaponLine>();
            if (!c.panel) {
                EXPECT_TRUE(crosshairs.empty()) << crosshairs.front()->path();
                EXPECT_TRUE(lines.empty()) << lines.front()->path();
                continue;
            }
            ASSERT_EQ(crosshairs.size(), 1u);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(crosshairs[0]->path(), modes + c.panel + "/Crosshair");
            EXPECT_EQ(lines[0]->path(), modes + c.panel + "/Safe/Weapon");
            EXPECT_EQ(lines[0]->getComponent<Text>()->text, "Hunting Rifle  50 / 50");
        }
    }
}

TEST_F(PlayerModesTest, TheThirdPersonCharacterShootsFromItsShoulderAtWhatItsCrosshairLiesOn) {
    hunt("Desert");
    press("F");
    buttons().ThirdPerson();
    frames(10);
    ASSERT_TRUE(active("TPS"));
    EXPECT_EQ(holder().wielder.get(), &object("TPS"));

    // A deer 12 m ahead, and someone on the characters' layer standing between the camera and the
    // character's back: a shot from the camera would strike them, one from the shoulder does not.
    GameObject& deer = object("Level1/Deer 2");
    component<DeerAi>("Level1/Deer 2").setEnabled(false);
    component<NavMeshAgent>("Level1/Deer 2").setEnabled(false);
    Transform& body = object("TPS").transform();
    const Vec3 ahead = body.forward();
    deer.transform().setPosition(body.position() + ahead * 12.0f + Vec3(0, -1, 0));
    GameObject* bystander = engine->world().createObject("Bystander");
    bystander->setLayer(fps::kNpcLayer);
    bystander->addComponent<BoxCollider>()->size = Vec3(2, 4, 0.2f);
    bystander->transform().setPosition(body.position() - ahead * 1.6f);
    bystander->transform().setRotation(body.rotation());
    frames(1);

    // Turn the character until its camera's crosshair lies on the deer's middle.
    FPSWalker& walker = component<FPSWalker>("TPS");
    Bounds all = deer.getComponentsInChildren<Collider>()[0]->bounds();
    const Vec3 target = all.center;
    for (int i = 0; i < 4; ++i) {
        const Vec3 d = target - at("TPS/TPSCam");
        walker.yaw = std::atan2(d.x, d.z) * kRadToDeg;
        walker.pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRadToDeg;
        frames(1);
    }
    EXPECT_GT(component<FPSThirdPersonShooter>("TPS").shownDistance, 3.0f) << "the bystander does not push the camera in";
    const std::string crosshair = std::string(kModes) + "TPSPanel/Crosshair";
    EXPECT_EQ(component<CrosssHairTransform>(crosshair).cam.get(), &component<Camera>("TPS/TPSCam"));
    FPSWeapon* rifle = holder().weaponInHand();
    ASSERT_NE(rifle, nullptr);
    const int before = rifle->shotsFired;
    press("Fire1");
    EXPECT_EQ(rifle->shotsFired, before + 1);
    ASSERT_NE(rifle->lastHitObject(), nullptr);
    EXPECT_TRUE(rifle->lastHitObject()->transform().isChildOf(deer.transform())) << rifle->lastHitObject()->path();
    RaycastHit hit;
    ASSERT_TRUE(rifle->lastHit(hit));
    EXPECT_LT(distance(hit.point, target), 1.0f) << "the shot lands where the crosshair lay";
    EXPECT_GT(walker.recoilPitch, 0) << "the character's view kicks";
    EXPECT_EQ(component<FPSWalker>("Player").recoilPitch, 0);
    EXPECT_TRUE(object("TPS/Shoulder/MuzzleFlash").activeSelf());
    // With nobody in the way the character's crosshair lights up on the deer.
    bystander->setActive(false);
    frames(15);
    EXPECT_NEAR(object(crosshair + "/On").transform().localScale.x, 1, 0.01f);
    EXPECT_NEAR(object(crosshair + "/Out").transform().localScale.x, 0, 0.01f);

    // Back in first person the weapons are the hunter's again.
    buttons().FirstPerson();
    frames(2);
    EXPECT_EQ(holder().wielder.get(), nullptr);
    EXPECT_EQ(holder().aimView.get(), nullptr);
    EXPECT_EQ(holder().shotOrigin.get(), nullptr);
}

TEST_F(PlayerModesTest, AScopeNarrowsTheCharactersCameraAndGivesItBackWhenTheModeChanges) {
    hunt("Desert");
    press("F");
    GameObject& scoped = object("Main Camera/Weapons/ScopedRifle");
    scoped.getComponent<FPSWeapon>()->haveWeapon = true;
    int index = 0;
    while (holder().weaponOrder[index].get() != &scoped) ++index;
    holder().SelectWeapon(index);
    buttons().ThirdPerson();
    frames(3);
    Camera& character = component<Camera>("TPS/TPSCam");
    Camera& hunterView = component<Camera>("Main Camera");
    const float characterOwn = character.fieldOfView, hunterOwn = hunterView.fieldOfView;
    engine->input().setMouseButton(1, true);
    frames(1);
    EXPECT_EQ(character.fieldOfView, scoped.getComponent<FPSWeapon>()->zoomFieldOfView);
    EXPECT_EQ(hunterView.fieldOfView, hunterOwn);
    // Still aiming, back to first person: the character's camera gets its own view back.
    buttons().FirstPerson();
    frames(1);
    engine->input().setMouseButton(1, false);
    frames(1);
    EXPECT_EQ(character.fieldOfView, characterOwn);
    EXPECT_EQ(hunterView.fieldOfView, hunterOwn);
}

TEST_F(PlayerModesTest, TheWheelSwitchesWeaponsOnlyInFirstPersonAndZoomsInThirdPerson) {
    hunt("Desert");
    component<FPSWeapon>("Main Camera/Weapons/Pistol").haveWeapon = true;  // at least two to switch between
    int inHand = holder().currentWeapon;
    // Each step: did the weapon in hand change?
    const auto switched = [&] {
        const bool changed = holder().currentWeapon != inHand;
        inHand = holder().currentWeapon;
        return changed;
    };
    // At the wheel neither the wheel, Q nor a number key changes the weapon in hand.
    wheel(-0.1f);
    press("Q");
    press("Alpha1");
    EXPECT_FALSE(switched());

    press("F");
    wheel(-0.1f);
    EXPECT_TRUE(switched()) << "first person: the wheel switches";
    press("Q");
    EXPECT_TRUE(switched()) << "Q steps on to the next carried weapon";

    CameraControl& camera = component<CameraControl>("Main Camera");
    press("Camera");
    frames(40);
    ASSERT_TRUE(camera.thirdPersonActive);
    EXPECT_EQ(holder().shotOrigin.get(), component<FPSWalker>("Player").leanObj.get()) << "over the shoulder, shots leave the head";
    const float zoom = camera.zoomDistance;
    wheel(0.1f);
    EXPECT_FALSE(switched()) << "over the shoulder the wheel only zooms";
    EXPECT_LT(camera.zoomDistance, zoom);
    press("Q");
    EXPECT_TRUE(switched()) << "Q still switches";

    buttons().ThirdPerson();
    frames(5);
    FPSThirdPersonShooter& character = component<FPSThirdPersonShooter>("TPS");
    EXPECT_EQ(holder().shotOrigin.get(), &object("TPS/Shoulder").transform());
    const float back = character.distance;
    wheel(0.1f);
    EXPECT_FALSE(switched()) << "the third-person character's wheel only zooms";
    EXPECT_LT(character.distance, back);
    press("Q");
    EXPECT_TRUE(switched());

    // Back on foot in first person: the wheel switches again and shots leave the view itself.
    buttons().FirstPerson();
    press("Camera");
    frames(40);
    ASSERT_FALSE(camera.thirdPersonActive);
    wheel(0.1f);
    EXPECT_TRUE(switched());
    EXPECT_EQ(holder().shotOrigin.get(), nullptr);
}

TEST_F(PlayerModesTest, NothingOfAModesPanelLiesUnderABanner) {
    hunt("Desert");
    houseAdverts().reset();
    const uint64_t bottom = houseAdverts().bannerUp(AdvertFormat::Banner, false, "test");
    const uint64_t bottom2 = houseAdverts().bannerUp(AdvertFormat::Native, false, "test");
    const uint64_t top = houseAdverts().bannerUp(AdvertFormat::Banner, true, "test");
    const Vec2 screen(1280, 720);
    const AdvertPresenter::Bands bands = houseAdverts().bannerBands(screen.x, screen.y);
    ASSERT_GT(bands.bottom, 100);
    const std::string modes = kModes;
    struct Mode {
        void (WholeGameManager::*enter)();
        const char* panel;
        bool onFoot;
    };
    const Mode kEachMode[] = {{&WholeGameManager::VehicleMode, "VehicleCanvis", false},
                              {&WholeGameManager::FPSMode, "FPSPanel", true},
                              {&WholeGameManager::TPSMode, "TPSPanel", true}};
    WholeGameManager& m = component<WholeGameManager>("GameManager");
    for (const Mode& mode : kEachMode) {
        SCOPED_TRACE(mode.panel);
        (m.*mode.enter)();
        frames(2);
        GameObject& safe = object(modes + mode.panel + "/Safe");
        for (Transform* child : safe.transform().children()) {
            const auto r = screenRectOf(child->gameObject(), screen);
            ASSERT_TRUE(r);
            EXPECT_GE(r->min.y, bands.bottom) << child->gameObject().name;
            EXPECT_LE(r->max.y, screen.y - bands.top) << child->gameObject().name;
        }
        // The crosshair stays in the middle: the shots go through the middle of the view.
        if (mode.onFoot) {
            const auto c = screenRectOf(object(modes + mode.panel + "/Crosshair"), screen);
            ASSERT_TRUE(c);
            EXPECT_NEAR(c->center().x, 640, 0.5f);
            EXPECT_NEAR(c->center().y, 360, 0.5f);
        }
    }
    // With the banners gone the weapon line is back at the bottom.
    for (uint64_t id : {bottom, bottom2, top}) houseAdverts().bannerDown(id);
    frames(2);
    const auto line = screenRectOf(object(modes + std::string("TPSPanel/Safe/Weapon")), screen);
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->min.y, 18, 0.5f);
}

}  // namespace
}  // namespace hunt::test
