// Half an hour on the shipped highway at full throttle, steered round the traffic by a simple
// driver: the road stays under the car, the traffic keeps to its lanes, and the pools reuse their
// objects instead of adding any.
#include <cmath>

#include "game/game_fixture.h"
#include "highway/RoadPooling.h"
#include "highway/TrafficCarController.h"
#include "highway/TrafficPooling.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"

namespace hunt::test {
namespace {

constexpr float kLanes[] = {-8, 0, 8};

float nearestLane(float x) {
    float best = kLanes[0];
    for (float l : kLanes)
        if (std::abs(x - l) < std::abs(x - best)) best = l;
    return best;
}

size_t sceneObjects(Engine& engine) {
    size_t n = 0;
    for (const auto& o : engine.world().objects())
        if (!o->isDestroyed() && !o->isPrototype()) ++n;
    return n;
}

class HighwayEndurance : public GameTest {
protected:
    /// The lane with the most room ahead of the car (its own lane when it is as good).
    float freestLane(const TrafficPooling& pool, Vec3 at, float current) {
        float best = current, bestRoom = -1;
        for (float lane : {current, kLanes[0], kLanes[1], kLanes[2]}) {
            float room = 1e9f;
            for (const Ref<GameObject>& car : pool.pooledObjects) {
                const Vec3 p = car->transform().position();
                if (std::abs(p.x - lane) < 2.5f && p.z > at.z - 6) room = std::min(room, p.z - at.z);
            }
            if (room > bestRoom + 15) best = lane, bestRoom = room;
        }
        return best;
    }
};

TEST_F(HighwayEndurance, HalfAnHourAtFullThrottleKeepsRoadTrafficAndObjectCountSteady) {
    engine->loadScene("Town_Highway");
    frames(2);
    GameObject* car = engine->findWithTag("Player");
    ASSERT_NE(car, nullptr);
    const TrafficPooling* pool = engine->findFirst<TrafficPooling>();
    const RoadPooling* road = engine->findFirst<RoadPooling>();
    ASSERT_TRUE(pool && road);
    ASSERT_EQ(pool->pooledObjects.size(), 12u);
    const size_t objects = sceneObjects(*engine);

    Input& input = engine->input();
    input.setAxis("Vertical", 1);
    float lane = 0;
    int frame = 0, hitCars = 0, stuckFrames = 0, reverseFrames = 0;
    float farthest = 0;
    while (engine->time().time < 30 * 60) {
        const Vec3 at = car->transform().position();
        if (frame % 10 == 0) lane = freestLane(*pool, at, lane);
        const float heading = car->transform().forward().x;
        const float steer = std::clamp(0.05f * (lane - at.x) - 1.2f * heading, -0.6f, 0.6f);
        // Pinned against a wreck, the driver backs off and swings round it, as a player would.
        const float speed = glm::length(car->getComponent<Rigidbody>()->velocity());
        stuckFrames = speed < 2 && reverseFrames == 0 ? stuckFrames + 1 : 0;
        if (stuckFrames > 100) reverseFrames = 90, lane = at.x < 0 ? 8.0f : -8.0f;
        if (reverseFrames > 0) {
            --reverseFrames;
            input.setAxis("Vertical", -1);
            input.setAxis("Horizontal", -steer);
        } else {
            input.setAxis("Vertical", 1);
            input.setAxis("Horizontal", steer);
        }
        frames(1);
        ++frame;
        if (frame % 50) continue;

        farthest = std::max(farthest, at.z);
        bool underRoad = false;
        for (const Ref<Transform>& s : road->road) {
            const float z0 = s->position().z;
            underRoad = underRoad || (at.z >= z0 && at.z <= z0 + RoadPooling::kChainLength / 2);
        }
        ASSERT_TRUE(underRoad) << "no road segment under the car at z " << at.z << " after " << engine->time().time << " s";
        for (const Ref<GameObject>& t : pool->pooledObjects) {
            const TrafficCarController& c = *t->getComponent<TrafficCarController>();
            if (!c.canControl) {
                ++hitCars;
                continue;  // a hit car tumbles until the pool moves it ahead
            }
            const Vec3 p = t->transform().position();
            ASSERT_NEAR(p.x, nearestLane(p.x), 0.05f) << t->name << " left its lane at z " << p.z;
        }
        ASSERT_EQ(sceneObjects(*engine), objects) << "after " << engine->time().time << " s";
    }
    // Well over a hundred jumps of the chain: the drive went the distance, not into a wall.
    EXPECT_GT(farthest, 30000) << "the car got stuck";
    RecordProperty("metres", static_cast<int>(farthest));
    RecordProperty("hitCarSamples", hitCars);
}

}  // namespace
}  // namespace hunt::test
