// A terrain as physics and navigation see it: rays meet the rendered surface wherever they fall,
// trunks and rocks stop rays, bodies and paths, and the navmesh lies on the hills.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"
#include "platform/object/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/terrain.h"
#include "platform/render/vegetation.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/engine_harness.h"

namespace hunt {
namespace {

using coretest::EngineTest;

class TerrainColliderTest : public EngineTest {
protected:
    PhysicsWorld& physics() { return engine->physics(); }
    /// A hilly terrain standing off the origin, so a wrong offset anywhere shows.
    Terrain* terrain(Vec3 at = {20, -3, 10}) {
        GameObject* o = world().createObject("Terrain");
        o->transform().localPosition = at;
        auto* t = o->addComponent<Terrain>();
        t->seed = 7;
        t->height = 40;
        t->playCenter = {0, 0};
        t->playRadius = 30;
        return t;
    }
    Vegetation* trees(Terrain& t, int count) {
        auto* v = t.gameObject().addComponent<Vegetation>();
        v->kind = PlantKind::Conifer;
        v->count = count;
        v->innerRadius = 35;
        v->outerRadius = 120;
        v->maxSlope = 40;
        return v;
    }
};

TEST_F(TerrainColliderTest, RaysMeetTheSurfaceWhereverTheyFall) {
    Terrain* t = terrain();
    t->gameObject().addComponent<TerrainCollider>();
    frames(1);
    const Vec3 o = t->transform().position();
    // Level play area, hillsides, high ground and the rim, between samples and on them.
    for (Vec2 p : {Vec2(0, 0), Vec2(3.3f, -7.9f), Vec2(90.5f, 41.2f), Vec2(-150.1f, 120.7f), Vec2(230, -240), Vec2(-60, -61)}) {
        const float x = o.x + p.x, z = o.z + p.y;
        RaycastHit hit;
        ASSERT_TRUE(physics().raycast({x, 500, z}, {0, -1, 0}, &hit)) << p.x << "," << p.y;
        EXPECT_NEAR(hit.point.y, t->heightAt(x, z), 0.02f) << p.x << "," << p.y;
        EXPECT_EQ(hit.collider, t->gameObject().getComponent<TerrainCollider>());
        EXPECT_GT(hit.normal.y, 0.2f);
    }
}

TEST_F(TerrainColliderTest, TrunksStopRaysAndShrubsDoNot) {
    Terrain* t = terrain();
    Vegetation* v = trees(*t, 40);
    auto* shrubs = t->gameObject().addComponent<Vegetation>();
    shrubs->kind = PlantKind::Shrub;
    shrubs->count = 40;
    t->gameObject().addComponent<TerrainCollider>();
    frames(1);
    ASSERT_EQ(v->instances().size(), 40u);
    for (const PlantInstance& p : {v->instances()[0], v->instances()[17]}) {
        const PlantSolid s = v->solidOf(p);
        RaycastHit hit;
        // Level with the middle of the trunk, from 5 m to its side.
        const Vec3 from = s.center + Vec3(-5, 0, 0);
        ASSERT_TRUE(physics().raycast(from, {1, 0, 0}, &hit, 10));
        EXPECT_NEAR(hit.distance, 5 - s.radius, 0.05f);
    }
    for (const PlantInstance& p : {shrubs->instances()[0], shrubs->instances()[9]}) {
        RaycastHit hit;
        if (physics().raycast(p.position + Vec3(0, 30, 0), {0, -1, 0}, &hit, 40)) {
            // A tree may stand on it by chance; otherwise the ray goes through to the ground.
            if (hit.point.y < p.position.y + 0.05f) {
                EXPECT_NEAR(hit.point.y, p.position.y, 0.05f);
            }
        }
    }
}

TEST_F(TerrainColliderTest, NavmeshLiesOnTheGroundAndPathsGoRoundTrunks) {
    Terrain* t = terrain({0, 0, 0});
    t->playRadius = 50;
    auto* c = t->gameObject().addComponent<TerrainCollider>();
    c->navExtent = 60;
    t->gameObject().addComponent<NavMeshStatic>();
    // One trunk right between the ends of the path.
    auto* v = t->gameObject().addComponent<Vegetation>();
    v->kind = PlantKind::Conifer;
    v->count = 1;
    v->innerRadius = 0;
    v->outerRadius = 0.5f;
    Navigation& nav = engine->navigation();
    ASSERT_TRUE(nav.build());
    EXPECT_GT(nav.polygonCount(), 0);
    for (Vec2 p : {Vec2(0, 0), Vec2(25, -31), Vec2(-40, 44)}) {
        Vec3 on;
        ASSERT_TRUE(nav.samplePosition({p.x, t->heightAt(p.x, p.y) + 3, p.y}, on, 5)) << p.x;
        EXPECT_NEAR(on.y, t->heightAt(on.x, on.z), 0.5f) << p.x;
    }
    // Beyond the extent there is no mesh to stand on.
    Vec3 off;
    EXPECT_FALSE(nav.samplePosition({150, t->heightAt(150, 150), 150}, off, 3));

    const Vec3 trunk = v->instances().at(0).position;
    std::vector<Vec3> corners;
    const Vec3 from{trunk.x - 10, trunk.y, trunk.z}, to{trunk.x + 10, trunk.y, trunk.z};
    ASSERT_TRUE(nav.calculatePath(from, to, corners));
    ASSERT_GE(corners.size(), 3u) << "a straight line would run through the trunk";
    for (const Vec3& k : corners) EXPECT_GT(std::hypot(k.x - trunk.x, k.z - trunk.z), 0.25f);
}

}  // namespace
}  // namespace hunt
