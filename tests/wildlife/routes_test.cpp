// Routes over the shipped hunting grounds: between every pair of the twenty waypoints, for the
// widths of the animals that walk there, a route exists and is not much longer than the straight
// line. Long thin navmesh polygons make the planner wander; a navmesh cut for the wrong agent
// width sends a dinosaur into gaps it cannot pass.
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "platform/nav/navigation.h"

namespace hunt::test {
namespace {

class RoutesTest : public GameTest {};

struct RouteFigures {
    double mean = 0;
    double worst = 0;
    std::string worstPair;
    int unrouted = 0;
};

float routeLength(const std::vector<Vec3>& corners) {
    float d = 0;
    for (size_t i = 1; i < corners.size(); ++i) d += distance(corners[i - 1], corners[i]);
    return d;
}

TEST_F(RoutesTest, EveryWaypointPairOfEveryHuntingSceneHasANearlyStraightRoute) {
    constexpr float kDeer = 0.6f, kDinosaur = 1.2f;  // the animal templates' agent radii
    for (const char* scene : {"Desert", "Jungle", "Mountain"}) {
        engine->loadScene(scene);
        engine->applyPendingLoad();
        Navigation& nav = engine->navigation();
        ASSERT_TRUE(nav.hasNavMesh()) << scene;
        std::vector<Vec3> waypoints;
        for (int i = 1; i <= 20; ++i) {
            GameObject* w = engine->world().findPath("Waypoint" + std::to_string(i));
            if (!w) w = engine->find("Waypoint" + std::to_string(i));
            ASSERT_NE(w, nullptr) << scene << " Waypoint" << i;
            waypoints.push_back(w->transform().position());
        }
        for (float radius : {kDeer, kDinosaur}) {
            RouteFigures f;
            int pairs = 0;
            std::vector<Vec3> corners;
            for (size_t a = 0; a < waypoints.size(); ++a)
                for (size_t b = a + 1; b < waypoints.size(); ++b) {
                    Vec3 from, to;
                    if (!nav.samplePosition(waypoints[a], from, 4, radius) || !nav.samplePosition(waypoints[b], to, 4, radius) ||
                        !nav.calculatePath(from, to, corners, radius) || distance(corners.back(), to) > 0.3f) {
                        ++f.unrouted;
                        continue;
                    }
                    const float straight = distance(from, to);
                    if (straight < 1) continue;
                    const double ratio = routeLength(corners) / straight;
                    f.mean += ratio;
                    ++pairs;
                    if (ratio > f.worst) {
                        f.worst = ratio;
                        f.worstPair = fmt::format("Waypoint{} to Waypoint{}, {:.1f} m apart", a + 1, b + 1, straight);
                    }
                }
            f.mean /= std::max(pairs, 1);
            SCOPED_TRACE(fmt::format("{}, agent radius {} m", scene, radius));
            RecordProperty(fmt::format("{}_r{}_mean", scene, radius), fmt::format("{:.3f}", f.mean));
            RecordProperty(fmt::format("{}_r{}_worst", scene, radius), fmt::format("{:.3f}", f.worst));
            EXPECT_EQ(f.unrouted, 0);
            EXPECT_LE(f.mean, 1.05);
            EXPECT_LE(f.worst, 1.5) << f.worstPair;
        }
    }
}

}  // namespace
}  // namespace hunt::test
