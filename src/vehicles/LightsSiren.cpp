/*
 * Derives the light patterns from game time alone, cut into whole seconds and ticks, so no
 * counters are kept between frames. Each pattern picks on or off for a group, and drive eases the
 * intensities that way.
 */
#include "vehicles/LightsSiren.h"

#include <cstdint>

#include "platform/math/math.h"
#include "platform/object/reflect.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"

namespace hunt {

namespace {

constexpr float kOnIntensity = 3;

// At a frame time of 0.02 s the on factor is 1, which reaches full intensity at once, while the
// off factor of 0.2 removes a fifth per frame.
void drive(const std::vector<Ref<Light>>& group, bool on, float dt) {
    for (const Ref<Light>& l : group)
        if (l) l->intensity = on ? lerp(l->intensity, kOnIntensity, 50 * dt) : lerp(l->intensity, 0, 10 * dt);
}

}  // namespace

void LightsSiren::reflect(Reflect<LightsSiren>& r) {
    r.field("sirenOn", &LightsSiren::sirenOn).field("flashLightsOn", &LightsSiren::flashLightsOn);
    r.field("lightGroup1", &LightsSiren::lightGroup1).field("lightGroup2", &LightsSiren::lightGroup2);
    r.field("headLights", &LightsSiren::headLights);
}

void LightsSiren::update() {
    const double t = engine().time().time;
    const float dt = engine().time().deltaTime;
    const int64_t second = static_cast<int64_t>(t);
    const int64_t tick = static_cast<int64_t>(20 * t);  // 1/20 s
    if (sirenOn) {
        // Even seconds strobe the first group and odd seconds the second, lit on one tick in
        // three.
        if (second % 2 == 0 && tick % 3 == 0) {
            drive(lightGroup1, true, dt);
        } else {
            drive(lightGroup1, false, dt);
            drive(lightGroup2, tick % 3 == 0, dt);
        }
        drive(headLights, static_cast<int64_t>(10 * t) % 40 == 0, dt);
    }
    if (flashLightsOn) {
        // Lit on tick 20, fading on 21; the even ticks between, such as 22, leave the intensity
        // alone.
        if (tick % 2 == 1) drive(lightGroup1, false, dt);
        else if (tick % 20 == 0) drive(lightGroup1, true, dt);
    }
}

}  // namespace hunt
