#include "platform/render/render_types.h"

#include "platform/object/reflect.h"

namespace hunt {

const EnumInfo& enumInfoOf(LightType) {
    static const EnumInfo e{"LightType", {"Directional", "Point", "Spot"}};
    return e;
}
const EnumInfo& enumInfoOf(PrimitiveMesh) {
    static const EnumInfo e{"PrimitiveMesh", {"Box", "Sphere", "Capsule", "Cylinder", "Plane"}};
    return e;
}
const EnumInfo& enumInfoOf(ShadowMode) {
    static const EnumInfo e{"ShadowMode", {"Off", "On", "TwoSided", "ShadowsOnly"}};
    return e;
}

void Light::reflect(Reflect<Light>& r) {
    r.field("lightType", &Light::lightType).field("color", &Light::color).field("intensity", &Light::intensity);
    r.field("range", &Light::range).field("flare", &Light::flare);
}

void Camera::reflect(Reflect<Camera>& r) {
    r.field("fieldOfView", &Camera::fieldOfView).field("nearClipPlane", &Camera::nearClipPlane);
    r.field("farClipPlane", &Camera::farClipPlane).field("depth", &Camera::depth);
    r.field("viewportOrigin", &Camera::viewportOrigin).field("viewportSize", &Camera::viewportSize);
    r.field("backgroundColor", &Camera::backgroundColor).field("clearSkybox", &Camera::clearSkybox);
    r.field("wireframe", &Camera::wireframe);
}

void MeshRenderer::reflect(Reflect<MeshRenderer>& r) {
    r.field("mesh", &MeshRenderer::mesh).field("material", &MeshRenderer::material).field("shadows", &MeshRenderer::shadows);
}

void registerRenderTypes() {
    registerType<Light>("Light");
    registerType<Camera>("Camera");
    registerType<MeshRenderer>("MeshRenderer");
}

}  // namespace hunt
