#include "vehicles/rotateCar.h"

#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/engine.h"

namespace hunt {

void rotateCar::reflect(Reflect<rotateCar>& r) {
    r.field("sensitivity", &rotateCar::sensitivity);
    r.field("mouseReference", &rotateCar::mouseReference).field("mouseOffset", &rotateCar::mouseOffset);
    r.field("rotation", &rotateCar::rotation);
}

void rotateCar::start() { rotation = {0, 0, 0}; }

// A turntable with a kinematic body turns as a physical move, so that what stands on it (the
// vehicle on show, held by its brakes) turns with it rather than the table sliding beneath.
void rotateCar::turn(Vec3 euler) {
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (body && body->isKinematic) body->moveRotation(transform().rotation() * eulerToQuat(euler));
    else transform().rotate(euler);
}

void rotateCar::update() {
    const Input& in = engine().input();
    const Vec2 p = in.pointerPosition();
    const Vec3 pointer{p.x, p.y, 0};
    if (in.getMouseButtonDown(0)) mouseReference = pointer;
    if (!in.getMouseButton(0)) {
        turn({0, sensitivity, 0});
        return;
    }
    mouseOffset = pointer - mouseReference;
    // Both directions of a drag turn it: right or up turns the negative way about its up axis.
    rotation.y = -(mouseOffset.x + mouseOffset.y) * sensitivity;
    turn(rotation);
    mouseReference = pointer;
}

}  // namespace hunt
