#pragma once
// Switches its object's collider on half a second of game time after the object starts, so a
// freshly placed object does not collide with what it appears in.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Collider;

class ColliderWakeup : public Behaviour {
public:
    static void reflect(Reflect<ColliderWakeup>& r);
    Ref<Collider> col;  // the object's collider, taken when it is switched on
    Task EnableCollider();

private:
    void start() override;
};

}  // namespace hunt
