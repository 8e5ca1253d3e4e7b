/*
 * Takes hit points off a character and keeps the process-wide function pointers through which a
 * game hooks into the shooter package. Both damage entry points end in ApplyDamageFrom, which may
 * turn an NPC on its attacker and then either reports the hurt or runs the death steps. m_dead
 * makes those steps run once and later hits do nothing.
 */
#include "platform/packages/fps/character_damage.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/fps_hooks.h"
#include "platform/packages/fps/npc_character.h"
#include "platform/packages/fps/npc_registry.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

namespace fps {
namespace {
DefaultLayerHit g_defaultLayerHit = nullptr;
CharacterDeath g_characterDeath = nullptr;
PlayGate g_playGate = nullptr;
}  // namespace
void setPlayGate(PlayGate gate) { g_playGate = gate; }
bool fightOn() { return !g_playGate || g_playGate(); }
void setDefaultLayerHit(DefaultLayerHit step) { g_defaultLayerHit = step; }
DefaultLayerHit defaultLayerHit() { return g_defaultLayerHit; }
void setCharacterDeath(CharacterDeath step) { g_characterDeath = step; }
CharacterDeath characterDeath() { return g_characterDeath; }
}  // namespace fps

void CharacterDamage::reflect(Reflect<CharacterDamage>& r) {
    r.field("hitPoints", &CharacterDamage::hitPoints)
        .field("removeBodyDelay", &CharacterDamage::removeBodyDelay)
        .field("maximumHitPoints", &CharacterDamage::maximumHitPoints);
    r.op("ApplyDamage", &CharacterDamage::ApplyDamage);
}

void CharacterDamage::awake() {
    // A maximum set above hitPoints is kept, so a character can start out already hurt.
    if (maximumHitPoints <= 0) maximumHitPoints = hitPoints;
}

void CharacterDamage::ApplyDamage(float damage) { ApplyDamageFrom(damage, nullptr); }

void CharacterDamage::ApplyDamageFrom(float damage, GameObject* attacker) {
    if (m_dead) return;
    hitPoints -= damage;
    if (NpcCharacter* npc = getComponent<NpcCharacter>()) {
        npc->attackedTime = static_cast<float>(core().time().time);
        // With a maximum of 100 the threshold is 65: a first hit of 30 leaves 70 and changes
        // nothing, one of 40 leaves 60 and turns it.
        if (!npc->damaged && !npc->huntPlayer && hitPoints < maximumHitPoints * 0.65f) turnOnAttacker(attacker);
    }
    if (hitPoints > 0) {
        if (NpcCharacter* npc = getComponent<NpcCharacter>()) npc->hurt();
        return;
    }
    // Set before the game's step runs, so damage dealt from inside that step returns at once.
    m_dead = true;
    if (fps::CharacterDeath step = fps::characterDeath()) step(*this);
    // The NPC leaves the registry immediately, although its object stays for removeBodyDelay
    // seconds.
    if (NpcCharacter* npc = getComponent<NpcCharacter>())
        if (NPCRegistry* registry = NPCRegistry::find(core())) registry->remove(*npc);
    core().destroy(&gameObject(), removeBodyDelay);
}

void CharacterDamage::turnOnAttacker(GameObject* attacker) {
    // The object must carry an NpcCharacter; ApplyDamageFrom checks that before calling.
    NpcCharacter& npc = *getComponent<NpcCharacter>();
    // An attacker without an NpcCharacter on it or above it is treated like the player.
    NpcCharacter* by = attacker ? attacker->getComponentInParent<NpcCharacter>() : nullptr;
    if (!by) {
        if (npc.ignoreFriendlyFire) return;
        npc.retargetPlayer();
        npc.playerAttacked = true;
        npc.TargetAIComponent = nullptr;
        npc.damaged = true;
    } else if (by != &npc && by->factionNum != npc.factionNum) {
        npc.target = &by->transform();
        npc.TargetAIComponent = by;
        npc.targetEyeHeight = by->eyeHeight;
        npc.damaged = true;
    }
}

}  // namespace hunt
