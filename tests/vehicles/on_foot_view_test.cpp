#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "../game/game_fixture.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "vehicles/OnFootView.h"

namespace hunt::test {
namespace {

TEST(OnFootView, OrbitAnglesWrapBySignThenClamp) {
    struct Case {
        float angle, min, max, expected;
    } cases[] = {
        {100, -25, 85, 85},   {-30, -25, 85, -25}, {40, -25, 85, 40},   {400, -25, 85, 40},
        {-370, -25, 85, -10}, {725, -360, 360, 5}, {-725, -360, 360, -5}, {360, -25, 85, 0},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(onfoot::clampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

// Frames of 0.01 s: `air` frames falling, then `ground` frames standing; returns landValue per frame.
std::vector<float> run(onfoot::LandingDip& dip, float& now, int air, int ground) {
    std::vector<float> values;
    for (int i = 0; i < air + ground; ++i) {
        now += 0.01f;
        dip.step(now, 0.01f, i < air ? 3.0f : 0.0f, false, false);
        values.push_back(dip.landValue);
    }
    return values;
}

TEST(OnFootView, ALandingDipsDownForHalfItsTimeThenBackUpOncePerLanding) {
    onfoot::LandingDip dip;
    float now = 5;
    // The walker stands from the start: that first touch of ground dips too.
    run(dip, now, 0, 50);
    EXPECT_FLOAT_EQ(dip.landValue, 0);

    const std::vector<float> v = run(dip, now, 20, 50);
    const auto lowest = std::min_element(v.begin(), v.end());
    // Down at 20/s for ~0.175 s, then back up; over after 0.35 s.
    EXPECT_NEAR(*lowest, -20 * 0.175f, 0.25f);
    EXPECT_NEAR((lowest - v.begin() - 20) * 0.01f, 0.175f, 0.02f);
    EXPECT_FLOAT_EQ(v[20 + 36], 0);
    EXPECT_NEAR(v[20 + 30], 0, 1.3f);

    // Touching ground again without having been in the air since: no second dip.
    const std::vector<float> still = run(dip, now, 0, 40);
    EXPECT_EQ(*std::min_element(still.begin(), still.end()), 0);

    // After a moment in the air the next landing dips again.
    run(dip, now, 5, 10);
    const float started = dip.landStartTime;
    EXPECT_LT(dip.landValue, -1.5f);
    // A hop that leaves and lands while that dip is on does not restart it: it ends on time.
    const std::vector<float> hop = run(dip, now, 3, 30);
    EXPECT_FLOAT_EQ(dip.landStartTime, started);
    EXPECT_FLOAT_EQ(hop.back(), 0);
}

TEST(OnFootView, TheWeaponDropsHalfAsMuchWhileAiming) {
    onfoot::LandingDip hip, aimed;
    hip.landValue = aimed.landValue = -1;
    hip.landStartTime = aimed.landStartTime = 0;
    hip.landState = aimed.landState = true;
    EXPECT_FLOAT_EQ(hip.step(0.3f, 0.01f, 0, false, false) * 0.5f, aimed.step(0.3f, 0.01f, 0, false, true));
}

using OnFootWallTest = GameTest;

TEST_F(OnFootWallTest, TheViewStopsHalfAMetreShortOfAWall) {
    GameObject* wall = engine->world().createObject("Wall");
    wall->transform().setPosition({0, 1, -5});
    wall->addComponent<BoxCollider>()->size = {10, 10, 1};  // its face towards the pivot at z = -4.5
    frames(1);
    const Vec3 pivot{0, 1, 0}, back{0, 0, -1};
    const LayerMask all{~0};
    const float radius = 0.3f;
    const struct Case {
        float zoom, expectedDistance;
    } cases[] = {
        {10, 4.5f - radius - 0.5f},  // the sphere stops radius short of the face, then 0.5 more
        {6, 4.5f - radius - 0.5f},
        {3, 3},  // the wall is out of reach: no pull-in
    };
    for (const Case& c : cases) {
        const float pull = onfoot::lineOfSightCorrection(engine->physics(), pivot, back, c.zoom, radius, -0.5f, all);
        EXPECT_NEAR(c.zoom + pull, c.expectedDistance, 0.05f) << c.zoom;
    }
}

}  // namespace
}  // namespace hunt::test
