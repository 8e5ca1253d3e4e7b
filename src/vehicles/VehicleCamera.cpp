/*
 * Splits the chase view over two phases: update takes tilt and field of view from the vehicle's
 * velocity, and lateUpdate places and aims the camera. Both work from playerCar and playerRigid;
 * update looks the body up again each frame, so changing playerCar is enough to film another
 * vehicle. Without a vehicle or a body the camera stays put.
 */
#include "vehicles/VehicleCamera.h"

#include <algorithm>

#include "platform/math/math.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"

namespace hunt {

namespace {
constexpr float kCloseScale = 0.55f;  // the camera button's closer view, as a share of distance and height
}

void VehicleCamera::reflect(Reflect<VehicleCamera>& r) {
    r.field("playerCar", &VehicleCamera::playerCar).field("playerRigid", &VehicleCamera::playerRigid);
    r.field("distance", &VehicleCamera::distance).field("height", &VehicleCamera::height);
    r.field("heightOffset", &VehicleCamera::heightOffset);
    r.field("heightDamping", &VehicleCamera::heightDamping).field("rotationDamping", &VehicleCamera::rotationDamping);
    r.field("minimumFOV", &VehicleCamera::minimumFOV).field("maximumFOV", &VehicleCamera::maximumFOV);
    r.field("maximumTilt", &VehicleCamera::maximumTilt).field("tiltAngle", &VehicleCamera::tiltAngle);
    r.field("reverseCam", &VehicleCamera::reverseCam).field("highwayCam", &VehicleCamera::highwayCam);
    r.op("ChangeCamera", &VehicleCamera::ChangeCamera);
}

void VehicleCamera::ChangeCamera() {
    m_close = !m_close;
    // Scaling by 0.55 and later by 1 / 0.55 keeps each vehicle's own settings: distance 10 becomes
    // 5.5, then about 10 again.
    const float s = m_close ? kCloseScale : 1 / kCloseScale;
    distance *= s;
    height *= s;
}

void VehicleCamera::start() {
    m_camera = gameObject().getComponentInChildren<Camera>();
    if (Transform* car = playerCar.get()) playerRigid = car->gameObject().getComponent<Rigidbody>();
}

void VehicleCamera::update() {
    Transform* car = playerCar.get();
    if (!car) return;
    Rigidbody* own = car->gameObject().getComponent<Rigidbody>();
    if (playerRigid.get() != own) playerRigid = own;  // follows a vehicle swap
    Rigidbody* body = playerRigid.get();
    if (!body) return;
    const float dt = engine().time().deltaTime;
    const Vec3 local = car->inverseTransformDirection(body->velocity());
    // A sideways speed of 5 to the right aims for a tilt of -10 degrees, approached a little each
    // frame.
    tiltAngle = lerp(tiltAngle, std::clamp(-2 * local.x, -35.0f, 35.0f), 2 * dt);
    // A speed of 25 gives 75 / 150 = 0.5, halfway between 50 and 70, so 60 degrees.
    if (Camera* cam = m_camera.get()) cam->fieldOfView = lerp(minimumFOV, maximumFOV, magnitude(body->velocity()) * 3 / 150);
}

void VehicleCamera::lateUpdate() {
    Transform* car = playerCar.get();
    Rigidbody* body = playerRigid.get();
    if (!car || !body) return;
    const float dt = engine().time().deltaTime;
    Transform& self = transform();
    const Transform& bodyT = body->transform();
    const float forward = bodyT.inverseTransformDirection(body->velocity()).z;

    float wantedYaw = car->eulerAngles().y;
    const float wantedHeight = car->position().y + height;
    float yaw = self.eulerAngles().y;
    float y = self.position().y;
    // Reversing counts from a backward speed of about 0.67, so a slight roll back does not swing
    // the camera round.
    if (forward * 3 < -2 && reverseCam) wantedYaw = car->eulerAngles().y + 180;
    yaw = lerpAngle(yaw, wantedYaw, rotationDamping * dt);
    y = lerp(y, wantedHeight, heightDamping * dt);

    const Vec3 behind = angleAxis(yaw, {0, 1, 0}) * Vec3(0, 0, 1);
    Vec3 pos = car->position() - behind * distance;
    // The highway view returns before lookAt, so its rotation is left alone and no roll is
    // applied.
    if (highwayCam) {
        self.setPosition({0, y, pos.z});
        return;
    }
    self.setPosition({pos.x, y, pos.z});
    self.lookAt(car->position() + Vec3(0, heightOffset, 0));
    const Vec3 e = self.eulerAngles();
    // The roll goes in after lookAt has set the direction, and is cut to 10 degrees although
    // tiltAngle may reach 35.
    self.setEulerAngles({e.x, e.y, std::clamp(tiltAngle, -10.0f, 10.0f)});
}

}  // namespace hunt
