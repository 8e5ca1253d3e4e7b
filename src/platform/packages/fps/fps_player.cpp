#include "platform/packages/fps/fps_player.h"

#include <algorithm>

#include "platform/object/reflect.h"
#include "platform/packages/fps/character_damage.h"
#include "platform/packages/fps/fps_body_animator.h"
#include "platform/packages/fps/fps_hooks.h"
#include "platform/packages/fps/fps_impacts.h"
#include "platform/packages/fps/fps_input_control.h"
#include "platform/packages/fps/fps_look_options.h"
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
    r.field("hitPoints", &FPSPlayer::hitPoints).field("maximumHitPoints", &FPSPlayer::maximumHitPoints);
    r.op("ApplyDamage", &FPSPlayer::ApplyDamage).op("HealPlayer", &FPSPlayer::HealPlayer);
}

void FPSPlayer::ApplyDamage(float damage) {
    if (!fps::fightOn()) return;  // a paused or finished hunt cannot be lost meanwhile
    hitPoints = std::max(0.0f, hitPoints - damage);
}

void FPSPlayer::HealPlayer(float amount) { hitPoints = std::min(maximumHitPoints, hitPoints + amount); }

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
}

}  // namespace hunt
