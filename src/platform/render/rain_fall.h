#pragma once
// Falling rain drawn around the camera while its object is active (a hunting
// scene switches its rain object on at night). Rain also thickens the night
// haze, so distant ground fades into the sky.
#include "platform/math/math.h"
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class RainFall : public Behaviour {
public:
    static void reflect(Reflect<RainFall>& r);
    int drops = 3000;       ///< streaks in the volume around the camera (at most 8000)
    float radius = 18;      ///< m, half width of that volume
    float speed = 14;       ///< m/s
    float length = 0.7f;    ///< m per streak
    Color color{0.7f, 0.75f, 0.85f, 0.35f};
};

}  // namespace hunt
