// Footsteps: a step per stride over the ground, faster and longer strides at a run, silent in
// the air with a step on landing, and the clip of the ground layer under the foot.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/footsteps.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/terrain.h"
#include "platform/render/terrain_surface.h"
#include "platform/runtime/engine_harness.h"

namespace hunt {
namespace {

using coretest::EngineTest;

class FootstepsTest : public EngineTest {
protected:
    static constexpr double kDt = 0.04;

    void SetUp() override {
        EngineTest::SetUp();
        for (AudioClip* c : {&m_sand, &m_grass, &m_dirt, &m_rock, &m_snow}) {
            c->length = 5;  // long enough that every step of a walk is still playing
            c->samples.assign(8820, 0.1f);
        }
    }

    Footsteps* walker(bool checkGround) {
        GameObject* o = world().createObject("Walker");
        o->addComponent<AudioSource>()->playOnAwake = false;
        auto* f = o->addComponent<Footsteps>();
        f->sand = &m_sand, f->grass = &m_grass, f->dirt = &m_dirt, f->rock = &m_rock, f->snow = &m_snow;
        f->ground = GroundKind::Rock;
        f->checkGround = checkGround;
        frames(1, kDt);
        return f;
    }
    /// Moves `f`'s object along +X at `speed` m/s for `seconds`.
    int walk(Footsteps* f, float speed, double seconds, float y = 0) {
        const int before = f->steps;
        Transform& t = f->transform();
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) {
            const Vec3 p = t.position();
            t.setPosition({p.x + speed * static_cast<float>(kDt), y, p.z});
            frames(1, kDt);
        }
        return f->steps - before;
    }

    AudioClip m_sand, m_grass, m_dirt, m_rock, m_snow;
};

TEST_F(FootstepsTest, AStepPerStrideAndFasterStepsAtARun) {
    Footsteps* f = walker(false);
    struct Case {
        float speed;  // m/s
        int steps;    // over 4 s
    };
    // Walking: 4 m/s × 4 s over 1.6 m strides; a run: 7 m/s over 2.2 m strides, more steps a second.
    for (const Case c : {Case{0, 0}, Case{1.5f, 3}, Case{4, 10}, Case{7, 12}}) {
        const int n = walk(f, c.speed, 4);
        EXPECT_NEAR(n, c.steps, 1) << c.speed << " m/s";
    }
    // Each step is a one-shot of the ground's clip (no terrain here: `ground`).
    walk(f, 4, 0.4);
    ASSERT_FALSE(f->getComponent<AudioSource>()->oneShots().empty());
    EXPECT_EQ(f->getComponent<AudioSource>()->oneShots().back().clip, &m_rock);
    EXPECT_EQ(f->lastGround, GroundKind::Rock);
    // A teleport is no walk.
    const int before = f->steps;
    f->transform().setPosition({500, 0, 0});
    frames(2, kDt);
    EXPECT_EQ(f->steps, before);
}

TEST_F(FootstepsTest, SilentInTheAirAndAStepOnLanding) {
    GameObject* floor = world().createObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->size = {400, 1, 400};
    Footsteps* f = walker(true);
    EXPECT_GT(walk(f, 4, 2), 3) << "on the floor";
    EXPECT_EQ(walk(f, 4, 1, 2.0f), 0) << "2 m up, off the ground";
    EXPECT_EQ(walk(f, 0, 0.04), 1) << "touching down is a step at once";
    EXPECT_EQ(walk(f, 0, 1), 0);
}

TEST_F(FootstepsTest, TheTerrainLayerUnderTheFootPicksTheClip) {
    GameObject* o = world().createObject("Terrain");
    auto* t = o->addComponent<Terrain>();
    // Flat everywhere, so height and patches alone decide; then hills, where slopes are rock.
    t->height = 0, t->rim = 0, t->playRelief = 0, t->dirtAmount = 0;
    struct Case {
        float grassHeight, snowHeight, dirtAmount;
        GroundKind kind;
    };
    for (const Case c : {Case{1, 1000, 0, GroundKind::Sand}, Case{-1, 1000, 0, GroundKind::Grass},
                         Case{-1, -1, 0, GroundKind::Snow}, Case{1, 1000, 1, GroundKind::Dirt}}) {
        t->grassHeight = c.grassHeight, t->snowHeight = c.snowHeight, t->dirtAmount = c.dirtAmount;
        EXPECT_EQ(groundKindAt(*t, 12, -30), c.kind) << c.grassHeight << " " << c.snowHeight << " " << c.dirtAmount;
    }
    t->height = 60, t->grassHeight = -1000, t->snowHeight = 1000, t->dirtAmount = 0;
    t->changed();
    int rock = 0, grass = 0;
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j) {
            const float x = -250 + 12.5f * static_cast<float>(i), z = -250 + 12.5f * static_cast<float>(j);
            const GroundKind k = groundKindAt(*t, x, z);
            EXPECT_EQ(k, t->normalAt(x, z).y < 0.73f ? GroundKind::Rock : GroundKind::Grass) << x << "," << z;
            ++(k == GroundKind::Rock ? rock : grass);
        }
    EXPECT_GT(rock, 0);
    EXPECT_GT(grass, 0);

