#pragma once
// On each vehicle template: how the chase camera should film it.
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class VehicleCameraConfig : public Behaviour {
public:
    static void reflect(Reflect<VehicleCameraConfig>& r);
    float distance = 10;
    float height = 5;
    bool reverseCam = true;
};

}  // namespace hunt
