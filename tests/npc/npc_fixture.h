#pragma once
// The NPC tests' set-up: a flat field with a navmesh, the "NPC Manager", a player who carries a
// gun, a movable wall and two routes (tests/npc/scenes/field.json), and NPCs built in code.
#include <functional>
#include <string>

#include "game/game_fixture.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/packages/fps/character_damage.h"
#include "platform/packages/fps/fps_player.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/fps_weapon.h"
#include "platform/packages/fps/npc_attack.h"
#include "platform/packages/fps/npc_registry.h"
#include "platform/packages/fps/npc_use_action.h"
#include "platform/packages/fps/waypoint_group.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "wildlife/AI.h"

namespace hunt::test {

class NpcTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine->loadSceneFile(std::filesystem::path(HUNT_TEST_DIR) / "npc" / "scenes" / "field.json");
        engine->applyPendingLoad();
        frames(2);
    }

    /// An NPC at `at` facing +Z: agent, body collider on the NPC layer, hit points, attack, AI.
    /// `setup` runs on the AI before its first frame (its start), so settings take effect there.
    AI& makeNpc(const std::string& name, Vec3 at, const std::function<void(AI&)>& setup = {}) {
        GameObject* o = engine->world().createObject(name);
        o->setLayer(13);
        o->transform().setPosition(at);
        auto* agent = o->addComponent<NavMeshAgent>();
        agent->radius = 0.4f;
        agent->height = 1.8f;
        auto* body = o->addComponent<CapsuleCollider>();
        body->radius = 0.4f;
        body->height = 1.8f;
        body->center = {0, 0.9f, 0};
        o->addComponent<Animation>();
        o->addComponent<CharacterDamage>();
        o->addComponent<NPCAttack>();
        AI* ai = o->addComponent<AI>();
        if (setup) setup(*ai);
        return *ai;
    }

    GameObject& player() { return object("Player"); }
    FPSWalker& walker() { return component<FPSWalker>("Player"); }
    FPSWeapon& gun() { return component<FPSWeapon>("Player/Main Camera/Gun"); }
    NPCRegistry& registry() { return component<NPCRegistry>("NPC Manager"); }
    float now() const { return static_cast<float>(engine->time().time); }

    /// Puts the player (capsule centre) at `xz` on the ground.
    void playerAt(float x, float z) {
        player().transform().setPosition({x, 1, z});
        engine->physics().syncTransforms();
    }
};

}  // namespace hunt::test