    // A walker on it steps with the clip of the layer under its feet.
    t->height = 0, t->grassHeight = -1;
    t->changed();
    Footsteps* f = walker(false);
    walk(f, 4, 1, t->heightAt(0, 0));
    EXPECT_EQ(f->lastGround, GroundKind::Grass);
    EXPECT_EQ(f->getComponent<AudioSource>()->oneShots().back().clip, &m_grass);
}

TEST_F(FootstepsTest, OutOfEarshotAWalkerProbesNoGroundAndStepsUnheard) {
    GameObject* floor = world().createObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->size = {400, 1, 400};
    auto* ear = world().createObject("Ear")->addComponent<AudioListener>();
    Footsteps* f = walker(true);
    AudioSource& source = *f->getComponent<AudioSource>();
    source.minDistance = 3;
    source.maxDistance = 40;
    struct Case {
        const char* what;
        float from;  // m from the listener along +X; the walk goes 8 m further out
        AudioRolloffMode rolloff;
        float blend;
        bool listening;
        bool heard;
    };
    const Case cases[] = {
        {"linear roll-off, beyond its 40 m", 100, AudioRolloffMode::Linear, 1, true, false},
        {"linear roll-off, within 40 m", 20, AudioRolloffMode::Linear, 1, true, true},
        {"logarithmic roll-off never falls silent", 100, AudioRolloffMode::Logarithmic, 1, true, true},
        {"half 2D: heard everywhere", 100, AudioRolloffMode::Linear, 0.5f, true, true},
        {"no listener: nothing to measure from", 100, AudioRolloffMode::Linear, 1, false, true},
    };
    PhysicsWorld& physics = engine->physics();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source.rolloffMode = c.rolloff;
        source.spatialBlend = c.blend;
        ear->setEnabled(c.listening);
        f->transform().setPosition({c.from, 0, 0});
        frames(1, kDt);
        const uint64_t queries = physics.queryCount();
        const size_t shots = source.oneShots().size();
        const int steps = walk(f, 4, 2);
        if (c.heard) {
            EXPECT_GT(steps, 3);
            EXPECT_GT(physics.queryCount(), queries);
        } else {
            EXPECT_EQ(steps, 0);
            EXPECT_EQ(physics.queryCount(), queries) << "no ground ray";
            EXPECT_EQ(source.oneShots().size(), shots);
        }
    }
    // Walking back into earshot: steps resume once within 40 m.
    source.rolloffMode = AudioRolloffMode::Linear;
    source.spatialBlend = 1;
    ear->setEnabled(true);
    f->transform().setPosition({48, 0, 0});
    frames(1, kDt);
    EXPECT_EQ(walk(f, -4, 1.5), 0) << "48 m to 42 m";
    EXPECT_GE(walk(f, -4, 2), 3) << "42 m to 34 m: 6 m within earshot";
}

}  // namespace
}  // namespace hunt
