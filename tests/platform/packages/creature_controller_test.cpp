// The creature-model package on the shipped Compsognathus: one model per level of detail, picked
// by hand or by the camera's distance; skins on the right parts; the creature's own day when its
// AI runs, and the keys when it does not.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "platform/anim/animation.h"
#include "platform/input/input.h"
#include "platform/packages/creature/creature_controller.h"
#include "platform/render/render_types.h"

namespace hunt::test {
namespace {

class CreatureControllerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine->loadSceneFile(std::filesystem::path(HUNT_TEST_DIR) / "platform" / "packages" / "scenes" / "stage.json");
        engine->applyPendingLoad();
        frames(1);
    }
    CreatureController& creature() { return component<CreatureController>("Comp Creature"); }
    Transform& body() { return object("Comp Creature").transform(); }
    int activeLod() {
        int shown = -1, count = 0;
        for (size_t i = 0; i < creature().lods.size(); ++i)
            if (creature().lods[i]->activeSelf()) {
                shown = static_cast<int>(i);
                ++count;
            }
        return count == 1 ? shown : -2;  // -2: not exactly one
    }
    void key(const char* k, bool held) { engine->input().setKey(k, held); }
    void tap(const char* k) {
        key(k, true);
        frames(1);
        key(k, false);
        frames(1);
    }
};

TEST_F(CreatureControllerTest, ExactlyOneModelShowsPerLevelByHandOrByDistance) {
    CreatureController& c = creature();
    ASSERT_EQ(c.lods.size(), 3u);
    struct Case {
        int lod;
        float cameraMetres;  // from the creature, along -Z
        int shown;
    };
    // Scale 0.25: the automatic levels change at 30 and 80 creature units, 7.5 m and 20 m.
    const Case cases[] = {{0, 3, 0}, {1, 3, 1}, {2, 3, 2}, {-1, 3, 0}, {-1, 10, 1}, {-1, 25, 2}, {-1, 3, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "lod " << k.lod << " at " << k.cameraMetres << " m");
        c.lod = k.lod;
        object("Main Camera").transform().setPosition(body().position() - Vec3(0, 0, k.cameraMetres));
        frames(1);
        EXPECT_EQ(activeLod(), k.shown);
        EXPECT_EQ(c.appliedLod, k.shown);
        // The model that came into view plays what the creature does.
        Animation* a = c.lods[static_cast<size_t>(k.shown)]->getComponent<Animation>();
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isPlaying());
    }
}

TEST_F(CreatureControllerTest, SkinsReachTheirPartsAtEveryLevelAndScaleSizesTheCreature) {
    CreatureController& c = creature();
    c.body = 2;
    c.eyes = 17;  // past the 16 eye skins: wraps to 1
    c.scale = 0.4f;
    frames(1);
    int bodies = 0, bellies = 0, eyes = 0;
    for (MeshRenderer* r : object("Comp Creature").getComponentsInChildren<MeshRenderer>(true)) {
        const std::string& n = r->gameObject().name;
        if (n == "BodyMesh") bodies += r->material == c.bodySkins[2];
        if (n == "Belly") bellies += r->material == c.bellySkins[2];
        if (n == "EyeL" || n == "EyeR") eyes += r->material == c.eyeSkins[1];
    }
    EXPECT_EQ(bodies, 3) << "one body per level of detail";
    EXPECT_EQ(bellies, 3);
    EXPECT_EQ(eyes, 6);
    EXPECT_FLOAT_EQ(body().localScale.x, 0.4f);
}

TEST_F(CreatureControllerTest, ItsOwnAiWandersEatsAndRestsInsideItsRange) {
    CreatureController& c = creature();
    std::set<std::string> seen;
    float farthest = 0;
    for (int i = 0; i < 120 * 50; ++i) {
        frames(1);
        seen.insert(c.activity);
        Vec3 off = body().position() - c.home;
        off.y = 0;
        farthest = std::max(farthest, magnitude(off));
    }
    EXPECT_TRUE(seen.count("Walk") || seen.count("Run"));
    EXPECT_TRUE(seen.count("Eat"));
    EXPECT_TRUE(seen.count("Sleep"));
    EXPECT_GT(farthest, 1);
    EXPECT_LE(farthest, c.roamRadius + 0.01f);
}

TEST_F(CreatureControllerTest, KeysDriveTheCreatureOnceItsAiIsOff) {
    CreatureController& c = creature();
    c.AI = false;
    frames(1);
    ASSERT_EQ(CreatureController::driven(), &c);

    const Vec3 from = body().position();
    key("W", true);
    frames(50);
    EXPECT_EQ(c.activity, "Walk");
    const float walked = dot(body().position() - from, body().forward());
    key("LeftShift", true);
    const Vec3 runFrom = body().position();
    frames(50);
    EXPECT_EQ(c.activity, "Run");
    EXPECT_GT(dot(body().position() - runFrom, body().forward()), walked * 1.5f);
    key("W", false);
    key("LeftShift", false);
    frames(30);

    tap("E");
    EXPECT_EQ(c.activity, "Growl");
    frames(100);
    tap("Space");
    EXPECT_EQ(c.activity, "Jump");
    frames(5);
    EXPECT_GT(body().position().y, c.home.y) << "in the air";
    frames(100);
    EXPECT_NEAR(body().position().y, c.home.y, 1e-4f) << "and back down";

    tap("Alpha8");
    EXPECT_EQ(c.activity, "Dead");
    key("W", true);
    frames(1);
    EXPECT_EQ(c.activity, "Rise") << "a lying creature gets up before it walks";
    key("W", false);

    // The right button and the mouse turn the head, as far as the neck allows; let go, it comes back.
    engine->input().setMouseButton(1, true);
    engine->input().setAxis("Mouse X", 1);
    frames(20);
    EXPECT_FLOAT_EQ(c.headYaw, 60);
    engine->input().setMouseButton(1, false);
    engine->input().setAxis("Mouse X", 0);
    frames(150);
    EXPECT_NEAR(c.headYaw, 0, 0.5f);

    // Its AI back on: the keys no longer reach it.
    c.AI = true;
    frames(1);
    EXPECT_EQ(CreatureController::driven(), nullptr);
}

}  // namespace
}  // namespace hunt::test
