#include <string>
#include <vector>

#include "npc/npc_fixture.h"
#include "platform/math/random.h"
#include "platform/runtime/resources.h"

namespace hunt::test {
namespace {

using AiBehaviourTest = NpcTest;

std::vector<std::string> walkRoute(AI& ai, WaypointGroup& group, int start, int steps) {
    std::vector<std::string> names;
    Transform* w = group.at(start);
    names.push_back(w->gameObject().name);
    for (int i = 0; i < steps; ++i) {
        w = ai.PickNextWaypoint(w, group.indexOf(w));
        names.push_back(w ? w->gameObject().name : "-");
    }
    return names;
}

TEST_F(AiBehaviourTest, RoutesRunBackAndForth) {
    AI& ai = makeNpc("Walker", {0, 0, 30}, [](AI& a) { a.standWatch = true; });
    WaypointGroup& two = component<WaypointGroup>("Route2");
    WaypointGroup& five = component<WaypointGroup>("Route5");
    ai.waypointGroup = &two;
    EXPECT_EQ(walkRoute(ai, two, 0, 4), (std::vector<std::string>{"A", "B", "A", "B", "A"}));
    ai.waypointGroup = &five;
    ai.countBackwards = false;
    EXPECT_EQ(walkRoute(ai, five, 0, 9), (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5", "P4", "P3", "P2", "P1", "P2"}));
    // Starting at the last waypoint it turns back at once.
    ai.countBackwards = false;
    EXPECT_EQ(walkRoute(ai, five, 4, 2), (std::vector<std::string>{"P5", "P4", "P3"}));
}

// Walked for real: a patrol heads for each waypoint in turn; with patrolOnce it stops at the last
// one and guards it.
TEST_F(AiBehaviourTest, APatrolWalksItsRouteAndPatrolOnceGuardsTheLastWaypoint) {
    playerAt(45, -45);  // far off, out of every range
    AI& ai = makeNpc("Walker", {-20, 0, -30}, [&](AI& a) {
        a.waypointGroup = &component<WaypointGroup>("Route5");
        a.walkSpeed = 4;
        a.factionNum = 1;
    });
    std::vector<std::string> seen;
    for (int i = 0; i < 1500 && seen.size() < 7; ++i) {
        frames(1);
        const std::string name = ai.curWayPoint ? ai.curWayPoint->gameObject().name : "-";
        if (seen.empty() || seen.back() != name) seen.push_back(name);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5", "P4", "P3"}));
    engine->destroy(&ai.gameObject());

    AI& once = makeNpc("Once", {-20, 0, -30}, [&](AI& a) {
        a.waypointGroup = &component<WaypointGroup>("Route5");
        a.walkSpeed = 4;
        a.factionNum = 1;
        a.patrolOnce = true;
    });
    seconds(14);
    const Vec3 last = object("Route5/P5").transform().position();
    EXPECT_LT(distance(once.transform().position(), last), once.pickNextDestDist + 0.5f);
    EXPECT_EQ(once.startPosition, last);
    EXPECT_EQ(once.stepInterval, -1);  // standing guard
    seconds(3);
    EXPECT_LT(distance(once.transform().position(), last), once.pickNextDestDist + 0.5f);
}

// A guide leads the player along its route once: it waits, facing him, while he is not within the
// registry's lead range, walks on while he keeps up, and guards the last waypoint.
TEST_F(AiBehaviourTest, ALeaderGoesOnOnlyWhileThePlayerFollows) {
    playerAt(45, -45);
    AI& guide = makeNpc("Guide", {-20, 0, -22}, [&](AI& a) {
        a.waypointGroup = &component<WaypointGroup>("Route5");
        a.walkSpeed = 4;
        a.leadPlayer = true;
    });
    seconds(6);
    EXPECT_FALSE(guide.followed);
    EXPECT_LT(guide.transform().position().z, -17) << "it went on without the player";

    // The player walks 3 m behind it until it is through.
    for (int i = 0; i < 40; ++i) {
        const Vec3 p = guide.transform().position();
        playerAt(p.x + 3, p.z);
        seconds(0.5);
        EXPECT_TRUE(guide.followed);
    }
    const Vec3 last = object("Route5/P5").transform().position();
    EXPECT_LT(distance(guide.transform().position(), last), guide.pickNextDestDist + 0.5f);
    EXPECT_EQ(guide.startPosition, last) << "it guards where it led to";

    // Left behind at its goal, it stays there.
    playerAt(45, -45);
    seconds(4);
    EXPECT_FALSE(guide.followed);
    EXPECT_LT(distance(guide.transform().position(), last), guide.pickNextDestDist + 0.5f);
}

// At exactly shootRange the NPC stops and turns to the target but does not fire; a little nearer
// it fires.
TEST_F(AiBehaviourTest, AtExactlyShootRangeItTurnsButDoesNotShoot) {
    for (const bool nearer : {false, true}) {
        AI& ai = makeNpc("Shooter", {10, 0, 10}, [](AI& a) {
            a.standWatch = true;
            a.factionNum = 2;
        });
        ai.transform().setEulerAngles({0, 90, 0});  // side-on: seen at once, but it has to turn
        seconds(1.1);
        playerAt(10.5f, 20);
        const float dist = distance(ai.transform().position(), player().transform().position());
        ai.shootRange = nearer ? dist + 0.05f : dist;
        ai.retargetPlayer();
        seconds(3);
        NPCAttack& attack = *ai.getComponent<NPCAttack>();
        EXPECT_LT(vecAngle(ai.transform().forward(), Vec3(0.5f, 0, 10)), 5.0f) << "nearer " << nearer;
        if (nearer) {
            EXPECT_GT(attack.attacks, 0);
            EXPECT_LT(component<FPSPlayer>("Player").hitPoints, 100);
        } else {
            EXPECT_EQ(attack.attacks, 0);
            EXPECT_NEAR(distance(ai.transform().position(), player().transform().position()), dist, 0.05f);
        }
        engine->destroy(&ai.gameObject());
        component<FPSPlayer>("Player").hitPoints = 100;
        frames(1);
    }
}

TEST_F(AiBehaviourTest, TurnsEndOnAnAxisAlignedGoalOrWhenCancelled) {
    AI& ai = makeNpc("Turner", {0, 0, 10}, [](AI& a) { a.standWatch = true; });
    seconds(1.1);
    ai.setEnabled(false);
    ai.setEnabled(true);  // restarts its guard; the turns below run beside it
    const Vec3 at = ai.transform().position();
    ai.startTask(ai.RotateTowards(at + Vec3(0, 0, -5), 20, 2, false));  // same x: no turn at all
    EXPECT_FALSE(ai.turning);
    ai.startTask(ai.RotateTowards(at + Vec3(5, 0, 3), 20, 2, false));
    EXPECT_TRUE(ai.turning);
    frames(2);
    ai.cancelRotate = true;
    frames(1);
    EXPECT_FALSE(ai.turning);
    EXPECT_FALSE(ai.cancelRotate);
    const Vec3 facing = ai.transform().forward();
    frames(10);
    EXPECT_LT(vecAngle(facing, ai.transform().forward()), 0.01f);
}

TEST_F(AiBehaviourTest, FootstepsFollowTheStepInterval) {
    AudioClip step;
    step.length = 0.05f;
    AI& ai = makeNpc("Stepper", {0, 0, 10}, [&](AI& a) {
        a.standWatch = true;
        a.footSteps = {&step};
        a.walkStepTime = 0.5f;
    });
    seconds(1.1);
    AudioSource& feet = *ai.footstepsFx;
    EXPECT_EQ(ai.stepInterval, -1);
    EXPECT_TRUE(feet.oneShots().empty());
    ai.stepInterval = 0.5f;
    int steps = 0;
    for (int i = 0; i < 100; ++i) {  // 2 s
        const size_t before = feet.oneShots().size();
        frames(1);
        if (feet.oneShots().size() > before) ++steps;
        ai.stepInterval = 0.5f;  // it stands, so its guard keeps asking for -1
    }
    EXPECT_GE(steps, 3);
    EXPECT_LE(steps, 5);
    EXPECT_FLOAT_EQ(feet.volume, ai.footStepVol);
}

// A follower runs when more than twice pickNextDestDist away, and walks again only after running
// for 2 s.
TEST_F(AiBehaviourTest, AFollowerRunsWhenFarAndWalksOnlyAfterTwoSecondsOfRunning) {
    AI& ai = makeNpc("Buddy", {0, 0, 10}, [](AI& a) {
        a.standWatch = true;
        a.followOnUse = true;
        a.runSpeed = 3;
        a.walkSpeed = 1.5f;
    });
    seconds(1.1);
    ai.followPlayer = true;
    playerAt(0, 20);  // 10 m: runs
    seconds(0.4);
    EXPECT_EQ(ai.speedAmt, ai.runSpeed);
    const float ranAt = ai.lastRunTime;
    playerAt(ai.transform().position().x, ai.transform().position().z + 4);  // between 2.5 and 5 m
    seconds(0.7);
    EXPECT_EQ(ai.speedAmt, ai.runSpeed) << "still within 2 s of the last run";
    while (now() < ranAt + 2.4f) {
        playerAt(ai.transform().position().x, ai.transform().position().z + 4);
        frames(1);
    }
    EXPECT_EQ(ai.speedAmt, ai.walkSpeed);
    playerAt(ai.transform().position().x, ai.transform().position().z + 1);
    seconds(0.4);
    EXPECT_EQ(ai.speedAmt, 0);
}

TEST_F(AiBehaviourTest, SetSpeedWithoutAPathIdlesAndSilencesFootsteps) {
    AI& ai = makeNpc("Still", {0, 0, 10}, [](AI& a) { a.standWatch = true; });
    seconds(1.1);
    ai.stopAllTasks();
    ai.agent->resetPath();
    ai.stepInterval = 1;
    ai.SetSpeed(5);
    EXPECT_EQ(ai.stepInterval, -1);
    ai.agent->setDestination({10, 0, 10});
    ai.SetSpeed(5);
    EXPECT_EQ(ai.stepInterval, ai.runStepTime);
}

// A hunting NPC is on side 2 with a range of 2048 and chases the player from anywhere; in range it
// shoots him.
TEST_F(AiBehaviourTest, AHuntingNpcChasesAndHurtsThePlayer) {
    playerAt(0, -40);
    AI& ai = makeNpc("Hunter", {0, 0, 40}, [](AI& a) {
        a.huntPlayer = true;
        a.factionNum = 1;
        a.runSpeed = 8;
    });
    ai.getComponent<NPCAttack>()->inaccuracy = 0;
    frames(1);
    EXPECT_EQ(ai.factionNum, 2);
    EXPECT_EQ(ai.attackRange, 2048);
    seconds(12);
    EXPECT_LT(distance(ai.transform().position(), player().transform().position()), ai.shootRange + 1);
    EXPECT_LT(component<FPSPlayer>("Player").hitPoints, 100);
}

TEST_F(AiBehaviourTest, RandomSpawnChanceDecidesWhoStays) {
    for (const float chance : {1.0f, 0.0f, 0.5f}) {
        std::vector<Ref<GameObject>> npcs;
        for (int i = 0; i < 40; ++i)
            npcs.emplace_back(&makeNpc(std::string("N").append(std::to_string(i)), {-30.0f + i * 1.5f, 0, 30}, [&](AI& a) {
                                   a.standWatch = true;
                                   a.randomSpawnChance = chance;
                               }).gameObject());
        frames(2);
        int kept = 0;
        for (const Ref<GameObject>& n : npcs) kept += n ? 1 : 0;
        if (chance == 1) {
            EXPECT_EQ(kept, 40);
        } else if (chance == 0) {
            EXPECT_EQ(kept, 0);
        } else {
            EXPECT_GT(kept, 10);
            EXPECT_LT(kept, 30);
        }
        for (const Ref<GameObject>& n : npcs)
            if (n) engine->destroy(n.get());
        frames(1);
    }
}

TEST_F(AiBehaviourTest, TwoUsesWithinHalfASecondGiveOneCommand) {
    AI& ally = makeNpc("Ally", {0, 0, 3}, [](AI& a) {
        a.standWatch = true;
        a.followOnUse = true;
    });
    AI& foe = makeNpc("Foe", {3, 0, 3}, [](AI& a) {
        a.standWatch = true;
        a.followOnUse = true;
        a.factionNum = 2;
    });
    seconds(1.1);
    ally.CommandNPC();
    EXPECT_TRUE(ally.followPlayer);
    seconds(0.3);
    ally.CommandNPC();
    EXPECT_TRUE(ally.followPlayer) << "the second use within 0.5 s is no command";
    seconds(0.6);
    ally.CommandNPC();
    EXPECT_FALSE(ally.followPlayer);
    EXPECT_EQ(ally.startPosition, ally.transform().position());

    foe.CommandNPC();
    EXPECT_FALSE(foe.followPlayer);

    // The player's use key reaches the NPC in front of the view.
    seconds(0.6);
    player().transform().setEulerAngles({0, 0, 0});
    playerAt(0, 0);
    ASSERT_TRUE(component<FPSUseAction>("Player").Use());
    EXPECT_TRUE(ally.followPlayer);
}

// The 34th use in a row, each within 0.5 s of the last, plays the joke.
TEST_F(AiBehaviourTest, RapidUsesPlayTheJoke) {
    AudioClip joke;
    joke.length = 1;
    AI& ally = makeNpc("Ally", {0, 0, 3}, [&](AI& a) {
        a.standWatch = true;
        a.followOnUse = true;
        a.jokeFx = &joke;
    });
    seconds(1.1);
    for (int i = 0; i < 33; ++i) {
        ally.CommandNPC();
        frames(5);
    }
    EXPECT_EQ(ally.jokeCount, 33);
    EXPECT_TRUE(ally.vocalFx->oneShots().empty());
    ally.CommandNPC();
    EXPECT_EQ(ally.jokeCount, 0);
    ASSERT_EQ(ally.vocalFx->oneShots().size(), 1u);
    EXPECT_EQ(ally.vocalFx->oneShots()[0].clip, &joke);
}

// The shipped ranger answers the use key with a follow or a stay line, cries out once for a
// burst of hits it survives, and says so when sent somewhere.
TEST_F(AiBehaviourTest, TheRangerAnswersInItsOwnVoice) {
    GameObject* ranger = engine->instantiate(*engine->resources().loadTemplate("npc/Ranger"), Vec3(0, 0, 3));
    seconds(1.1);
    AI& ai = *ranger->getComponent<AI>();
    const auto lastLine = [&]() -> std::string {
        const auto& shots = ai.vocalFx->oneShots();
        return shots.empty() || !shots.back().clip ? "" : shots.back().clip->path;
    };
    const auto said = [&] { return ai.vocalFx->oneShots().size(); };  // lines still sounding
    size_t before = said();
    ai.CommandNPC();
    ASSERT_EQ(said(), before + 1) << "a follow line";
    EXPECT_TRUE(lastLine().starts_with("audio/npc/ranger_follow_")) << lastLine();
    seconds(0.6);
    before = said();
    ai.CommandNPC();
    ASSERT_EQ(said(), before + 1) << "a stay line";
    EXPECT_TRUE(lastLine().starts_with("audio/npc/ranger_stay_")) << lastLine();

    CharacterDamage& hp = *ranger->getComponent<CharacterDamage>();
    before = said();
    hp.ApplyDamage(5);
    hp.ApplyDamage(5);
    ASSERT_EQ(said(), before + 1) << "one cry for two hits at once";
    EXPECT_TRUE(lastLine().starts_with("audio/npc/ranger_pain_")) << lastLine();
    seconds(1);
    before = said();
    hp.ApplyDamage(5);
    EXPECT_EQ(said(), before + 1) << "a later hit, another cry";

    ai.CommandNPC();  // following again
    seconds(0.6);
    before = said();
    registry().MoveFollowers({10, 0, 10});
    ASSERT_EQ(said(), before + 1) << "an acknowledgement of the move";
    EXPECT_TRUE(lastLine() == "audio/npc/ranger_move" || lastLine() == "audio/npc/ranger_follow_2") << lastLine();
}

}  // namespace
}  // namespace hunt::test

namespace hunt::test {
namespace {

// Within 2 s of a shot the guard gives no movement order, and no order reaches the agent while a
// shot is under way.
TEST_F(AiBehaviourTest, AShotHoldsTheNpcStill) {
    AI& ai = makeNpc("Post", {0, 0, 10}, [](AI& a) { a.standWatch = true; });
    seconds(1.1);
    ai.startPosition = {10, 0, 10};  // its post is now 10 m off
    ai.attackTime = now() + 2;
    ai.agent->resetPath();
    seconds(1.5);
    EXPECT_FALSE(ai.agent->hasPath());
    seconds(1);
    EXPECT_TRUE(ai.agent->hasPath()) << "2 s on it walks back to its post";

    ai.agent->resetPath();
    ai.attackFinished = false;
    ai.speedAmt = 3;
    ai.TravelToPoint({0, 0, 30});
    EXPECT_FALSE(ai.agent->hasPath());
    ai.attackFinished = true;
}

TEST_F(AiBehaviourTest, EachActivationAddsTwoAudioSources) {
    AI& ai = makeNpc("Twice", {0, 0, 10}, [](AI& a) { a.standWatch = true; });
    frames(1);
    GameObject& o = ai.gameObject();
    const size_t first = o.getComponents<AudioSource>().size();
    EXPECT_EQ(first, 2u);
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(o.getComponents<AudioSource>().size(), first + 2);
    EXPECT_EQ(ai.attackedTime, -16);
}

}  // namespace
}  // namespace hunt::test
