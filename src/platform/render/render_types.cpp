/*
 * Supplies the reflected fields and enum names of the render data, and converts points for
 * cameras. Points move between world, viewport (0..1) and screen pixels, with z kept as metres in
 * front of the camera; the world and screen pair chains the viewport steps. Projecting and
 * unprojecting share one field-of-view clamp and one aspect, which a round trip depends on.
 */
#include "platform/render/render_types.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/render/terrain.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

// The unnamed argument only selects the overload by its type; the names follow the order of the
// enumerators.
const EnumInfo& enumInfoOf(LightType) {
    static const EnumInfo e{"LightType", {"Directional", "Point", "Spot"}};
    return e;
}
const EnumInfo& enumInfoOf(PrimitiveMesh) {
    static const EnumInfo e{"PrimitiveMesh", {"Box", "Sphere", "Capsule", "Cylinder", "Plane"}};
    return e;
}
const EnumInfo& enumInfoOf(FogMode) {
    static const EnumInfo e{"FogMode", {"Linear", "Exponential", "ExponentialSquared"}};
    return e;
}
const EnumInfo& enumInfoOf(ShadowMode) {
    static const EnumInfo e{"ShadowMode", {"Off", "On", "TwoSided", "ShadowsOnly"}};
    return e;
}

void Light::reflect(Reflect<Light>& r) {
    r.field("lightType", &Light::lightType).field("color", &Light::color).field("intensity", &Light::intensity);
    r.field("range", &Light::range).field("spotAngle", &Light::spotAngle).field("flare", &Light::flare);
}

void Camera::reflect(Reflect<Camera>& r) {
    r.field("fieldOfView", &Camera::fieldOfView).field("nearClipPlane", &Camera::nearClipPlane);
    r.field("farClipPlane", &Camera::farClipPlane).field("depth", &Camera::depth);
    r.field("viewportOrigin", &Camera::viewportOrigin).field("viewportSize", &Camera::viewportSize);
    r.field("backgroundColor", &Camera::backgroundColor).field("clearSkybox", &Camera::clearSkybox);
    r.field("wireframe", &Camera::wireframe).field("cullingMask", &Camera::cullingMask);
}

// The floor of one pixel avoids a division by zero for an empty viewport. A 1280x720 screen with
// viewportSize (0.5, 1) gives 640 / 720 = 0.89.
float Camera::aspect(const Screen& screen) const {
    const float w = std::max(1.0f, viewportSize.x * static_cast<float>(screen.width));
    const float h = std::max(1.0f, viewportSize.y * static_cast<float>(screen.height));
    return w / h;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // The conjugate inverts a unit rotation. The object's scale is left out, so it does not
    // distort the view.
    const glm::mat4 worldToLocal = glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(glm::mat4(1), -t.position());
    // The world is left-handed with +Z forward; GL's eye space looks down -Z.
    return glm::scale(glm::mat4(1), Vec3(1, 1, -1)) * worldToLocal;
}

glm::mat4 Camera::projectionMatrix(float aspectRatio, float farOverride) const {
    // Near stays above zero and far beyond near, because the projection divides by their
    // difference.
    const float nearPlane = std::max(0.001f, nearClipPlane);
    const float farPlane = std::max(nearPlane * 1.001f, farOverride > 0 ? farOverride : farClipPlane);
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspectRatio, nearPlane, farPlane);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = projectionMatrix(aspect(core().service<Screen>())) * eye;
    // w is the depth in front of the camera, so a point in the camera's own plane would divide by
    // zero. Behind the camera w is negative and x and y come out mirrored, so check that z is
    // positive before using them.
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -eye.z};
}

// Undoes the perspective without inverting a matrix. At 60 degrees, z = 10 and y = 1 land 10 *
// 0.577 = 5.77 m above the view axis.
Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
    const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    const float a = aspect(core().service<Screen>());
    const Vec3 local{(v.x * 2 - 1) * v.z * tanHalf * a, (v.y * 2 - 1) * v.z * tanHalf, v.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vec3 Camera::viewportToScreenPoint(Vec3 v) const {
    const Screen& s = core().service<Screen>();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    return {(viewportOrigin.x + v.x * viewportSize.x) * w, (viewportOrigin.y + v.y * viewportSize.y) * h, v.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 p) const {
    const Screen& s = core().service<Screen>();
    const float w = std::max(1.0f, viewportSize.x * static_cast<float>(s.width));
    const float h = std::max(1.0f, viewportSize.y * static_cast<float>(s.height));
    return {(p.x - viewportOrigin.x * static_cast<float>(s.width)) / w, (p.y - viewportOrigin.y * static_cast<float>(s.height)) / h, p.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }
Vec3 Camera::screenToWorldPoint(Vec3 p) const { return viewportToWorldPoint(screenToViewportPoint(p)); }

void MeshRenderer::reflect(Reflect<MeshRenderer>& r) {
    r.field("mesh", &MeshRenderer::mesh).field("material", &MeshRenderer::material).field("shadows", &MeshRenderer::shadows);
    r.field("detail", &MeshRenderer::detail);
}

// Brings in the terrain types too; the trail types have their own registerEffectTypes.
void registerRenderTypes() {
    registerType<Light>("Light");
    registerType<Camera>("Camera");
    registerType<MeshRenderer>("MeshRenderer");
    registerTerrainTypes();
}

}  // namespace hunt
