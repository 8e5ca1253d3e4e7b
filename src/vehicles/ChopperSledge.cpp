/*
 * Casts a ray from the suspension's anchor each frame and sets the skid where the wheel's hub
 * would rest. The wheels to brake are gathered once in start, so one added later is not braked
 * here.
 */
#include "vehicles/ChopperSledge.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/runtime/engine.h"

namespace hunt {

namespace {
constexpr float kParkingBrake = 100;  // N·m on every wheel, every frame
}

void ChopperSledge::reflect(Reflect<ChopperSledge>& r) {
    r.field("col", &ChopperSledge::col).field("sledge", &ChopperSledge::sledge);
    r.field("allColliders", &ChopperSledge::allColliders);
}

void ChopperSledge::start() {
    allColliders.clear();
    for (WheelCollider* w : gameObject().getComponentsInChildren<WheelCollider>(true)) allColliders.push_back(w);
}

void ChopperSledge::update() {
    WheelCollider* wheel = col.get();
    Transform* skid = sledge.get();
    if (wheel && skid) {
        const Vec3 c = wheel->transform().transformPoint(wheel->center);  // where the suspension hangs from
        const Vec3 u = wheel->worldUp();
        // Both lengths grow with the object's height scale. With suspension 0.2, radius 0.3 and
        // scale 2 the ray reaches 1.0: a hit puts the skid 0.6 above the ground, a miss 0.4 below
        // the anchor. At full reach the two agree, so the skid does not jump on leaving the
        // ground.
        const float s = transform().localScale.y;
        RaycastHit hit;
        if (engine().physics().raycast(c, -u, &hit, (wheel->suspensionDistance + wheel->radius) * s, kDefaultRaycastLayers,
                                       QueryTriggers::Ignore))
            skid->setPosition(hit.point + u * (wheel->radius * s));
        else
            skid->setPosition(c - u * (wheel->suspensionDistance * s));
    }
    for (const Ref<WheelCollider>& w : allColliders)
        if (w) w->brakeTorque = kParkingBrake;
}

}  // namespace hunt
