#pragma once
// Moves a vehicle's centre of mass to a marker child, scaled with the vehicle.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Transform;

class SetCOM : public Behaviour {
public:
    static void reflect(Reflect<SetCOM>& r);
    Ref<Transform> COM;

private:
    void start() override;
};

}  // namespace hunt
