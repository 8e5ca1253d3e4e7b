// The hunter's side: the shooter package's weapon and its hit step, the walking player, the
// creature health bar (lookAtdino) and the contact that ends a level (CollideAnimal).
#include <string>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/packages/fps/character_damage.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/fps_weapon.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/model_renderer.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui.h"
#include "wildlife/CollideAnimal.h"
#include "wildlife/lookAtdino.h"
#include "wildlife/wildlife_fixture.h"

namespace hunt::test {
namespace {

class HunterTest : public WildlifeTest {
protected:
    Transform& camera() { return object("Main Camera").transform(); }
    void aimAt(Vec3 p) { camera().lookAt(p); }
    Vec3 middleOf(const std::string& path) { return object(path).getComponent<Collider>()->bounds().center; }
    /// A 2 m box on `layer` with 100 hit points, 20 m ahead of the camera.
    GameObject& target(const std::string& name, int layer, Vec3 at) {
        GameObject* o = engine->world().createObject(name);
        o->setLayer(layer);
        o->transform().setPosition(at);
        o->addComponent<BoxCollider>()->size = {2, 2, 2};
        o->addComponent<CharacterDamage>();
        return *o;
    }
    void pull(FPSWeapon& w) {
        engine->input().setKey(w.fireKey, true);
        frames(1);
        engine->input().setKey(w.fireKey, false);
        frames(15);  // past the fire rate
    }
};

TEST_F(HunterTest, ShotsRaiseTheAnimalsHitStageUncappedAndSkipThePlayer) {
    // Keep the animals far and still, and the camera looking at the deer from 40 m.
    auto& deer = component<DeerAi>("Animals/Deer");
    auto& weapon = *player().addComponent<FPSWeapon>();
    // A part of the player right in front of the eye: the weapon's ray passes it.
    GameObject* gun = engine->world().createObject("Gun", &player().transform());
    gun->transform().setPosition(camera().position() + Vec3(0, 0, 0.6f));
    gun->addComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    for (int i = 0; i < 5; ++i) {
        deer.timethink = 1000;
        deer.targetPosition = &object("Animals/Deer");  // stays where it is
        aimAt(middleOf("Animals/Deer"));
        pull(weapon);
    }
    EXPECT_EQ(weapon.shotsFired, 5);
    EXPECT_EQ(deer.BulletHit, 6);
    EXPECT_EQ(logCount("Got hit"), 0);
    RaycastHit hit;
    ASSERT_TRUE(weapon.lastHit(hit));
    EXPECT_EQ(hit.gameObject()->name, "Deer");
}

TEST_F(HunterTest, ThePackagesOwnLayersLoseHitPointsOthersDoNot) {
    struct Case {
        int layer;
        float hitPointsAfter;
    };
    const Case cases[] = {{13, 65}, {1, 65}, {4, 100}, {0, 100}};
    auto& weapon = *player().addComponent<FPSWeapon>();
    float x = -6;
    for (const Case& c : cases) {
        GameObject& t = target("Target" + std::to_string(c.layer), c.layer, camera().position() + Vec3(x += 3, 0, 20));
        aimAt(t.transform().position());
        pull(weapon);
        EXPECT_FLOAT_EQ(t.getComponent<CharacterDamage>()->hitPoints, c.hitPointsAfter) << "layer " << c.layer;
    }
}

TEST_F(HunterTest, FireRateSpacesTheShots) {
    auto& weapon = *player().addComponent<FPSWeapon>();
    weapon.automatic = true;
    engine->input().setKey("Fire1", true);
    seconds(1.0);
    engine->input().setKey("Fire1", false);
    EXPECT_EQ(weapon.shotsFired, 4);  // one every 0.25 s
}

TEST_F(HunterTest, WalkerFollowsTheAxesAndStopsShortOfAWall) {
    GameObject& p = player();
    p.transform().setPosition({0, 1, -40});
    p.addComponent<CapsuleCollider>();
    p.addComponent<Rigidbody>()->isKinematic = true;
    auto& walker = *p.addComponent<FPSWalker>();
    walker.view = &camera();
    GameObject* wall = engine->world().createObject("Wall");
    wall->transform().setPosition({0, 1, -30});
    wall->addComponent<BoxCollider>()->size = {10, 2, 1};
    frames(2);
    EXPECT_TRUE(walker.grounded);
    EXPECT_NEAR(p.transform().position().y, 1, 1e-3f);

    engine->input().setAxis("Vertical", 1);
    seconds(1);
    EXPECT_NEAR(p.transform().position().z, -36, 0.15f);  // 4 m/s forward
    EXPECT_TRUE(walker.moving);
    seconds(3);
    EXPECT_LT(p.transform().position().z, -30.5f - 0.4f + 0.01f);  // the wall's face, less the capsule
    EXPECT_GT(p.transform().position().z, -31.2f);
    engine->input().setAxis("Vertical", 0);

    // The view rides along at eye height and turns with the mouse.
    EXPECT_NEAR(distance(camera().position(), p.transform().position() + Vec3(0, 0.7f, 0)), 0, 1e-3f);
    engine->input().setAxis("Mouse X", 30);  // 90 degrees at 3 per unit
    frames(1);
    engine->input().setAxis("Mouse X", 0);
    EXPECT_NEAR(walker.yaw, 90, 1e-3f);
    EXPECT_GT(camera().forward().x, 0.99f);
    engine->input().setAxis("Vertical", 1);
    seconds(0.5);
    engine->input().setAxis("Vertical", 0);
    EXPECT_GT(p.transform().position().x, 1.5f);  // now it walks along +X

    // A jump leaves the ground and comes back to it.
    engine->input().setKey("Space", true);
    frames(1);
    engine->input().setKey("Space", false);
    frames(10);
    EXPECT_FALSE(walker.grounded);
    EXPECT_GT(p.transform().position().y, 1.5f);
    seconds(1);
    EXPECT_TRUE(walker.grounded);
    EXPECT_NEAR(p.transform().position().y, 1, 1e-3f);
}

TEST_F(HunterTest, TheWalkersWholeCapsuleStopsItAndWhatStopsItStaysPut) {
    // Walking along +X from x = -6 into: a beam at head height with room below for the legs, a
    // standing dinosaur, and a kerb low enough to step over.
    struct Case {
        const char* name;
        float stopX;  // where the capsule's front meets the obstacle (none: it walks on)
    };
    const Case cases[] = {{"beam", -0.25f - 0.4f}, {"kerb", 100}, {"dinosaur", 0}};
    GameObject& dino = object("Animals/Dino");
    component<DinoAi>("Animals/Dino").BulletHit = 0;  // keeps it still
    component<DeerAi>("Animals/Deer").BulletHit = 0;
    object("Animals/Deer").transform().setPosition({0, 0, 40});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* obstacle = nullptr;
        float stopX = c.stopX;
        if (std::string(c.name) == "beam") {
            obstacle = engine->world().createObject("Beam");
            obstacle->transform().setPosition({0, 1.8f, 0});
            obstacle->addComponent<BoxCollider>()->size = {0.5f, 0.3f, 6};
        } else if (std::string(c.name) == "kerb") {
            obstacle = engine->world().createObject("Kerb");
            obstacle->transform().setPosition({0, 0.1f, 0});
            obstacle->addComponent<BoxCollider>()->size = {0.5f, 0.2f, 6};
        } else {
            dino.transform().setPosition({0, 0, 0});
            frames(2);
            float nearest = 100;  // the dinosaur's colliders' nearest face on the walker's line
            for (Collider* col : dino.getComponentsInChildren<Collider>()) {
                const Bounds b = col->bounds();
                if (b.min().z < 0.4f && b.max().z > -0.4f && b.min().y < 1.3f + 0.6f && b.max().y > 0.3f)
                    nearest = std::min(nearest, b.min().x);
            }
            stopX = nearest;  // its curved parts let the capsule's front a little past their bounds
        }
        GameObject* p = engine->world().createObject("Walker");
        p->transform().setPosition({-6, 1, 0});
        p->addComponent<CapsuleCollider>()->radius = 0.4f;
        p->addComponent<Rigidbody>()->isKinematic = true;
        auto& walker = *p->addComponent<FPSWalker>();
        walker.yaw = 90;
        frames(2);
        walker.yaw = 90;
        const Vec3 dinoBefore = dino.transform().position();
        engine->input().setAxis("Vertical", 1);
        seconds(3);
        engine->input().setAxis("Vertical", 0);
        const float x = p->transform().position().x;
        if (c.stopX > 50) {
            EXPECT_GT(x, 3);  // stepped over
        } else if (obstacle) {
            EXPECT_LT(x, stopX + 0.01f);
            EXPECT_GT(x, stopX - 0.1f);
        } else {
            EXPECT_LT(x, stopX);
            EXPECT_GT(x, stopX - 0.4f - 0.5f);
        }
        EXPECT_LT(distance(dino.transform().position(), dinoBefore), 1e-3f);
        engine->destroy(p);
        if (obstacle) engine->destroy(obstacle);
        frames(1);
    }
    // Stopped at the dinosaur, the player's shots start outside it and hit it.
    auto& weapon = *player().addComponent<FPSWeapon>();
    player().transform().setPosition({-2.5f, 1, 0});
    camera().setPosition({-2.5f, 1.7f, 0});
    aimAt(dino.transform().position() + Vec3(0, 1.5f, 0));
    component<DinoAi>("Animals/Dino").BulletHit = 0;
    engine->input().setKey(weapon.fireKey, true);
    frames(1);
    engine->input().setKey(weapon.fireKey, false);
    RaycastHit hit;
    ASSERT_TRUE(weapon.lastHit(hit));
    EXPECT_EQ(hit.bodyObject(), &dino);
}

TEST_F(HunterTest, AimAtTurnsTheViewOntoTheTarget) {
    auto& walker = *player().addComponent<FPSWalker>();
    walker.view = &camera();
    frames(1);
    walker.AimAt(&object("Animals/Dino"));
    const Vec3 want = normalized(middleOf("Animals/Dino") - camera().position());
    EXPECT_GT(glm::dot(camera().forward(), want), 0.9999f);
}

class HealthBarTest : public HunterTest {
protected:
    void SetUp() override {
        HunterTest::SetUp();
        GameObject* barObject = engine->world().createObject("Bar");
        bar = barObject->addComponent<Image>();
        GameObject* probe = engine->world().createObject("Probe");
        probe->addComponent<CharacterDamage>()->hitPoints = 200;
        probe->addComponent<lookAtdino>()->health = bar;
        component<CharacterDamage>("Animals/Deer").hitPoints = 50;
        frames(1);
    }
    Image* bar = nullptr;
};

TEST_F(HealthBarTest, ShowsTheCreatureInTheMiddleOfTheScreen) {
    auto& deer = component<DeerAi>("Animals/Deer");
    deer.BulletHit = 0;  // keeps it still
    aimAt(middleOf("Animals/Deer"));
    bar->gameObject().setActive(false);
    frames(1);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bar->fillAmount, 50.0f / 200);  // the creature's hit points over the probe's own

