#include <cmath>

#include "npc/npc_fixture.h"

namespace hunt::test {
namespace {

// The senses are tested on an NPC whose behaviour has been switched off after it spawned, so that
// only the calls made here change its state.
class AiPerceptionTest : public NpcTest {
protected:
    AI& calmNpc(Vec3 at, int faction = 2) {
        AI& ai = makeNpc("Guard", at, [&](AI& a) {
            a.standWatch = true;
            a.factionNum = faction;
        });
        frames(1);  // start: registered and spawned
        ai.setEnabled(false);
        ai.stopAllTasks();  // switching a behaviour off leaves its tasks running
        ai.target = nullptr;  // whatever the registry gave it at its first guard step
        ai.TargetAIComponent = nullptr;
        return ai;
    }
    /// Puts the player `metres` from the NPC's position at `degrees` off its facing (+Z).
    void playerAround(const AI& ai, float metres, float degrees) {
        const Vec3 p = ai.transform().position();
        const float r = degrees * 3.14159265f / 180;
        playerAt(p.x + std::sin(r) * metres, p.z + std::cos(r) * metres);
    }
};

TEST_F(AiPerceptionTest, InTheFirstSecondAfterASpawnItPerceivesNothing) {
    AI& ai = calmNpc({0, 0, 10});
    playerAround(ai, 5, 0);
    ai.retargetPlayer();
    ai.targetVisible = false;
    ai.CanSeeTarget();
    EXPECT_FALSE(ai.targetVisible);
    EXPECT_EQ(ai.targetDistance, 0);  // no sight test ran
    seconds(1.1);
    ai.CanSeeTarget();
    EXPECT_TRUE(ai.targetVisible);
    EXPECT_NEAR(ai.targetDistance, 5, 0.7f);
}

// A player 120 degrees behind a calm NPC is not seen; sprinting, a recent hit or having been heard
// gives him away, and in front he is always seen.
TEST_F(AiPerceptionTest, APlayerBehindACalmNpcIsSeenOnlyWhenHeGivesHimselfAway) {
    AI& ai = calmNpc({0, 0, 10});
    seconds(3);
    struct Case {
        const char* what;
        float degrees;
        bool sprinting, hit, heard;
        bool seen;
    };
    const Case cases[] = {
        {"calm, behind", 120, false, false, false, false},
        {"sprinting behind", 120, true, false, false, true},
        {"hit 3 s ago", 120, false, true, false, true},
        {"heard", 120, false, false, true, true},
        {"in front", 30, false, false, false, true},
        {"just inside the blind spot", 117.5f, false, false, false, false},
        {"just outside it", 115.5f, false, false, false, true},
    };
    for (const Case& c : cases) {
        playerAround(ai, 8, c.degrees);
        walker().sprinting = c.sprinting;
        ai.attackedTime = c.hit ? now() - 3 : -16;
        ai.heardPlayer = c.heard;
        ai.timeout = 0;
        ai.retargetPlayer();
        ai.CanSeeTarget();
        EXPECT_EQ(ai.targetVisible, c.seen) << c.what;
        EXPECT_EQ(ai.playerIsBehind, !c.seen) << c.what;
    }
}

// A shot within 2 s is heard within listenRange, unless the weapon is silenced, the shot is older,
// the player is out of earshot or has just dropped down; an allied NPC does not listen for him
// until he has hurt it.
TEST_F(AiPerceptionTest, ShotsAreHeardWithinTwoSecondsAndListenRange) {
    seconds(3);
    struct Case {
        const char* what;
        int faction;
        bool attackedByPlayer;
        float shotAgo, metres;
        bool silent, justDropped;
        bool heard;
    };
    const Case cases[] = {
        {"a shot 1 s ago nearby", 2, false, 1, 10, false, false, true},
        {"silenced", 2, false, 1, 10, true, false, false},
        {"3 s ago", 2, false, 3, 10, false, false, false},
        {"beyond listenRange", 2, false, 1, 31, false, false, false},
        {"just after a drop", 2, false, 1, 10, false, true, false},
        {"an allied NPC", 1, false, 1, 10, false, false, false},
        {"an allied NPC the player hurt", 1, true, 1, 10, false, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        AI& ai = calmNpc({0, 0, 10.0f + 3 * n++}, c.faction);
        seconds(1.1);
        ai.playerAttacked = c.attackedByPlayer;
        playerAround(ai, c.metres, 180);
        gun().silentShots = c.silent;
        gun().shootStartTime = now() - c.shotAgo;
        walker().dropTime = c.justDropped ? now() - 1 : -100;
        ai.CanSeeTarget();
        EXPECT_EQ(ai.heardPlayer, c.heard) << c.what;
        if (c.heard) {
            EXPECT_EQ(ai.target.get(), &player().transform()) << c.what;
            EXPECT_NEAR(ai.timeout, now() + 6, 1e-3f) << c.what;
        } else {
            EXPECT_EQ(ai.target.get(), nullptr) << c.what;
        }
        engine->destroy(&ai.gameObject());
        frames(1);
    }
}

TEST_F(AiPerceptionTest, AnAlliedNpcNeverTargetsThePlayerUntilHurtByHim) {
    AI& ai = calmNpc({0, 0, 10}, 1);
    seconds(3);
    playerAround(ai, 6, 0);
    registry().FindClosestTarget(&ai.gameObject(), &ai, ai.transform().position(), ai.attackRangeAmt, ai.factionNum);
    ai.CanSeeTarget();
    EXPECT_EQ(ai.target.get(), nullptr);
    EXPECT_FALSE(ai.targetVisible);

    // Hurt below 65 % by the player, it turns on him and sees him like any target.
    component<CharacterDamage>("Guard").ApplyDamage(40);
    EXPECT_TRUE(ai.playerAttacked);
    ai.CanSeeTarget();
    EXPECT_EQ(ai.target.get(), &player().transform());
    EXPECT_TRUE(ai.targetVisible);
}

// The NPC's own colliders on the sight line never block it; anything else does, and an allied NPC
// does not see through the player's body.
TEST_F(AiPerceptionTest, TheSightRayPassesTheNpcsOwnCollidersOnly) {
    AI& ai = calmNpc({0, 0, 10});
    seconds(1.1);
    GameObject* visor = engine->world().createObject("Visor", &ai.transform());
    visor->transform().localPosition = {0, 0.4f, 1.0f};
    auto* box = visor->addComponent<BoxCollider>();
    box->size = {1, 1, 0.2f};
    playerAround(ai, 8, 0);
    ai.retargetPlayer();
    ai.CanSeeTarget();
    EXPECT_TRUE(ai.targetVisible);
    EXPECT_FALSE(ai.sightBlocked);
    EXPECT_EQ(ai.attackHit.collider, player().getComponent<CapsuleCollider>());

    object("Wall").transform().setPosition({0, 2, 14});
    object("Wall").transform().setEulerAngles({0, 90, 0});
    frames(1);
    ai.CanSeeTarget();
    EXPECT_FALSE(ai.targetVisible);
    EXPECT_TRUE(ai.sightBlocked);

    // An ally aiming at an enemy NPC behind the player: the player's body is in the way.
    object("Wall").transform().setPosition({-50, 2, 50});
    frames(1);
    AI& ally = calmNpc({3, 0, 10}, 1);
    AI& enemy = calmNpc({3, 0, 22}, 2);
    seconds(1.1);
    playerAt(3, 16);
    ally.target = &enemy.transform();
    ally.TargetAIComponent = &enemy;
    ally.targetEyeHeight = enemy.eyeHeight;
    enemy.setEnabled(true);  // a target NPC counts only while its behaviour runs
    ally.CanSeeTarget();
    EXPECT_FALSE(ally.targetVisible);
    playerAt(6, 16);
    ally.CanSeeTarget();
    EXPECT_TRUE(ally.targetVisible);
}

// A player leaning more than 0.1 over 2 m from an alerted NPC is aimed at through his lean point
// (eye height 0); within 2 m or leaning back he is the target again. A shot heard while the lean
// point is the target keeps it.
TEST_F(AiPerceptionTest, TheLeanPointRules) {
    AI& ai = calmNpc({0, 0, 10});
    seconds(3);
    GameObject* head = engine->world().createObject("Head", &player().transform());
    head->transform().localPosition = {0.4f, 0.7f, 0};
    head->addComponent<SphereCollider>()->radius = 0.2f;
    walker().leanObj = &head->transform();
    playerAround(ai, 8, 0);
    ai.retargetPlayer();
    walker().leanAmt = 0.5f;
    ai.CanSeeTarget();
    EXPECT_EQ(ai.target.get(), &player().transform()) << "a calm NPC ignores the lean";

    ai.attackedTime = now() - 1;  // hit a moment ago
    ai.CanSeeTarget();
    EXPECT_EQ(ai.target.get(), &head->transform());
    EXPECT_EQ(ai.targetEyeHeight, 0);
    EXPECT_TRUE(ai.targetVisible);
    EXPECT_TRUE(ai.pursueTarget);

    gun().shootStartTime = now() - 0.5f;
    ai.heardPlayer = false;
    ai.CanSeeTarget();
    EXPECT_TRUE(ai.heardPlayer);
    EXPECT_EQ(ai.target.get(), &head->transform()) << "the heard shot keeps the lean point";

    walker().leanAmt = 0.05f;
    ai.CanSeeTarget();
    EXPECT_EQ(ai.target.get(), &player().transform());

    walker().leanAmt = -0.5f;
    ai.CanSeeTarget();
    ASSERT_EQ(ai.target.get(), &head->transform());
    playerAround(ai, 1.5f, 0);
    ai.CanSeeTarget();
    EXPECT_EQ(ai.target.get(), &player().transform()) << "within 2 m";
}

TEST_F(AiPerceptionTest, ATargetAtExactlyTheAttackRangeIsStillTested) {
    AI& ai = calmNpc({0, 0, 10});
    seconds(1.1);
    playerAround(ai, 20, 0);
    ai.retargetPlayer();
    ai.CanSeeTarget();
    ASSERT_TRUE(ai.targetVisible);
    ai.attackRangeAmt = ai.targetDistance;
    ai.hits.clear();
    ai.CanSeeTarget();
    EXPECT_TRUE(ai.targetVisible);
    EXPECT_FALSE(ai.hits.empty());

    ai.attackRangeAmt = std::nextafter(ai.targetDistance, 0.0f);
    ai.hits.clear();
    ai.CanSeeTarget();
    EXPECT_FALSE(ai.targetVisible);
    EXPECT_TRUE(ai.sightBlocked);
    EXPECT_TRUE(ai.hits.empty());  // no ray was cast
}

TEST_F(AiPerceptionTest, AVanishedTargetIsDropped) {
    AI& ai = calmNpc({0, 0, 10});
    AI& other = calmNpc({5, 0, 10}, 3);
    seconds(1.1);
    ai.target = &other.transform();
    ai.TargetAIComponent = &other;
    ai.targetVisible = true;
    ai.heardTarget = true;
    ai.CanSeeTarget();  // the other's behaviour is off
    EXPECT_EQ(ai.target.get(), nullptr);
    EXPECT_EQ(ai.TargetAIComponent.get(), nullptr);
    EXPECT_FALSE(ai.targetVisible);
    EXPECT_FALSE(ai.heardTarget);
}

}  // namespace
}  // namespace hunt::test
