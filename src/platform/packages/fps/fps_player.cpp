/*
 * Keeps the player's hit points, works out which object stands for the player at the moment and
 * registers the package's component types. body() finds its answer afresh on each call from active
 * flags and the input switch, so it needs no notice when the player changes bodies. owns() and
 * bodyIn() build on that same answer.
 */
#include "platform/packages/fps/fps_player.h"

#include <algorithm>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine_core.h"
#include "platform/packages/fps/character_damage.h"
#include "platform/packages/fps/fps_body_animator.h"
#include "platform/packages/fps/fps_hooks.h"
#include "platform/packages/fps/fps_impacts.h"
#include "platform/packages/fps/fps_input_control.h"
#include "platform/packages/fps/fps_look_options.h"
#include "platform/packages/fps/fps_third_person_shooter.h"
#include "platform/packages/fps/fps_visible_body.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/fps_weapon.h"
#include "platform/packages/fps/fps_weapon_sway.h"
#include "platform/packages/fps/npc_attack.h"
#include "platform/packages/fps/npc_character.h"
#include "platform/packages/fps/npc_move_trigger.h"
#include "platform/packages/fps/npc_registry.h"
#include "platform/packages/fps/npc_spawner.h"
#include "platform/packages/fps/npc_use_action.h"
#include "platform/packages/fps/waypoint_group.h"
#include "platform/packages/fps/player_weapons.h"

namespace hunt {

void FPSPlayer::reflect(Reflect<FPSPlayer>& r) {
    r.field("hitPoints", &FPSPlayer::hitPoints).field("maximumHitPoints", &FPSPlayer::maximumHitPoints).field("bodies", &FPSPlayer::bodies);
    r.op("ApplyDamage", &FPSPlayer::ApplyDamage).op("HealPlayer", &FPSPlayer::HealPlayer);
}

void FPSPlayer::ApplyDamage(float damage) {
    if (!fps::fightOn()) return;  // a paused or finished hunt cannot be lost meanwhile
    // With 30 points left, a hit of 45 leaves 0, not -15.
    hitPoints = std::max(0.0f, hitPoints - damage);
}

GameObject* FPSPlayer::body() const {
    GameObject& self = gameObject();
    // Both tests matter: the walker's object can stay active while its input is off, and then
    // another body may be the player.
    if (self.activeInHierarchy() && fps::inputOn(self)) return &self;
    // List order decides when several are active; empty entries are passed over.
    for (const Ref<GameObject>& b : bodies)
        if (GameObject* o = b.get(); o && o->activeInHierarchy()) return o;
    return &self;
}

bool FPSPlayer::owns(const GameObject& part) const {
    const Transform& t = part.transform();
    if (t.isChildOf(transform())) return true;
    // Only the present body counts: a listed vehicle that body() does not return is not the
    // player's, unless it hangs under this object.
    const GameObject* b = body();
    return b && t.isChildOf(b->transform());
}

FPSPlayer* FPSPlayer::find(const EngineCore& core) { return core.findFirst<FPSPlayer>(); }

GameObject* FPSPlayer::bodyIn(const EngineCore& core) {
    if (const FPSPlayer* p = find(core)) return p->body();
    const FPSWalker* walker = core.findFirst<FPSWalker>();
    return walker ? &walker->gameObject() : nullptr;
}

// Unlike ApplyDamage(), healing does not ask fightOn(); 90 points plus 25 stop at a maximum of
// 100.
void FPSPlayer::HealPlayer(float amount) { hitPoints = std::min(maximumHitPoints, hitPoints + amount); }

// Each class goes in under its own name written as text, so renaming a class does not by itself
// change the name it is registered by.
void registerFpsTypes() {
    registerType<FPSPlayer>("FPSPlayer");
    registerType<PlayerWeapons>("PlayerWeapons");
    registerType<CharacterDamage>("CharacterDamage");
    registerType<FPSWalker>("FPSWalker");
    registerType<FPSWeapon>("FPSWeapon");
    registerType<FPSLookOptions>("FPSLookOptions");
    registerType<FPSInputControl>("FPSInputControl");
    registerType<NpcCharacter>("NpcCharacter");
    registerType<WaypointGroup>("WaypointGroup");
    registerType<NPCRegistry>("NPCRegistry");
    registerType<NPCAttack>("NPCAttack");
    registerType<NPCSpawner>("NPCSpawner");
    registerType<NPCMoveTrigger>("NPCMoveTrigger");
    registerType<FPSUseAction>("FPSUseAction");
    registerType<ShotImpacts>("ShotImpacts");
    registerType<FPSWeaponSway>("FPSWeaponSway");
    registerType<FPSVisibleBody>("FPSVisibleBody");
    registerType<FPSBodyAnimator>("FPSBodyAnimator");
    registerType<FPSThirdPersonShooter>("FPSThirdPersonShooter");
}

}  // namespace hunt