    aimAt(camera().position() + Vec3(0, -1, 3));  // the ground
    frames(1);
    EXPECT_EQ(logCount("raynot"), 1);
    EXPECT_FALSE(bar->gameObject().activeSelf());

    aimAt(camera().position() + Vec3(0, 5, 1));  // the sky: nothing is hit, nothing changes
    frames(3);
    EXPECT_EQ(logCount("raynot"), 1);
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

TEST_F(HealthBarTest, HeadBodyAndLegShotsHitEveryAnimalAndTheBarShowsIt) {
    // Each drawn part (a node of the animal's model at rest), seen from the animal's side:
    // the shot raises that animal's stage, the hit names the animal, and the health bar shows its hit points.
    struct Part {
        const char* animal;
        const char* part;
        Vec3 eye;
    };
    const Part parts[] = {
        {"Animals/Deer", "Head", {-12, 1.2f, 0}},  {"Animals/Deer", "HeadEnd", {-12, 1.2f, 0}}, {"Animals/Deer", "Spine", {-12, 1.2f, 0}},
        {"Animals/Deer", "ElbowL", {-12, 1.2f, 0}}, {"Animals/Deer", "HockL", {-12, 0.6f, 0}},  {"Animals/Dino", "Head", {34, 2, 0}},
        {"Animals/Dino", "Jaw", {34, 2, 0}},        {"Animals/Dino", "Spine", {34, 2, 0}},      {"Animals/Dino", "FootR", {34, 1, 0}},
        {"Animals/Dino", "Tail3", {34, 2, 0}},
    };
    auto partPosition = [&](const Part& p) {
        GameObject& model = object(std::string(p.animal) + "/Model");
        ModelRenderer& r = *model.getComponent<ModelRenderer>();
        const int node = r.model->findNode(p.part);
        EXPECT_GE(node, 0) << p.part;
        // At rest: the animals stand idle, and idle keeps the legs where they stand at rest.
        return model.transform().transformPoint(Vec3(r.model->restGlobals()[static_cast<size_t>(std::max(node, 0))][3]));
    };
    auto& weapon = *player().addComponent<FPSWeapon>();
    component<CharacterDamage>("Animals/Dino").hitPoints = 80;
    for (const char* a : {"Animals/Deer", "Animals/Dino"}) object(a).getComponent<NavMeshAgent>()->setStopped(true);
    component<DeerAi>("Animals/Deer").BulletHit = 0;  // both keep still
    component<DinoAi>("Animals/Dino").BulletHit = 0;
    frames(15);  // past the fire rate from the start
    for (const Part& p : parts) {
        GameObject& animal = object(p.animal);
        int* stage = animal.getComponent<DeerAi>() ? &animal.getComponent<DeerAi>()->BulletHit : &animal.getComponent<DinoAi>()->BulletHit;
        *stage = 0;  // keeps it still
        camera().setPosition(p.eye);
        aimAt(partPosition(p));
        bar->gameObject().setActive(false);
        const int missedBefore = logCount("raynot");
        engine->input().setKey(weapon.fireKey, true);
        frames(1);
        engine->input().setKey(weapon.fireKey, false);
        EXPECT_EQ(*stage, 1) << p.animal << " " << p.part;
        *stage = 0;  // still again, before the next frame could move it
        // The bar reads the hit points on the next frame, before a flinch can carry the part (and its
        // collider) off the line of sight.
        frames(1);
        RaycastHit hit;
        ASSERT_TRUE(weapon.lastHit(hit)) << p.part;
        EXPECT_EQ(hit.bodyObject(), &animal) << p.animal << " " << p.part;
        EXPECT_TRUE(bar->gameObject().activeSelf()) << p.animal << " " << p.part;
        EXPECT_FLOAT_EQ(bar->fillAmount, animal.getComponent<CharacterDamage>()->hitPoints / 200) << p.part;
        EXPECT_EQ(logCount("raynot"), missedBefore) << "the bar kept the animal in sight: " << p.part;
        frames(14);  // past the fire rate
    }
}

TEST_F(WildlifeTest, PuttingThePlayerBackBesideADeerLeavesTheDeerStanding) {
    // The continue after a game over puts the player at the start point, here just touching a deer.
    GameObject& deer = object("Animals/Deer");
    component<DeerAi>("Animals/Deer").BulletHit = 0;  // keeps it still
    player().addComponent<CapsuleCollider>()->radius = 0.4f;
    player().addComponent<Rigidbody>()->isKinematic = true;
    GameObject* start = engine->world().createObject("StartPoint");
    start->transform().setPosition(deer.transform().position() + Vec3(0.7f, 1, 0));
    master().StartPoint = start;
    frames(5);
    const Vec3 before = deer.transform().position();
    master().GameOverResume();
    seconds(1);
    EXPECT_LT(distance(deer.transform().position(), before), 0.01f);
    EXPECT_LT(distance(player().transform().position(), start->transform().position()), 0.01f);
}

TEST_F(WildlifeTest, ContactWithACreatureEndsTheLevelAfterAFifthOfASecond) {
    GameObject& deer = object("Animals/Deer");
    auto& ai = component<DeerAi>("Animals/Deer");
    ai.BulletHit = 0;
    playerAt(deer, 100);
    frames(2);
    GameObject* car = engine->world().createObject("Car");
    car->transform().setPosition(deer.transform().position() + Vec3(0, 1, 0));
    car->addComponent<BoxCollider>()->size = {2, 2, 2};
    car->addComponent<Rigidbody>()->isKinematic = true;
    car->addComponent<CollideAnimal>()->_master = &master();
    frames(2);
    EXPECT_EQ(master().PanelName, "GamePlayPanel");
    seconds(0.2);
    EXPECT_EQ(master().PanelName, "GameOverPanel");
}

TEST_F(WildlifeTest, ContactWithAnythingElseChangesNothing) {
    GameObject* car = engine->world().createObject("Car");
    car->transform().setPosition({30, 1, -30});
    car->addComponent<BoxCollider>();
    car->addComponent<Rigidbody>()->isKinematic = true;
    car->addComponent<CollideAnimal>()->_master = &master();
    GameObject* crate = engine->world().createObject("Crate");
    crate->transform().setPosition({30, 3, -30});
    crate->addComponent<BoxCollider>();
    crate->addComponent<Rigidbody>();
    seconds(2);
    EXPECT_EQ(master().PanelName, "GamePlayPanel");
}

}  // namespace
}  // namespace hunt::test
