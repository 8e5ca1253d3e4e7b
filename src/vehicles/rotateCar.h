#pragma once
// The showroom's turntable: spins slowly on its own and turns under a pointer drag.
#include "platform/math/math.h"
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class rotateCar : public Behaviour {
public:
    static void reflect(Reflect<rotateCar>& r);

    float sensitivity = 0.4f;  ///< degrees per frame idle, degrees per px of drag
    Vec3 mouseReference{0, 0, 0};
    Vec3 mouseOffset{0, 0, 0};
    Vec3 rotation{0, 0, 0};    ///< Euler degrees turned this frame; x and z stay 0

private:
    void start() override;
    void update() override;
    void turn(Vec3 euler);
};

}  // namespace hunt
