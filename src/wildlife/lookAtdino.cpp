/*
 * Keeps a health bar in step with what the view's centre rests on. start looks up the camera and
 * this object's CharacterDamage and takes its hit points as the divisor; update needs both, casts
 * one ray a frame, and either shows and fills the bar or hides it. A ray that meets nothing
 * changes nothing, so the bar keeps its last state.
 */
#include "wildlife/lookAtdino.h"

#include <fmt/format.h>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/character_damage.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"
#include "platform/ui/ui.h"

namespace hunt {

namespace {
constexpr float kReach = 1000;  // m
}

void lookAtdino::reflect(Reflect<lookAtdino>& r) {
    r.field("_characterDamage", &lookAtdino::_characterDamage).field("health", &lookAtdino::health);
    r.field("divide", &lookAtdino::divide).field("cam", &lookAtdino::cam);
}

void lookAtdino::start() {
    _characterDamage = getComponent<CharacterDamage>();
    if (GameObject* main = engine().findWithTag("MainCamera")) cam = main->getComponent<Camera>();
    if (CharacterDamage* own = _characterDamage.get()) {
        // Read once, so later damage to this object does not shift the scale: with 200 here, a
        // creature at 50 fills a quarter of the bar.
        divide = own->hitPoints;
    } else {
        engine().log().warning(fmt::format("{}: lookAtdino needs a CharacterDamage on its object; the bar stays as it is",
                                           gameObject().path()));
    }
    if (!cam) engine().log().warning(fmt::format("{}: lookAtdino finds no camera tagged MainCamera", gameObject().path()));
}

void lookAtdino::update() {
    Camera* c = cam.get();
    if (!c || !_characterDamage) return;  // reported at start
    RaycastHit hit;
    const Ray ray = viewportPointToRay(*c, {0.5f, 0.5f});
    if (!engine().physics().raycast(ray, &hit, kReach)) return;
    Image* bar = health.get();
    // A collider on a part of a creature stands for the creature.
    GameObject& looked = *hit.bodyObject();
    if (looked.tag() == "Flesh") {
        // The active state is tested first so that setActive is called only on a change, not every
        // frame.
        if (bar && !bar->gameObject().activeSelf()) bar->gameObject().setActive(true);
        // Divided by this object's full hit points, not the creature's own.
        if (const CharacterDamage* d = looked.getComponent<CharacterDamage>(); d && bar) bar->fillAmount = d->hitPoints / divide;
    } else {
        engine().log().info("raynot");
        if (bar && bar->gameObject().activeSelf()) bar->gameObject().setActive(false);
    }
}

}  // namespace hunt
