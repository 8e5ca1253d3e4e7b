// The small behaviours that only change how things look: the crosshair's two clips as the
// centre ray moves between an animal, the ground and the sky; the turning weapon, the downward
// projector and the name tag that faces the camera.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui.h"
#include "wildlife/AINameTag.h"
#include "wildlife/CrosshairCue.h"
#include "wildlife/GunRatate.h"
#include "wildlife/ProjectorRotation.h"

namespace hunt::test {
namespace {

class CrosshairTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine->loadSceneFile(std::filesystem::path(HUNT_TEST_DIR) / "wildlife" / "scenes" / "crosshair.json");
        engine->applyPendingLoad();
    }
    Animation& looks() { return component<Animation>("Canvas/Crosshair"); }
    std::string playing() {
        for (const char* c : {"crosshair", "crosshairout"})
            if (looks().isPlaying(c)) return c;
        return "";
    }
    void aim(Vec3 euler) { object("Main Camera").transform().setEulerAngles(euler); }
};

TEST_F(CrosshairTest, FollowsTheLastHitAndIgnoresTheSky) {
    struct Step {
        const char* what;
        Vec3 aim;
        const char* want;
    };
    const Step steps[] = {
        {"the sky before anything was hit", {-30, 0, 0}, ""},
        {"the animal", {0, 0, 0}, "crosshair"},
        {"the sky after the animal", {-30, 0, 0}, "crosshair"},
        {"the ground", {40, 0, 0}, "crosshairout"},
        {"the sky after the ground", {-30, 0, 0}, "crosshairout"},
        {"the animal again", {0, 0, 0}, "crosshair"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        aim(s.aim);
        frames(1);
        EXPECT_EQ(playing(), s.want);
    }
}

TEST_F(CrosshairTest, TicksWhenItSettlesOnAnAnimalAndWhenItLeavesOne) {
    auto& cue = component<CrosshairCue>("Canvas/Crosshair");
    auto& audio = component<AudioSource>("Canvas/Crosshair");
    // The one-shot started in the last frame, or nullptr.
    auto started = [&]() -> AudioClip* {
        for (const AudioSource::OneShot& s : audio.oneShots())
            if (s.position <= 0.021f) return s.clip;
        return nullptr;
    };
    struct Step {
        const char* what;
        Vec3 aim;
        AudioClip* sound;
    };
    const Step steps[] = {
        {"the ground first: no release without a lock", {40, 0, 0}, nullptr},
        {"the animal", {0, 0, 0}, cue.onAnimal},
        {"still the animal", {0, 0, 0}, nullptr},
        {"the ground", {40, 0, 0}, cue.offAnimal},
        {"the sky", {-30, 0, 0}, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        aim(s.aim);
        frames(1);
        EXPECT_EQ(started(), s.sound);
        frames(5);  // the tick plays out
    }
}

TEST_F(CrosshairTest, SwitchesInTheFrameTheRayLeavesTheAnimal) {
    aim({3, 0, 0});  // the ray meets the animal, and the ground not far behind it
    frames(2);
    ASSERT_EQ(playing(), "crosshair");
    // The animal steps out of the line: the same frame's ray meets the ground.
    object("Animal").transform().setPosition({20, 1.5f, 10});
    frames(1);
    EXPECT_EQ(playing(), "crosshairout");
    // Untagged things count as ground: the tag alone decides.
    object("Animal").transform().setPosition({0, 1.5f, 10});
    object("Animal").setTag("Untagged");
    frames(1);
    EXPECT_EQ(playing(), "crosshairout");
}

TEST_F(CrosshairTest, AMissingSpriteWarnsOnceAndTheCrosshairStillWorks) {
    component<Image>("Canvas/Crosshair/On/Top").sprite = nullptr;
    frames(3);
    EXPECT_EQ(logCount("has no sprite"), 1);
    EXPECT_EQ(playing(), "crosshair");
}

TEST_F(CrosshairTest, WithoutACameraItWarnsAndStaysAsItIs) {
    object("Main Camera").setTag("Untagged");
    frames(3);
    EXPECT_EQ(logCount("finds no camera tagged MainCamera"), 1);
    EXPECT_EQ(playing(), "");
}

TEST(Presentation, WeaponTurnsByAFixedAnglePerFrameWhateverTheFrameTime) {
    registerGameTypes();
    for (double dt : {1.0 / 120, 1.0 / 30}) {
        SCOPED_TRACE(dt);
        TempDir dir;
        Engine engine(EngineOptions{HUNT_CONTENT_DIR, dir.path(), 1, false});
        GameObject* gun = engine.world().createObject("Gun");
        gun->transform().setEulerAngles({0, 0, 90});  // lying on its side: its own up is world -X
        gun->addComponent<GunRatate>();
        const Vec3 up0 = gun->transform().up(), right0 = gun->transform().right();
        for (int i = 0; i < 20; ++i) engine.frame(dt);
        EXPECT_NEAR(dot(gun->transform().up(), up0), 1, 1e-5f) << "it turns about its own up axis";
        // 20 frames at 0.5 degrees per frame: 10 degrees about that axis.
        EXPECT_NEAR(std::acos(dot(gun->transform().right(), right0)) * kRadToDeg, 10, 0.05f);
    }
}

TEST(Presentation, ProjectorLooksDownWithItsRootsHeadingAndTheTagFacesTheCamera) {
    registerGameTypes();
    TempDir dir;
    Engine engine(EngineOptions{HUNT_CONTENT_DIR, dir.path(), 1, false});
    World& w = engine.world();
    GameObject* root = w.createObject("Creature");
    GameObject* tilted = w.createObject("Body");
    tilted->transform().setParent(&root->transform(), false);
    tilted->transform().setLocalEulerAngles({25, 40, 10});
    GameObject* spot = w.createObject("Spot");
    spot->transform().setParent(&tilted->transform(), false);
    spot->addComponent<ProjectorRotation>();
    GameObject* cam = w.createObject("Cam");
    GameObject* tag = w.createObject("Tag");
    tag->transform().setPosition({0, 2, 0});
    tag->addComponent<AINameTag>()->cam = &cam->transform();

    for (float yaw : {30.0f, 200.0f}) {
        SCOPED_TRACE(yaw);
        root->transform().setEulerAngles({0, yaw, 0});
        cam->transform().setPosition({5, 2, yaw / 10});
        engine.frame(0.02);
        const Vec3 e = spot->transform().eulerAngles();
        EXPECT_NEAR(e.x, 90, 0.05f);
        EXPECT_NEAR(dot(spot->transform().forward(), Vec3(0, -1, 0)), 1, 1e-4f);
        // Looking straight down, yaw and roll share an axis: the heading shows in where its top points.
        const Vec3 top = spot->transform().up();
        EXPECT_NEAR(std::atan2(top.x, top.z) * kRadToDeg, deltaAngle(0, yaw), 0.05f);
        const Vec3 toCam = normalize(cam->transform().position() - tag->transform().position());
        EXPECT_NEAR(dot(tag->transform().forward(), toCam), 1, 1e-4f);
    }
}

}  // namespace
}  // namespace hunt::test
