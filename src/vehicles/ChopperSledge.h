#pragma once
// The helicopter's landing skid: kept on the ground under its wheel collider as a suspension
// would, with every wheel of the helicopter held braked so that it cannot roll.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Transform;
class WheelCollider;

class ChopperSledge : public Behaviour {
public:
    static void reflect(Reflect<ChopperSledge>& r);

    Ref<WheelCollider> col;
    Ref<Transform> sledge;
    std::vector<Ref<WheelCollider>> allColliders;

private:
    void start() override;
    void update() override;
};

}  // namespace hunt
