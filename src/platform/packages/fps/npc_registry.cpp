/*
 * Keeps the list of NPCs and answers their searches for an enemy. The first search in a frame
 * sorts the living NPCs into grid cells, and later searches in that frame reuse the result until
 * add or remove invalidates it. A search picks the nearest hostile NPC first and then lets the
 * player displace it if he is nearer. Separately, each update refreshes the `followed` flag of
 * leading NPCs, and MoveFollowers passes an order on to the allies that follow the player.
 */
#include "platform/packages/fps/npc_registry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/random.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/character_damage.h"
#include "platform/packages/fps/fps_player.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/npc_character.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

void NPCRegistry::reflect(Reflect<NPCRegistry>& r) {
    r.field("Npcs", &NPCRegistry::Npcs).field("leadRange", &NPCRegistry::leadRange);
}

NPCRegistry* NPCRegistry::find(EngineCore& core) {
    GameObject* manager = core.find(kObjectName);
    return manager ? manager->getComponent<NPCRegistry>() : nullptr;
}

// Adding the same NPC twice leaves one entry. Resetting m_placedFrame makes a newcomer visible to
// searches later in the same frame.
void NPCRegistry::add(NpcCharacter& npc) {
    prune();
    for (const Ref<NpcCharacter>& n : Npcs)
        if (n.get() == &npc) return;
    Npcs.emplace_back(&npc);
    m_placedFrame = -1;
}

void NPCRegistry::remove(const NpcCharacter& npc) {
    std::erase_if(Npcs, [&](const Ref<NpcCharacter>& n) { return !n || n.get() == &npc; });
    m_placedFrame = -1;
}

void NPCRegistry::prune() {
    std::erase_if(Npcs, [](const Ref<NpcCharacter>& n) { return !n; });
}

namespace {

// An NPC without a CharacterDamage component counts as alive for as long as it is active and
// enabled.
bool alive(const NpcCharacter& npc) {
    if (!npc.isActiveAndEnabled()) return false;
    const CharacterDamage* d = npc.getComponent<CharacterDamage>();
    return !d || !d->isDead();
}

// The floor matters below zero: with size 16, -1 falls in cell -1, while a bare cast would put it
// in cell 0 together with +1.
int cellOf(float v, float size) { return static_cast<int>(std::floor(v / size)); }

}  // namespace

// Only the FPSPlayer is cached; its body is asked for on each call, so a change of body is noticed
// at once.
GameObject* NPCRegistry::playerBody() {
    // Every NPC's search asks for the player: a search of the scene each time would cost as many
    // objects as it holds, NPCs included.
    FPSPlayer* player = m_player.get();
    if (!player || !player->gameObject().activeInHierarchy() || player->gameObject().isDestroyed()) {
        player = FPSPlayer::find(core());
        m_player = player;
    }
    if (player) return player->body();
    const FPSWalker* walker = core().findFirst<FPSWalker>();  // a scene without an FPSPlayer
    return walker ? &walker->gameObject() : nullptr;
}

void NPCRegistry::update() {
    const GameObject* player = nullptr;
    bool looked = false;
    for (const Ref<NpcCharacter>& ref : Npcs) {
        NpcCharacter* npc = ref.get();
        if (!npc || !npc->leadPlayer) continue;
        // `looked` tells "not searched yet" from "searched and found nobody", so there is at most
        // one lookup per update, and none when no NPC leads.
        if (!looked) {
            player = playerBody();
            looked = true;
        }
        npc->followed = player && alive(*npc) && distance(player->transform().position(), npc->transform().position()) < leadRange;
    }
}

