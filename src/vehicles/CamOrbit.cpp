/*
 * Turns axis input into two orbit angles and a distance and places the camera behind its target.
 * onEnable() seeds the angles from the camera's present pose, update() copies the zoom slider into
 * the wanted distance, and lateUpdate() then applies input, limits and easing.
 */
#include "vehicles/CamOrbit.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/math/math.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/ui/ui.h"

namespace hunt {

void CamOrbit::reflect(Reflect<CamOrbit>& r) {
    r.field("target", &CamOrbit::target).field("ZoomSlider", &CamOrbit::ZoomSlider);
    r.field("m_orbitX", &CamOrbit::m_orbitX).field("m_orbitY", &CamOrbit::m_orbitY);
    r.field("m_orbitDistance", &CamOrbit::m_orbitDistance);
}

void CamOrbit::onEnable() {
    m_transform = &transform();
    m_orbitDistance = orbitSettings.distance;
    const Vec3 e = transform().eulerAngles();
    // Yaw is Euler y and pitch is Euler x, the same order in which lateUpdate() rebuilds the
    // rotation.
    m_orbitX = e.y;
    m_orbitY = e.x;
}

void CamOrbit::update() {
    if (Slider* s = ZoomSlider.get()) orbitSettings.distance = s->value;
}

void CamOrbit::lateUpdate() {
    Transform* t = target.get();
    Transform* self = m_transform.get();
    if (!t || !self) return;
    const Input& in = engine().input();
    CameraOrbitSettings& o = orbitSettings;
    m_orbitX += in.getAxis("Mouse X") * o.horizontalSpeed;
    m_orbitY -= in.getAxis("Mouse Y") * o.verticalSpeed;
    o.distance -= in.getAxis("Mouse ScrollWheel") * o.distanceSpeed;
    m_orbitY = std::clamp(m_orbitY, o.minVerticalAngle, o.maxVerticalAngle);
    o.distance = std::clamp(o.distance, o.minDistance, o.maxDistance);
    m_orbitDistance = lerp(m_orbitDistance, o.distance, o.distanceDamping);
    // The default orbitDamping of 4 clamps to 1, so the full rotation is taken at once.
    const Quat rotation = slerp(self->rotation(), eulerToQuat({m_orbitY, m_orbitX, 0}), clamp01(o.orbitDamping));
    self->setRotation(rotation);
    // Unrotated at distance 10, the camera sits 10 units down -z from the target.
    self->setPosition(t->position() + rotation * Vec3(0, 0, -m_orbitDistance));
}

}  // namespace hunt
