// An animal's legs carry their colliders through the stride: a shot meets a leg where it is drawn
// mid-step, not where it stands at rest; far from the view the parts stop following.
#include <gtest/gtest.h>

#include "platform/anim/joint_follower.h"
#include "platform/physics/physics_world.h"
#include "platform/render/model_renderer.h"
#include "wildlife/wildlife_fixture.h"

namespace hunt::test {
namespace {

class MovingPartsTest : public WildlifeTest {
protected:
    void SetUp() override {
        WildlifeTest::SetUp();
        GameObject& deer = object("Animals/Deer");
        deer.getComponent<NavMeshAgent>()->setStopped(true);
        deer.getComponent<DeerAi>()->setEnabled(false);  // stands where it is, walking on the spot
        deer.getComponent<Animation>()->play("walk");
        object("Main Camera").transform().setPosition({-8, 1.5f, 0});
    }
    /// The middle of the left fore cannon (elbow to hoof), in the world: at rest or as posed now.
    Vec3 foreLeg(bool rest) {
        ModelRenderer& r = *object("Animals/Deer/Model").getComponent<ModelRenderer>();
        const int elbow = r.model->findNode("ElbowL"), hoof = r.model->findNode("FrontHoofL");
        const auto& g = rest ? r.model->restGlobals() : r.pose().globals();
        const Vec3 local = (Vec3(g[static_cast<size_t>(elbow)][3]) + Vec3(g[static_cast<size_t>(hoof)][3])) * 0.5f;
        return r.transform().transformPoint(local);
    }
    /// What a shot across the deer from its left side at `p` hits first.
    std::string shotAt(Vec3 p) {
        const Vec3 right = object("Animals/Deer").transform().right();
        RaycastHit hit;
        if (!engine->physics().raycast(p - right * 6.0f, right, &hit, 12)) return "nothing";
        return hit.gameObject()->name;
    }
};

TEST_F(MovingPartsTest, AShotMeetsTheForeLegWhereTheStrideHasSwungIt) {
    const Vec3 rest = foreLeg(true);
    float swung = 0;
    for (int i = 0; i < 120 && swung < 0.2f; ++i) {
        frames(1);
        swung = glm::length(foreLeg(false) - rest);
    }
    ASSERT_GT(swung, 0.2f) << "the walk swings the leg well clear of its rest place";
    const Vec3 now = foreLeg(false);
    EXPECT_EQ(shotAt(now), "Leg FL");
    // The hit belongs to the deer: its body, and its stage goes up like any other hit on it.
    RaycastHit hit;
    const Vec3 right = object("Animals/Deer").transform().right();
    ASSERT_TRUE(engine->physics().raycast(now - right * 6.0f, right, &hit, 12));
    EXPECT_EQ(hit.bodyObject(), &object("Animals/Deer"));
    EXPECT_NE(shotAt(rest), "Leg FL") << "the leg has left its rest place";
}

TEST_F(MovingPartsTest, FarFromTheViewThePartsHoldTheirLastPlace) {
    frames(10);
    object("Main Camera").transform().setPosition({-200, 1.5f, 0});
    frames(1);
    const Vec3 held = object("Animals/Deer/Leg FL").transform().position();
    float swung = 0;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        swung = std::max(swung, glm::length(foreLeg(false) - foreLeg(true)));
        ASSERT_EQ(object("Animals/Deer/Leg FL").transform().position(), held) << "frame " << i;
    }
    EXPECT_GT(swung, 0.2f) << "while the drawn leg kept walking";
    // A view put back beside it (a respawn) finds it following at once.
    object("Main Camera").transform().setPosition({-8, 1.5f, 0});
    frames(1);
    EXPECT_NE(object("Animals/Deer/Leg FL").transform().position(), held);
}

TEST_F(MovingPartsTest, AViewRunningInFindsEachPartFollowingFromItsFirstFrameInRange) {
    Transform& view = object("Main Camera").transform();
    view.setPosition({-200, 1.5f, 0});
    frames(10);
    // Faster than anything runs, so the parts' waits are measured by the view's travel alone.
    const Vec3 step{0.6f, 0, 0};
    for (const char* path : {"Animals/Deer/Leg FL", "Animals/Deer/Head"}) {
        SCOPED_TRACE(path);
        const Transform& part = object(path).transform();
        const float range = object(path).getComponent<JointFollower>()->range;
        int inRange = 0;
        while (inRange < 3 && view.position().x < 0) {
            const Vec3 held = part.position();
            view.setPosition(view.position() + step);
            frames(1);
            if (glm::distance(view.position(), held) > range) {
                ASSERT_EQ(part.position(), held) << "out of range at x " << view.position().x;
            } else {
                ++inRange;
                EXPECT_NE(part.position(), held) << "in range at x " << view.position().x;
            }
        }
        EXPECT_EQ(inRange, 3);
        view.setPosition({-200, 1.5f, 0});
        frames(10);
    }
}

}  // namespace
}  // namespace hunt::test
