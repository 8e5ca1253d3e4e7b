#include "platform/packages/fps/npc_registry.h"

#include <algorithm>
#include <limits>

#include "platform/math/random.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/character_damage.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/npc_character.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

void NPCRegistry::reflect(Reflect<NPCRegistry>& r) {
    r.field("Npcs", &NPCRegistry::Npcs);
}

NPCRegistry* NPCRegistry::find(EngineCore& core) {
    GameObject* manager = core.find(kObjectName);
    return manager ? manager->getComponent<NPCRegistry>() : nullptr;
}

void NPCRegistry::add(NpcCharacter& npc) {
    prune();
    for (const Ref<NpcCharacter>& n : Npcs)
        if (n.get() == &npc) return;
    Npcs.emplace_back(&npc);
}

void NPCRegistry::remove(const NpcCharacter& npc) {
    std::erase_if(Npcs, [&](const Ref<NpcCharacter>& n) { return !n || n.get() == &npc; });
}

void NPCRegistry::prune() {
    std::erase_if(Npcs, [](const Ref<NpcCharacter>& n) { return !n; });
}

namespace {

bool alive(const NpcCharacter& npc) {
    if (!npc.isActiveAndEnabled()) return false;
    const CharacterDamage* d = npc.getComponent<CharacterDamage>();
    return !d || !d->isDead();
}

}  // namespace

void NPCRegistry::FindClosestTarget(GameObject* self, NpcCharacter* ai, Vec3 position, float range, int faction) {
    if (!ai) return;
    NpcCharacter* candidate = nullptr;
    float candidateDistance = std::numeric_limits<float>::infinity();
    if (!ai->huntPlayer) {
        for (const Ref<NpcCharacter>& ref : Npcs) {
            NpcCharacter* other = ref.get();
            if (!other || other == ai || (self && &other->gameObject() == self) || !alive(*other)) continue;
            if (!NpcCharacter::hostile(faction, other->factionNum)) continue;
            const float d = distance(position, other->transform().position());
            if (d < range && d < candidateDistance) {
                candidate = other;
                candidateDistance = d;
            }
        }
    }
    if (faction != 1) {
        if (FPSWalker* player = core().findFirst<FPSWalker>()) {
            float playerRange = range;
            if (!ai->heardPlayer) {
                if (player->prone) playerRange *= ai->sneakRangeMod * 0.75f;
                else if (player->crouched) playerRange *= ai->sneakRangeMod;
            }
            const float d = distance(position, player->transform().position());
            if (d < playerRange && d < candidateDistance) {
                ai->retargetPlayer();
                ai->TargetAIComponent = nullptr;
                return;
            }
        }
    }
    if (!candidate) return;
    ai->target = &candidate->transform();
    ai->TargetAIComponent = candidate;
    ai->targetEyeHeight = candidate->eyeHeight;
    ai->lastVisibleTargetPosition = candidate->eyePoint();
}

void NPCRegistry::MoveFollowers(Vec3 position) {
    prune();
    NpcCharacter* speaker = nullptr;
    for (const Ref<NpcCharacter>& ref : Npcs) {
        NpcCharacter* npc = ref.get();
        if (!npc || !alive(*npc) || npc->factionNum != 1 || !npc->followPlayer) continue;
        npc->GoToPosition(position, true);
        if (!speaker && (npc->moveToFx1 || npc->moveToFx2)) speaker = npc;
    }
    if (!speaker) return;
    AudioClip* line = core().random().value() > 0.5f ? speaker->moveToFx1 : speaker->moveToFx2;
    if (line) speaker->say(line);
}

}  // namespace hunt
