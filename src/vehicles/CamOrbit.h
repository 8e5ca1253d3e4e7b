#pragma once
// A camera that orbits a target under the touch axes, at the distance of a zoom slider.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Transform;
class Slider;

/// How an orbit camera moves; owned by its CamOrbit.
struct CameraOrbitSettings {
    float distance = 10;
    float horizontalSpeed = 5;
    float verticalSpeed = 2.5f;
    float distanceSpeed = 10;
    float minVerticalAngle = -20;
    float maxVerticalAngle = 80;
    float minDistance = 5;
    float maxDistance = 50;
    float orbitDamping = 4;     ///< used as it stands, without frame time (clamped to 1)
    float distanceDamping = 4;
};

class CamOrbit : public Behaviour {
public:
    static void reflect(Reflect<CamOrbit>& r);

    Ref<Transform> target;
    Ref<Slider> ZoomSlider;
    CameraOrbitSettings orbitSettings;
    Ref<Transform> m_transform;
    float m_orbitX = 0;
    float m_orbitY = 0;
    float m_orbitDistance = 0;

private:
    void onEnable() override;
    void update() override;
    void lateUpdate() override;
};

}  // namespace hunt
