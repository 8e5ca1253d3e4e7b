/*
 * Sets the engine's sky, sun and fog once at start, then carries the main camera round this object
 * on a circle. start() finds the terrain and the camera that place() works with; lateUpdate()
 * advances the angle and calls place() again.
 */
#include "frontend/TitleBackdrop.h"

#include <cmath>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/render/render_types.h"
#include "platform/render/terrain.h"
#include "platform/runtime/engine.h"

namespace hunt {

void TitleBackdrop::reflect(Reflect<TitleBackdrop>& r) {
    r.field("sky", &TitleBackdrop::sky).field("sun", &TitleBackdrop::sun).field("fogColor", &TitleBackdrop::fogColor);
    r.field("fogStart", &TitleBackdrop::fogStart).field("fogEnd", &TitleBackdrop::fogEnd);
    r.field("orbitRadius", &TitleBackdrop::orbitRadius).field("orbitHeight", &TitleBackdrop::orbitHeight);
    r.field("lookHeight", &TitleBackdrop::lookHeight).field("degreesPerSecond", &TitleBackdrop::degreesPerSecond);
    r.field("angle", &TitleBackdrop::angle);
}

void TitleBackdrop::start() {
    RenderSettings& render = engine().renderSettings();
    render.skybox = sky;
    render.sun = sun;
    render.fog = true;
    render.fogColor = fogColor;
    render.fogStartDistance = fogStart;
    render.fogEndDistance = fogEnd;
    m_ground = gameObject().getComponentInChildren<Terrain>();
    if (GameObject* camera = engine().findWithTag("MainCamera")) m_camera = &camera->transform();
    else engine().log().warning(fmt::format("{}: TitleBackdrop finds no camera tagged MainCamera to drift", gameObject().path()));
    place();
}

// After the updates, so nothing else moves the camera after it this frame.
void TitleBackdrop::lateUpdate() {
    // Unscaled time keeps the drift going while game time is stopped. The wrap keeps the angle
    // small, so adding tiny steps does not lose float precision; at 1.5 degrees per second a full
    // turn takes 240 s.
    angle = std::fmod(angle + degreesPerSecond * engine().time().unscaledDeltaTime, 360.0f);
    place();
}

void TitleBackdrop::place() {
    Transform* camera = m_camera.get();
    if (!camera) return;
    const Vec3 centre = transform().position();
    const float a = glm::radians(angle);
    // Angle 0 lies on the +z side and 90 on the +x side: with a radius of 24, 90 degrees gives
    // centre + (24, 0, 0).
    Vec3 at = centre + Vec3{std::sin(a) * orbitRadius, 0, std::cos(a) * orbitRadius};
    // The ground is read under the camera's new x and z, so those come first; without a terrain
    // child this object's own height serves.
    at.y = (m_ground ? m_ground->heightAt(at.x, at.z) : centre.y) + orbitHeight;
    camera->setPosition(at);
    camera->lookAt(centre + Vec3{0, lookHeight, 0});
}

}  // namespace hunt
