/*
 * Moves the fittings' material a little towards the target colour each frame, then derives the
 * lamps' colour from the result. ChangeColors only sets the target, so a new draw never makes the
 * colour jump.
 */
#include "vehicles/LightsShowroom.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"

namespace hunt {

void LightsShowroom::reflect(Reflect<LightsShowroom>& r) {
    r.field("illuminMaterial", &LightsShowroom::illuminMaterial).field("lightsMain", &LightsShowroom::lightsMain);
    r.field("parentLights", &LightsShowroom::parentLights);
    r.field("red", &LightsShowroom::red).field("green", &LightsShowroom::green).field("blue", &LightsShowroom::blue);
    r.op("ChangeColors", &LightsShowroom::ChangeColors);
}

void LightsShowroom::start() {
    parentLights.clear();
    if (GameObject* main = lightsMain.get())
        for (Light* l : main->getComponentsInChildren<Light>(true)) parentLights.push_back(l);
    // Until the first draw, 3 s in, the colours head for the initial field values, black by
    // default.
    invokeRepeating("ChangeColors", 3, 3);
}

void LightsShowroom::ChangeColors() {
    Random& rnd = engine().random();
    red = rnd.range(0.0f, 1.0f);
    green = rnd.range(0.0f, 1.0f);
    blue = rnd.range(0.0f, 1.0f);
}

void LightsShowroom::update() {
    if (!illuminMaterial) return;
    // This is a share of the remaining gap, not a fixed step: a 0.03 s frame closes 1% of it, and
    // 3 s of such frames about 63%.
    const float t = engine().time().deltaTime / 3;
    auto toward = [t](const Color& c, float r, float g, float b) {
        return Color{c.r + (r - c.r) * t, c.g + (g - c.g) * t, c.b + (b - c.b) * t, 1};
    };
    const Color c = toward(illuminMaterial->color, red, green, blue);
    illuminMaterial->color = c;
    illuminMaterial->emission = c;  // the fittings glow in the colour they show
    if (parentLights.empty()) return;
    // A second step from the new colour keeps the lamps slightly ahead: going from 0 to 1 with a
    // share of 0.01, the material reaches 0.01 and the lamps 0.0199.
    const Color lit = toward(c, red, green, blue);
    for (const Ref<Light>& l : parentLights)
        if (l) l->color = lit;
}

}  // namespace hunt
