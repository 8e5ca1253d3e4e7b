/*
 * Moves the weapon holder around its rest place by easing two offsets towards targets taken from
 * the walker's look and eye drop. The position is rebuilt from m_rest each time, so start() must
 * record it first and errors cannot pile up.
 */
#include "platform/packages/fps/fps_weapon_sway.h"

#include <algorithm>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

void FPSWeaponSway::reflect(Reflect<FPSWeaponSway>& r) {
    r.field("walker", &FPSWeaponSway::walker).field("swayAmount", &FPSWeaponSway::swayAmount);
    r.field("maxSway", &FPSWeaponSway::maxSway).field("swaySpeed", &FPSWeaponSway::swaySpeed);
    r.field("sprintStrafeRoll", &FPSWeaponSway::sprintStrafeRoll).field("walkStrafeRoll", &FPSWeaponSway::walkStrafeRoll);
    r.field("lookRoll", &FPSWeaponSway::lookRoll).field("bulletTimeLookRoll", &FPSWeaponSway::bulletTimeLookRoll);
    r.field("swimLookRoll", &FPSWeaponSway::swimLookRoll).field("rollReturnSpeed", &FPSWeaponSway::rollReturnSpeed);
    r.field("swimRollReturnSpeed", &FPSWeaponSway::swimRollReturnSpeed);
    r.field("localSide", &FPSWeaponSway::localSide).field("localRaise", &FPSWeaponSway::localRaise);
    r.field("jumpAmt", &FPSWeaponSway::jumpAmt);
}

void FPSWeaponSway::start() {
    m_rest = transform().localPosition;
    if (!walker) walker = core().findFirst<FPSWalker>();
}

void FPSWeaponSway::update() {
    const float dt = core().time().deltaTime;
    if (dt <= 0) return;
    const FPSWalker* w = walker.get();
    // Turning right leaves the weapons behind to the left; walking sinks them a touch with the bob.
    const float side = w ? std::clamp(-w->lookDelta * swayAmount, -maxSway, maxSway) : 0.0f;
    // A crouch that sinks the eye 0.6 m lowers the weapons by 0.15 m.
    const float raise = w ? -w->eyeDrop * 0.25f : 0.0f;
    // At swaySpeed 6 a 0.02 s frame closes 12% of the gap; a 0.2 s frame would give 1.2, and the
    // cap stops it overshooting.
    const float k = std::min(1.0f, swaySpeed * dt);
    localSide += (side - localSide) * k;
    localRaise += (raise - localRaise) * k;
    // jumpAmt is added as it is, without easing.
    transform().localPosition = m_rest + Vec3(localSide, localRaise + jumpAmt, 0);
}

}  // namespace hunt
