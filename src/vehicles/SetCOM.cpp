/*
 * At start it multiplies the marker's local position by the vehicle's own scale and gives it to
 * the Rigidbody; without either, nothing changes.
 */
#include "vehicles/SetCOM.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/rigidbody.h"

namespace hunt {

void SetCOM::reflect(Reflect<SetCOM>& r) { r.field("COM", &SetCOM::COM); }

void SetCOM::start() {
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    const Transform* marker = COM.get();
    if (!body || !marker) return;
    body->centerOfMass = marker->localPosition * transform().localScale;
}

}  // namespace hunt
