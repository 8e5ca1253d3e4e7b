#include <string>

#include "npc/npc_fixture.h"
#include "platform/packages/fps/npc_move_trigger.h"
#include "platform/packages/fps/npc_spawner.h"

namespace hunt::test {
namespace {

using NpcPackageTest = NpcTest;

// Below 65 % of its hit points an NPC turns on whoever hurt it, once: the player (unless it
// ignores friendly fire) or an NPC of another side. Every hit stamps the attacked time.
TEST_F(NpcPackageTest, TheFirstHitBelowSixtyFivePercentTurnsTheNpcOnItsAttacker) {
    AI& ally = makeNpc("Ally", {0, 0, 10}, [](AI& a) { a.standWatch = true; });
    AI& rival = makeNpc("Rival", {6, 0, 10}, [](AI& a) {
        a.standWatch = true;
        a.factionNum = 3;
    });
    AI& friendly = makeNpc("Friendly", {-6, 0, 10}, [](AI& a) {
        a.standWatch = true;
        a.ignoreFriendlyFire = true;
    });
    seconds(1.1);
    for (AI* a : {&ally, &rival, &friendly}) {
        a->setEnabled(false);
        a->stopAllTasks();
        a->target = nullptr;
    }
    CharacterDamage& hp = *ally.getComponent<CharacterDamage>();

    hp.ApplyDamage(35);  // 65 left: not below
    EXPECT_NEAR(ally.attackedTime, now(), 1e-4f);
    EXPECT_FALSE(ally.damaged);
    EXPECT_EQ(ally.target.get(), nullptr);
    hp.ApplyDamage(1);
    EXPECT_TRUE(ally.damaged);
    EXPECT_TRUE(ally.playerAttacked);
    EXPECT_EQ(ally.target.get(), &player().transform());
    EXPECT_FLOAT_EQ(ally.targetEyeHeight, 0.5f);  // a quarter of the player's capsule

    // Already turned: a later attacker does not take over.
    hp.ApplyDamageFrom(10, &rival.gameObject());
    EXPECT_EQ(ally.target.get(), &player().transform());

    CharacterDamage& rivalHp = *rival.getComponent<CharacterDamage>();
    rivalHp.ApplyDamageFrom(50, &ally.gameObject());
    EXPECT_EQ(rival.target.get(), &ally.transform());
    EXPECT_EQ(rival.TargetAIComponent.get(), &ally);
    EXPECT_FLOAT_EQ(rival.targetEyeHeight, ally.eyeHeight);
    EXPECT_FALSE(rival.playerAttacked);

    friendly.getComponent<CharacterDamage>()->ApplyDamage(50);
    EXPECT_FALSE(friendly.damaged);
    EXPECT_EQ(friendly.target.get(), nullptr);
}

// The registry's choice for an NPC that saw nothing.
TEST_F(NpcPackageTest, FindClosestTargetFollowsTheSides) {
    AI& ally = makeNpc("Ally", {0, 0, 10}, [](AI& a) { a.standWatch = true; });
    AI& red = makeNpc("Red", {0, 0, 20}, [](AI& a) {
        a.standWatch = true;
        a.factionNum = 2;
    });
    AI& blue = makeNpc("Blue", {25, 0, 20}, [](AI& a) {
        a.standWatch = true;
        a.factionNum = 3;
    });
    seconds(1.1);
    auto find = [&](AI& a) {
        a.target = nullptr;
        a.TargetAIComponent = nullptr;
        registry().FindClosestTarget(&a.gameObject(), &a, a.transform().position(), a.attackRangeAmt, a.factionNum);
        return a.target.get();
    };
    for (AI* a : {&ally, &red, &blue}) a->setEnabled(true);  // targets count only while their behaviour runs
    for (AI* a : {&ally, &red, &blue}) a->stopAllTasks();

    playerAt(0, 12);  // 2 m from the ally, 8 from red
    EXPECT_EQ(find(ally), &red.transform()) << "side 1 never takes the player";
    EXPECT_EQ(ally.lastVisibleTargetPosition, red.eyePoint());
    EXPECT_EQ(find(red), &player().transform()) << "the player is nearer than the ally";
    EXPECT_EQ(find(blue), &red.transform()) << "red is nearer than the player";

    playerAt(0, 60);  // beyond red's range
    EXPECT_EQ(find(red), &ally.transform());

    red.huntPlayer = true;
    EXPECT_EQ(find(red), nullptr) << "a hunter takes no NPC, and the player is beyond range";

    // A crouching player is noticed only within the range × sneakRangeMod, unless he was heard.
    red.huntPlayer = false;
    red.sneakRangeMod = 0.2f;
    walker().crouched = true;
    playerAt(0, 27);  // 7 m from red, beyond 30 × 0.2; the ally is 10 m off
    EXPECT_EQ(find(red), &ally.transform());
    red.heardPlayer = true;
    EXPECT_EQ(find(red), &player().transform());

    // A player taken out of the scene is no one's target; back in, he is again.
    GameObject& hunter = player();
    playerAt(0, 25);
    hunter.setActive(false);
    EXPECT_EQ(find(red), &ally.transform());
    hunter.setActive(true);
    EXPECT_EQ(find(red), &hunter.transform());
}

// With more NPCs than cells in reach the search visits only nearby cells, on both sides of zero.
TEST_F(NpcPackageTest, FindClosestTargetSearchesOnlyNearbyCellsYetMissesNone) {
    std::vector<AI*> foes;
    for (int i = 0; i < 16; ++i)
        foes.push_back(&makeNpc("Foe" + std::to_string(i), {-37.5f + 5 * i, 0, -20.0f + 2.5f * (i % 3)}, [](AI& a) {
            a.standWatch = true;
            a.factionNum = 2;
        }));
    AI& ally = makeNpc("Ally", {0, 0, 40}, [](AI& a) { a.standWatch = true; });
    playerAt(45, 45);
    seconds(1.1);
    for (AI* a : foes) a->stopAllTasks();
    ally.stopAllTasks();
    for (const float x : {-40.0f, -17.0f, -2.4f, 0.0f, 2.6f, 16.0f, 33.0f}) {
        const Vec3 from{x, 0, -18};
        AI* nearest = nullptr;
        for (AI* f : foes)
            if (distance(from, f->transform().position()) < 7 &&
                (!nearest || distance(from, f->transform().position()) < distance(from, nearest->transform().position())))
                nearest = f;
        ally.target = nullptr;
        registry().FindClosestTarget(&ally.gameObject(), &ally, from, 7, 1);
        EXPECT_EQ(ally.target.get(), nearest ? &nearest->transform() : nullptr) << "from x " << x;
    }
}

TEST_F(NpcPackageTest, TheSpawnerKeepsItsLimitsAndStartsItsCopiesItself) {
    GameObject* spawnerObject = engine->world().createObject("Spawner");
    spawnerObject->transform().setPosition({0, 0, 30});
    auto* spawner = spawnerObject->addComponent<NPCSpawner>();
    spawner->maxAlive = 2;
    spawner->spawnCount = 3;
    spawner->spawnDelay = 0.5f;
    spawner->huntPlayer = true;
    // No template yet: one warning, nothing spawned, nothing breaks.
    frames(2);
    EXPECT_EQ(logCount("[engine] Spawner: NPCSpawner has no NPC template; it spawns nothing"), 1);
    EXPECT_EQ(spawner->SpawnOne(), nullptr);
    EXPECT_EQ(logCount("NPCSpawner has no NPC template"), 1);

    AI& model = makeNpc("Raider", {0, 0, -30}, [](AI& a) { a.standWatch = true; });
    frames(1);
    GameObject* spawnerB = engine->world().createObject("SpawnerB");
    spawnerB->transform().setPosition({0, 0, 30});
    auto* b = spawnerB->addComponent<NPCSpawner>();
    b->NPCTemplate = &model.gameObject();
    b->maxAlive = 2;
    b->spawnCount = 3;
    b->spawnDelay = 0.5f;
    b->huntPlayer = true;
    playerAt(40, -40);
    seconds(2);
    ASSERT_EQ(b->spawnedCount, 2);
    ASSERT_EQ(b->alive.size(), 2u);
    AI& first = static_cast<AI&>(*b->alive[0]);
    EXPECT_TRUE(first.spawned);
    EXPECT_TRUE(first.huntPlayer);
    EXPECT_EQ(first.factionNum, 2);
    EXPECT_GT(first.agent->speed, 0) << "it runs at the player";
    engine->destroy(&first.gameObject());
    seconds(1);
    EXPECT_EQ(b->spawnedCount, 3);
    seconds(2);
    EXPECT_EQ(b->spawnedCount, 3) << "three in all";
}

// The followers go where the player sends them, by the order key or a move trigger volume.
TEST_F(NpcPackageTest, FollowersAreSentToAPlace) {
    AI& buddy = makeNpc("Buddy", {0, 0, 4}, [](AI& a) {
        a.standWatch = true;
        a.followOnUse = true;
    });
    AI& stay = makeNpc("Stay", {3, 0, 4}, [](AI& a) { a.standWatch = true; });
    seconds(1.1);
    buddy.CommandNPC();
    ASSERT_TRUE(buddy.followPlayer);
    registry().MoveFollowers({10, 0, 20});
    EXPECT_TRUE(buddy.orderedMove);
    EXPECT_EQ(buddy.startPosition, Vec3(10, 0, 20));
    EXPECT_FALSE(stay.orderedMove);
    seconds(6);
    EXPECT_LT(distance(buddy.transform().position(), Vec3(10, 0, 20)), buddy.pickNextDestDist + 0.5f);

    GameObject* volume = engine->world().createObject("Gate");
    volume->transform().setPosition({-10, 1, 0});
    auto* box = volume->addComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 4, 4};
    auto* trigger = volume->addComponent<NPCMoveTrigger>();
    buddy.orderedMove = false;
    frames(1);
    playerAt(-10, 0);
    frames(3);
    EXPECT_EQ(trigger->triggered, 1);
    EXPECT_EQ(buddy.startPosition, Vec3(-10, 1, 0));
}

TEST_F(NpcPackageTest, BadInputWarnsOnceAndSkipsTheStep) {
    engine->destroy(&object("NPC Manager"));
    frames(1);
    GameObject* o = engine->world().createObject("Loner");
    o->addComponent<AI>();  // no agent, no animation, no manager
    frames(2);
    EXPECT_EQ(logCount("[engine] Loner: AI finds no \"NPC Manager\""), 1);
    EXPECT_EQ(logCount("[engine] Loner: AI has no NavMeshAgent on its object; it stays inert"), 1);
    EXPECT_EQ(logCount("[engine] Loner: AI has no Animation on Loner"), 1);

    AI& lost = makeNpc("Lost", {0, 0, 10}, [](AI& a) { a.firstWaypoint = 3; });
    seconds(1);
    EXPECT_EQ(logCount("[engine] Lost: AI has no waypoint 3 to patrol; it guards where it stands"), 1);

    AI& off = makeNpc("Off", {0, 0, 500}, [](AI& a) { a.standWatch = true; });
    frames(2);
    EXPECT_EQ(logCount("<color=red>NPC can't find Navmesh:</color>"), 1);
    (void)lost;
    (void)off;
    seconds(1);
}

}  // namespace
}  // namespace hunt::test

namespace hunt::test {
namespace {

// A killed NPC leaves the registry and stops: no more attacks, no more walking.
TEST_F(NpcPackageTest, ADeadNpcStopsFighting) {
    AI& raider = makeNpc("Raider", {0, 0, 30}, [](AI& a) { a.huntPlayer = true; });
    NPCAttack& attack = *raider.getComponent<NPCAttack>();
    attack.inaccuracy = 0;
    seconds(6);
    ASSERT_GT(attack.attacks, 0);
    ASSERT_EQ(registry().Npcs.size(), 1u);
    raider.getComponent<CharacterDamage>()->ApplyDamage(200);
    EXPECT_TRUE(registry().Npcs.empty());
    const int attacks = attack.attacks;
    const Vec3 at = raider.transform().position();
    seconds(3);
    EXPECT_EQ(attack.attacks, attacks);
    EXPECT_LT(distance(raider.transform().position(), at), 0.5f);
}

}  // namespace
}  // namespace hunt::test