// Cells are those held when the grid was built; FindClosestTarget measures distances from current
// positions. The sort by key is what its binary search depends on.
void NPCRegistry::placeAll() {
    const int64_t frame = core().time().frameCount;
    if (frame == m_placedFrame) return;
    m_placedFrame = frame;
    prune();
    m_placed.clear();
    for (const Ref<NpcCharacter>& ref : Npcs) {
        NpcCharacter* npc = ref.get();
        if (!npc || !alive(*npc)) continue;
        const Vec3 p = npc->transform().position();
        m_placed.push_back({cellKey(cellOf(p.x, kCellSize), cellOf(p.z, kCellSize)), ref, p});
    }
    std::sort(m_placed.begin(), m_placed.end(), [](const Placed& a, const Placed& b) { return a.key < b.key; });
}

// `faction` is the side used for the search, not ai->factionNum. A range of 0 or less finds
// nothing, since both distance tests are strict.
void NPCRegistry::FindClosestTarget(GameObject* self, NpcCharacter* ai, Vec3 position, float range, int faction) {
    if (!ai) return;
    NpcCharacter* candidate = nullptr;
    float candidateDistance = std::numeric_limits<float>::infinity();
    if (!ai->huntPlayer && range > 0) {
        placeAll();
        auto consider = [&](const Placed& p) {
            NpcCharacter* other = p.npc.get();
            // Life is tested again because an NPC may have died or been disabled since the grid
            // was built this frame.
            if (!other || other == ai || (self && &other->gameObject() == self) || !alive(*other)) return;
            if (!NpcCharacter::hostile(faction, other->factionNum)) return;
            const float d = distance(position, other->transform().position());
            if (d < range && d < candidateDistance) {
                candidate = other;
                candidateDistance = d;
            }
        };
        // For x = 10 and range 20 the span -10 to 30 covers cells -1 to 1; the same span in z
        // makes 9 cells to visit.
        const int x0 = cellOf(position.x - range, kCellSize), x1 = cellOf(position.x + range, kCellSize);
        const int z0 = cellOf(position.z - range, kCellSize), z1 = cellOf(position.z + range, kCellSize);
        // A range wider than the crowd is cheaper to scan whole than cell by cell.
        if (static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > static_cast<int64_t>(m_placed.size())) {
            for (const Placed& p : m_placed) consider(p);
        } else {
            // Cells of one row are neighbours in the sorted list, so one binary search per row
            // finds its first NPC and the walk stops after the key of x1.
            for (int cz = z0; cz <= z1; ++cz) {
                const int64_t last = cellKey(x1, cz);
                auto it = std::lower_bound(m_placed.begin(), m_placed.end(), cellKey(x0, cz),
                                           [](const Placed& p, int64_t key) { return p.key < key; });
                for (; it != m_placed.end() && it->key <= last; ++it) consider(*it);
            }
        }
    }
    if (faction != 1) {
        if (GameObject* player = playerBody()) {
            float playerRange = range;
            if (const FPSWalker* walker = player->getComponent<FPSWalker>(); walker && !ai->heardPlayer) {
                // With range 40 and sneakRangeMod 0.4 a crouching player is noticed within 16 m
                // and a prone one within 12 m; once heard, he gets the full 40 m.
                if (walker->prone) playerRange *= ai->sneakRangeMod * 0.75f;
                else if (walker->crouched) playerRange *= ai->sneakRangeMod;
            }
            const float d = distance(position, player->transform().position());
            // candidateDistance is still infinite when no NPC was found, so then only the range
            // decides. On a tie the NPC is kept.
            if (d < playerRange && d < candidateDistance) {
                ai->retargetPlayer();
                // Cleared so that the previous enemy NPC is not left recorded beside the player as
                // target.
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
        // The first follower with at least one clip speaks for the group, so the voices do not
        // overlap.
        if (!speaker && (npc->moveToFx1 || npc->moveToFx2)) speaker = npc;
    }
    if (!speaker) return;
    // The draw is between the two slots, not between the clips that are set, so the chosen slot
    // may be null.
    AudioClip* line = core().random().value() > 0.5f ? speaker->moveToFx1 : speaker->moveToFx2;
    if (line) speaker->say(line);
}

}  // namespace hunt
