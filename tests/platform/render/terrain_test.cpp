// The ground of the hunting scenes and what grows on it: seeded heights, the surface between the
// samples, the quiet play area, and plants that stand on the ground where the slope allows.
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "platform/render/model.h"
#include "platform/render/terrain.h"
#include "platform/render/vegetation.h"
#include "platform/runtime/engine_harness.h"

namespace hunt {
namespace {

using coretest::EngineTest;

class TerrainTest : public EngineTest {
protected:
    Terrain* terrain(int seed = 3, Vec3 at = {0, 0, 0}) {
        GameObject* o = world().createObject("Terrain " + std::to_string(seed));
        o->transform().localPosition = at;
        auto* t = o->addComponent<Terrain>();
        t->seed = seed;
        t->height = 30;
        t->playCenter = {10, 20};
        return t;
    }
};

TEST_F(TerrainTest, HeightsComeFromTheSeedAlone) {
    Terrain* a = terrain(3);
    Terrain* b = terrain(3, {100, 5, -50});
    Terrain* c = terrain(4);
    ASSERT_EQ(a->samples(), 257);
    EXPECT_EQ(a->heights(), b->heights()) << "same seed, same hills wherever the object stands";
    EXPECT_NE(a->heights(), c->heights());
    EXPECT_GT(a->maxHeight() - a->minHeight(), 20) << "real hills, not a plane";
    // Moved by its object: the same sample lies at the object's offset.
    const Vec3 pa = a->samplePosition(40, 71), pb = b->samplePosition(40, 71);
    EXPECT_FLOAT_EQ(pb.x - pa.x, 100);
    EXPECT_FLOAT_EQ(pb.y - pa.y, 5);
    EXPECT_FLOAT_EQ(pb.z - pa.z, -50);
}

TEST_F(TerrainTest, SurfaceMeetsTheSamplesAndRunsStraightBetweenThem) {
    Terrain* t = terrain(9, {3, -2, 7});
    for (auto [i, j] : {std::pair{0, 0}, {256, 256}, {17, 200}, {128, 5}}) {
        const Vec3 p = t->samplePosition(i, j);
        EXPECT_NEAR(t->heightAt(p.x, p.z), p.y, 1e-3f) << i << "," << j;
    }
    // Inside a cell the surface is one of its two flat triangles (split from (i+1, j) to (i, j+1)).
    const Vec3 a = t->samplePosition(60, 90), b = t->samplePosition(61, 90), c = t->samplePosition(60, 91);
    const Vec3 q = a + (b - a) * 0.25f + (c - a) * 0.5f;
    EXPECT_NEAR(t->heightAt(q.x, q.z), q.y, 1e-3f);
    // Outside the square it keeps the edge height instead of reading past the samples.
    const Vec3 corner = t->samplePosition(256, 0);
    EXPECT_NEAR(t->heightAt(corner.x + 50, corner.z - 50), corner.y, 1e-3f);
    EXPECT_GT(t->normalAt(q.x, q.z).y, 0);
}

TEST_F(TerrainTest, PlayAreaStaysNearlyLevelAndTheRimRises) {
    Terrain* t = terrain(5);
    const Vec3 o = t->transform().position();
    float low = 1e9f, high = -1e9f, steepest = 1;
    for (float dx = -50; dx <= 50; dx += 5)
        for (float dz = -50; dz <= 50; dz += 5) {
            const float x = o.x + t->playCenter.x + dx, z = o.z + t->playCenter.y + dz;
            low = std::min(low, t->heightAt(x, z));
            high = std::max(high, t->heightAt(x, z));
            steepest = std::min(steepest, t->normalAt(x, z).y);
        }
    EXPECT_LT(high - low, 2) << "waypoints and spawn points sit on level ground";
    EXPECT_GT(steepest, std::cos(glm::radians(10.0f)));
    EXPECT_GT(t->heightAt(o.x + 250, o.z + 250), high + 10) << "the edge of the world is a rim of hills";
}

TEST_F(TerrainTest, ChangingAFieldRebuildsTheHeights) {
    Terrain* t = terrain(5);
    const uint64_t before = t->revision();
    const float h = t->heightAt(200, 0);
    t->height = 60;
    t->changed();
    EXPECT_NE(t->revision(), before);
    EXPECT_NE(t->heightAt(200, 0), h);
}

TEST_F(TerrainTest, PlantsStandOnTheGroundInTheirRingAndOffSteepSlopes) {
    Terrain* t = terrain(12);
    auto* v = t->gameObject().addComponent<Vegetation>();
    v->kind = PlantKind::Conifer;
    v->seed = 4;
    v->count = 300;
    v->innerRadius = 40;
    v->outerRadius = 200;
    v->maxSlope = 20;
    const auto& plants = v->instances();
    ASSERT_EQ(plants.size(), 300u);
    const Vec3 o = t->transform().position();
    for (const PlantInstance& p : plants) {
        const float r = std::hypot(p.position.x - o.x - t->playCenter.x, p.position.z - o.z - t->playCenter.y);
        ASSERT_GE(r, 40 - 1e-3f);
        ASSERT_LE(r, 200 + 1e-3f);
        ASSERT_NEAR(p.position.y, t->heightAt(p.position.x, p.position.z), 1e-3f);
        ASSERT_GE(t->normalAt(p.position.x, p.position.z).y, std::cos(glm::radians(20.0f)) - 1e-4f);
        ASSERT_GE(p.scale, v->minScale);
        ASSERT_LE(p.scale, v->maxScale);
    }
    // The same seed places the same plants; another seed other ones.
    auto* same = world().createObject("Twin")->addComponent<Terrain>();
    same->seed = 12;
    same->height = 30;
    same->playCenter = t->playCenter;
    auto* twin = same->gameObject().addComponent<Vegetation>();
    twin->seed = 4;
    twin->count = 300;
    twin->innerRadius = 40;
    twin->outerRadius = 200;
    twin->maxSlope = 20;
    ASSERT_EQ(twin->instances().size(), plants.size());
    EXPECT_EQ(twin->instances()[123].position, plants[123].position);
    twin->seed = 5;
    twin->changed();
    EXPECT_NE(twin->instances()[123].position, plants[123].position);
}

TEST_F(TerrainTest, PlantsMixTheirModelsBySeedWithoutMoving) {
    Terrain* t = terrain(5);
    auto* v = t->gameObject().addComponent<Vegetation>();
    v->count = 400;
    v->outerRadius = 200;
    const std::vector<PlantInstance> bare = v->instances();
    Model a, b, c;
    EXPECT_TRUE(v->models().empty());
    v->mesh = &a;
    ASSERT_EQ(v->models().size(), 1u);
    for (const PlantInstance& p : bare) ASSERT_EQ(v->modelIndexOf(p), 0u);

    // A list replaces the single model; every variant takes a fair share of the plants.
    v->meshes = {&b, &c, &a};
    ASSERT_EQ(v->models().size(), 3u);
    EXPECT_EQ(v->models()[0], &b);
    v->changed();
    const auto& mixed = v->instances();
    ASSERT_EQ(mixed.size(), bare.size());
    std::array<int, 3> uses{};
    for (size_t i = 0; i < mixed.size(); ++i) {
        // Colliders and navmesh holes follow the placement, so the variants must not move a plant.
        ASSERT_EQ(mixed[i].position, bare[i].position) << i;
        ASSERT_EQ(mixed[i].scale, bare[i].scale) << i;
        ++uses[v->modelIndexOf(mixed[i])];
    }
    for (int n : uses) EXPECT_GT(n, 90) << "each of three variants near a third of 400";

    // Neighbouring seeds do not repeat each other's choice.
    auto* other = world().createObject("Other")->addComponent<Terrain>();
    other->seed = 5;
    other->height = 30;
    other->playCenter = t->playCenter;
    auto* w = other->gameObject().addComponent<Vegetation>();
    w->count = 400;
    w->outerRadius = 200;
    w->seed = 2;
    w->meshes = v->meshes;
    int same = 0;
    const size_t n = std::min(w->instances().size(), mixed.size());
    for (size_t i = 0; i < n; ++i) same += v->modelIndexOf(mixed[i]) == w->modelIndexOf(w->instances()[i]);
    EXPECT_LT(same, static_cast<int>(n) * 6 / 10);
}

TEST_F(TerrainTest, PlantsNeedATerrainAndStopWhereNoGroundIsFlatEnough) {
    auto* lone = world().createObject("Lone")->addComponent<Vegetation>();
    EXPECT_TRUE(lone->instances().empty());
    Terrain* t = terrain(2);
    auto* v = t->gameObject().addComponent<Vegetation>();
    v->count = 50;
    v->innerRadius = 0;
    v->outerRadius = 40;
    v->maxSlope = 0;  // nothing is perfectly level: the bounded search gives up instead of looping
    EXPECT_LT(v->instances().size(), 50u);
    v->maxSlope = 30;
    v->count = 1000000;  // clamped
    v->changed();
    EXPECT_LE(v->instances().size(), 20000u);
}

}  // namespace
}  // namespace hunt
