// DeerAi and DinoAi in a small meadow with the shipped animal templates: the branch each distance
// and hit stage takes, the bite clock, the death step, and a template that lacks its parts.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/currency.h"
#include "platform/audio/audio.h"
#include "platform/packages/fps/fps_hooks.h"
#include "platform/physics/rigidbody.h"
#include "wildlife/wildlife_fixture.h"

namespace hunt::test {
namespace {

constexpr float kUntouched = 99;  // an agent speed no branch sets: the frame gave no command

/// Gets an animal ready for one frame of a chosen branch: stage, a waypoint to head for, frames left.
template <class A>
void prime(A& ai, int stage, GameObject* waypoint) {
    ai.BulletHit = stage;
    ai.timethink = 100;
    ai.targetPosition = waypoint;
    ai.agent->speed = kUntouched;
}

struct Branch {
    int stage;
    float metres;   // from the player
    float speed;    // kUntouched: no command this frame
    const char* clip;
};

TEST_F(WildlifeTest, DeerTakesTheBranchOfItsDistanceAndStage) {
    GameObject& deer = object("Animals/Deer");
    auto& ai = component<DeerAi>("Animals/Deer");
    auto& anim = component<Animation>("Animals/Deer");
    const Branch branches[] = {
        {1, 31, 4.5f, "walk"},       // far: wanders, walking
        {1, 30, kUntouched, ""},     // exactly 30: nothing
        {1, 25, 6.5f, "run"},        // alarmed
        {1, 20, kUntouched, ""},     // exactly 20: nothing
        {1, 15, 5.5f, "run"},        // close
        {2, 50, 5, "run"},           // wounded: runs at any distance
        {2, 4, 5, "run"},
    };
    for (const Branch& b : branches) {
        SCOPED_TRACE(testing::Message() << "stage " << b.stage << " at " << b.metres << " m");
        prime(ai, b.stage, &object("Waypoint1"));
        anim.stop();
        playerAt(deer, b.metres);
        frames(1);
        EXPECT_FLOAT_EQ(ai.PlayerDistance, b.metres);
        EXPECT_FLOAT_EQ(ai.agent->speed, b.speed);
        if (b.speed == kUntouched) {
            EXPECT_EQ(ai.timethink, 100);
            EXPECT_FALSE(anim.isPlaying());
        } else {
            EXPECT_EQ(ai.timethink, 99);
            EXPECT_TRUE(anim.isPlaying(b.clip));
            EXPECT_TRUE(ai.agent->hasPath());
            EXPECT_NEAR(ai.distance, distance(deer.transform().position(), object("Waypoint1").transform().position()), 0.2f);
        }
    }
}

TEST_F(WildlifeTest, DeerIdlesBesideItsWaypointAndRePlansWhenTheTimeIsUp) {
    GameObject& deer = object("Animals/Deer");
    auto& ai = component<DeerAi>("Animals/Deer");
    GameObject& near = object("Waypoint20");
    near.transform().setPosition(deer.transform().position() + Vec3(1, 0, 0));
    prime(ai, 1, &near);
    playerAt(deer, 40);
    frames(1);
    EXPECT_EQ(ai.agent->speed, 0);
    EXPECT_TRUE(component<Animation>("Animals/Deer").isPlaying("idle"));
    EXPECT_NEAR(distance(ai.agent->destination(), deer.transform().position()), 0, 0.1f);

    // With no frames left it picks a new waypoint and gives no command that frame.
    ai.timethink = 0;
    ai.agent->speed = kUntouched;
    for (int i = 0; i < 50; ++i) {
        ai.timethink = 0;
        frames(1);
        EXPECT_GE(ai.timethink, 200);
        EXPECT_LT(ai.timethink, 400);
        ASSERT_GE(ai.index, 0);
        ASSERT_LT(ai.index, 20);
        EXPECT_EQ(ai.targetPosition.get(), ai.Targets[ai.index].get());
    }
    EXPECT_EQ(ai.agent->speed, kUntouched);
    ASSERT_EQ(ai.Targets.size(), 20u);
    EXPECT_EQ(ai.Targets[19]->name, "Waypoint20");
}

TEST_F(WildlifeTest, DinosaurWandersChasesAndAttacksByDistance) {
    GameObject& dino = object("Animals/Dino");
    auto& ai = component<DinoAi>("Animals/Dino");
    auto& anim = component<Animation>("Animals/Dino");
    const Branch branches[] = {
        {1, 36, 3, "walk"},        // far: wanders slowly
        {1, 35, kUntouched, ""},   // exactly 35: nothing
        {1, 20, 6, "run"},         // chases
        {1, 10, kUntouched, ""},   // exactly 10: nothing
        {1, 6, 0, "shoot"},        // attacks
        {2, 60, 6, "run"},         // wounded: chases from any distance
        {3, 60, 6, "run"},
        {2, 10, kUntouched, ""},
        {3, 4, 0, "shoot"},
    };
    for (const Branch& b : branches) {
        SCOPED_TRACE(testing::Message() << "stage " << b.stage << " at " << b.metres << " m");
        prime(ai, b.stage, &object("Waypoint1"));
        anim.stop();
        playerAt(dino, b.metres);
        frames(1);
        EXPECT_FLOAT_EQ(ai.PlayerDistance, b.metres);
        EXPECT_FLOAT_EQ(ai.agent->speed, b.speed);
        EXPECT_EQ(anim.isPlaying(), b.speed != kUntouched);
        if (b.speed != kUntouched) {
            EXPECT_TRUE(anim.isPlaying(b.clip));
        }
        if (b.speed == 6 || b.speed == 0) {  // chase and attack head for the player
            EXPECT_NEAR(distance(ai.agent->destination(), player().transform().position()), 0, 1e-3f);
        }
        if (b.speed == 0) {
            const Vec3 toPlayer = normalized(player().transform().position() - dino.transform().position());
            EXPECT_GT(glm::dot(dino.transform().forward(), toPlayer), 0.98f);  // turned to face the player
        }
    }
}

TEST_F(WildlifeTest, DinosaurBitesEveryFireDelayAndSoundNeedsSoundOn) {
    GameObject& dino = object("Animals/Dino");
    auto& ai = component<DinoAi>("Animals/Dino");
    auto& mouth = component<AudioSource>("Animals/Dino");
    EXPECT_FLOAT_EQ(ai.fireDelay, 2.11f);
    playerAt(dino, 6);
    ai.fireCounter = 0;
    frames(105);  // 2.10 s: not more than the delay yet
    EXPECT_EQ(playerHealth().hitPoints, 100);
    frames(1);  // the counter passes 2.11
    EXPECT_EQ(playerHealth().hitPoints, 90);
    EXPECT_FLOAT_EQ(ai.fireCounter, 0);
    EXPECT_TRUE(mouth.oneShots().empty());  // "SoundOn" is not "True": a silent bite
    store().setString("SoundOn", "True");
    frames(106);
    EXPECT_EQ(playerHealth().hitPoints, 80);
    ASSERT_EQ(mouth.oneShots().size(), 1u);
    EXPECT_EQ(mouth.oneShots()[0].clip, ai.Attacksound);
    store().setString("SoundOn", "False");
    frames(106);
    EXPECT_EQ(playerHealth().hitPoints, 70);
}

TEST_F(WildlifeTest, TheClockRunsInEveryStateSoTheFirstBiteCanComeAtOnce) {
    GameObject& dino = object("Animals/Dino");
    auto& ai = component<DinoAi>("Animals/Dino");
    playerAt(dino, 80);
    ai.fireCounter = 0;
    frames(150);  // 3 s of wandering
    EXPECT_GT(ai.fireCounter, 2.9f);
    playerAt(dino, 5);
    frames(1);
    EXPECT_EQ(playerHealth().hitPoints, 90);
}

TEST_F(WildlifeTest, HitsKillAndTheDeathCountsOnce) {
    auto& deer = component<DeerAi>("Animals/Deer");
    auto& dino = component<DinoAi>("Animals/Dino");
    playerAt(object("Animals/Deer"), 100);
    frames(2);
    ASSERT_NE(fps::defaultLayerHit(), nullptr);
    const int coins = currency::Instance->coins;

    fps::defaultLayerHit()(object("Animals/Deer"));
    frames(1);
    EXPECT_EQ(deer.BulletHit, 2);
    EXPECT_EQ(currency::Instance->coins, coins);
    fps::defaultLayerHit()(object("Animals/Deer"));  // the second hit kills a deer
    frames(1);
    EXPECT_EQ(currency::Instance->coins, coins + 50);
    EXPECT_EQ(master().totalEnemy, 1);  // the frame's recount, less the one that died
    EXPECT_TRUE(component<Rigidbody>("Animals/Deer").isKinematic);
    EXPECT_EQ(deer.agent->speed, 0);
    EXPECT_TRUE(component<Animation>("Animals/Deer").isPlaying("die"));
    EXPECT_FALSE(deer.togle);
    for (int i = 0; i < 3; ++i) fps::defaultLayerHit()(object("Animals/Deer"));  // uncapped, and changes nothing
    frames(5);
    EXPECT_EQ(deer.BulletHit, 6);
    EXPECT_EQ(currency::Instance->coins, coins + 50);
    EXPECT_EQ(master().totalEnemy, 2);  // still tagged "Flesh" until it is removed
    EXPECT_EQ(engine->countWithTag("Flesh"), 2);

    for (int i = 0; i < 3; ++i) fps::defaultLayerHit()(object("Animals/Dino"));  // the third hit kills a dinosaur
    frames(1);
    EXPECT_EQ(dino.BulletHit, 4);
    EXPECT_EQ(currency::Instance->coins, coins + 70);
    EXPECT_EQ(store().getInt("coins"), coins + 70);

    seconds(4.4 - 0.14);  // the deer died 0.14 s ago; 4.4 s after its death it goes
    EXPECT_EQ(engine->countWithTag("Flesh"), 2);
    seconds(0.1);
    EXPECT_EQ(engine->countWithTag("Flesh"), 1);
    seconds(0.1);
    EXPECT_EQ(engine->countWithTag("Flesh"), 0);
}

TEST_F(WildlifeTest, ApplyDamageCapsTheStageAndLogs) {
    auto& deer = component<DeerAi>("Animals/Deer");
    auto& dino = component<DinoAi>("Animals/Dino");
    playerAt(object("Animals/Deer"), 100);
    deer.BulletHit = 1;
    dino.BulletHit = 1;
    for (int i = 0; i < 5; ++i) {
        deer.ApplyDamage();
        dino.ApplyDamage();
    }
    EXPECT_EQ(deer.BulletHit, 3);
    EXPECT_EQ(dino.BulletHit, 4);
    EXPECT_EQ(logCount("Got hit"), 10);
}

TEST_F(WildlifeTest, MissingPartsAreReportedOnceAndTheRestRuns) {
    loadScene("bare");
    EXPECT_EQ(logCount("Bare Deer: DeerAi is missing a NavMeshAgent on its object (it will not move); an Animation (its clips "
                       "will not play); a Rigidbody; waypoints 7"),
              1);
    EXPECT_EQ(logCount("Deer: DeerAi is missing waypoints 7"), 1);
    EXPECT_EQ(logCount("Lone Dino: DinoAi is missing a NavMeshAgent on its object (it will not move); an Animation (its clips "
                       "will not play); a Rigidbody; waypoints 7"),
              1);
    auto& bare = component<DeerAi>("Bare Deer");
    const Vec3 start = object("Deer").transform().position();
    frames(200);
    EXPECT_GT(distance(object("Deer").transform().position(), start), 1.0f);  // the whole deer wanders on
    // The bare one still dies and pays, and is removed in time.
    const int coins = currency::Instance->coins;
    bare.BulletHit = 3;
    frames(1);
    EXPECT_EQ(currency::Instance->coins, coins + 50);
    seconds(4.5);
    EXPECT_EQ(engine->world().findPath("Bare Deer"), nullptr);
}

}  // namespace
}  // namespace hunt::test
