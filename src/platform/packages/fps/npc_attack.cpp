/*
 * Carries out an NPC's attacks on request: Fire() checks the rate, takes the aim point from the
 * NpcCharacter on the same object, then either strikes the target directly or casts a spread ray.
 * Both ways end in hurt(), which decides who loses the hit points.
 */
#include "platform/packages/fps/npc_attack.h"

#include "platform/audio/audio.h"
#include "platform/math/random.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/character_damage.h"
#include "platform/packages/fps/fps_player.h"
#include "platform/packages/fps/npc_character.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

void NPCAttack::reflect(Reflect<NPCAttack>& r) {
    r.field("melee", &NPCAttack::melee)
        .field("damage", &NPCAttack::damage)
        .field("fireRate", &NPCAttack::fireRate)
        .field("range", &NPCAttack::range)
        .field("meleeRange", &NPCAttack::meleeRange)
        .field("inaccuracy", &NPCAttack::inaccuracy)
        .field("muzzle", &NPCAttack::muzzle)
        .field("fireSound", &NPCAttack::fireSound)
        .field("hitMask", &NPCAttack::hitMask)
        .field("lastFireTime", &NPCAttack::lastFireTime)
        .field("attacks", &NPCAttack::attacks)
        .field("hitsLanded", &NPCAttack::hitsLanded);
    r.op("Fire", &NPCAttack::Fire);
}

void NPCAttack::Fire() {
    const float now = static_cast<float>(core().time().time);
    if (now - lastFireTime < fireRate) return;
    NpcCharacter* npc = getComponent<NpcCharacter>();
    if (!npc) {
        core().log().engineWarning("{}: NPCAttack needs an NPC behaviour on its object to know where to aim", gameObject().path());
        return;
    }
    // From here the attack counts and uses up the interval, even if it then falls short or hits
    // nothing.
    lastFireTime = now;
    ++attacks;
    if (fireSound)
        if (AudioSource* s = getComponent<AudioSource>()) s->playOneShot(fireSound);
    const Vec3 aim = npc->lastVisibleTargetPosition;
    if (melee) {
        // A blow casts no ray: reach is measured to the last seen position, yet the target itself
        // is hurt, wherever it stands now.
        if (npc->meleeDistance(aim) > meleeRange) return;
        if (Transform* t = npc->target.get()) hurt(t->gameObject());
        return;
    }
    const Vec3 origin = muzzle ? muzzle->position() : npc->eyePoint();
    Vec3 dir = normalized(aim - origin);
    // An aim point on the origin gives no direction to shoot in.
    if (magnitude(dir) == 0) return;
    if (inaccuracy > 0) {
        Random& r = core().random();
        // The two angles are drawn separately, so at 2 degrees a corner shot strays about 2.8.
        const Quat spread = eulerToQuat(Vec3(r.range(-inaccuracy, inaccuracy), r.range(-inaccuracy, inaccuracy), 0));
        dir = forward(lookRotation(dir) * spread);
    }
    core().service<PhysicsWorld>().raycastAll(origin, dir, m_hits, range, hitMask, QueryTriggers::Ignore);
    for (const RaycastHit& h : m_hits) {
        GameObject& o = h.collider->gameObject();
        if (o.transform().isChildOf(transform()) || &o == &gameObject()) continue;  // its own body
        hurt(o);
        // The first foreign object ends the shot even if it cannot be hurt, so walls give cover.
        return;
    }
}

void NPCAttack::hurt(GameObject& victim) {
    FPSPlayer* player = victim.getComponentInParent<FPSPlayer>();
    if (!player)  // the vehicle or character the player is now takes the blow for him
        if (FPSPlayer* p = FPSPlayer::find(core()); p && p->owns(victim)) player = p;
    // The player is tried first, so a victim with both components is hurt once, through FPSPlayer.
    if (player) {
        player->ApplyDamage(damage);
        ++hitsLanded;
    } else if (CharacterDamage* d = victim.getComponentInParent<CharacterDamage>()) {
        d->ApplyDamageFrom(damage, &gameObject());
        ++hitsLanded;
    }
}

}  // namespace hunt
