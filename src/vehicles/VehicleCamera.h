#pragma once
// The driving scenes' chase camera: trails the vehicle at a distance and height, swings round
// behind it with damping (to its front while it reverses), widens its view with speed and
// rolls slightly into turns. The highway form stays on the road's centre line.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Transform;
class Rigidbody;
class Camera;

class VehicleCamera : public Behaviour {
public:
    static void reflect(Reflect<VehicleCamera>& r);

    Ref<Transform> playerCar;
    Ref<Rigidbody> playerRigid;
    float distance = 10;
    float height = 5;
    float heightOffset = 0.75f;
    float heightDamping = 2;
    float rotationDamping = 3;
    float minimumFOV = 50;
    float maximumFOV = 70;
    float maximumTilt = 15;  // kept with the camera; nothing reads it
    float tiltAngle = 0;
    bool reverseCam = true;
    bool highwayCam = false;

    /// The controls canvas's camera button: between the chase view and a closer, lower one.
    void ChangeCamera();

private:
    void start() override;
    void update() override;
    void lateUpdate() override;

    Ref<Camera> m_camera;
    bool m_close = false;
};

}  // namespace hunt
