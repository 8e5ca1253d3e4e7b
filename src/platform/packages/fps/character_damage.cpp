#include "platform/packages/fps/character_damage.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/fps_hooks.h"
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
    r.field("hitPoints", &CharacterDamage::hitPoints).field("removeBodyDelay", &CharacterDamage::removeBodyDelay);
    r.op("ApplyDamage", &CharacterDamage::ApplyDamage);
}

void CharacterDamage::ApplyDamage(float damage) {
    if (m_dead) return;
    hitPoints -= damage;
    if (hitPoints > 0) return;
    m_dead = true;
    if (fps::CharacterDeath step = fps::characterDeath()) step(*this);
    core().destroy(&gameObject(), removeBodyDelay);
}

}  // namespace hunt
