/*
 * Resolves rays, hits and contacts to points, transforms and objects; the hit and contact lookups
 * yield null when they hold nothing to resolve.
 */
#include "platform/physics/physics_types.h"

#include "platform/object/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_types.h"

namespace hunt {

const EnumInfo& enumInfoOf(ForceMode) {
    static const EnumInfo e{"ForceMode", {"Force", "Acceleration", "Impulse", "VelocityChange"}};
    return e;
}

// Normalising makes `distance` a true length: direction (0, 0, 2) at distance 3 lands 3 along z
// from the origin, not 6.
Vec3 Ray::point(float distance) const { return origin + normalized(direction) * distance; }

Ray viewportPointToRay(const Camera& camera, Vec2 viewportPoint) {
    const Vec3 onNear = camera.viewportToWorldPoint({viewportPoint.x, viewportPoint.y, camera.nearClipPlane});
    return {onNear, normalized(onNear - camera.transform().position())};
}

Transform* RaycastHit::transform() const {
    if (body) return &body->transform();
    return collider ? &collider->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

// Null only when the hit has neither body nor collider, since gameObject() covers the bodiless
// case.
GameObject* RaycastHit::bodyObject() const {
    if (body) return &body->gameObject();
    return gameObject();
}

Transform* Collision::transform() const { return gameObject ? &gameObject->transform() : nullptr; }

}  // namespace hunt
