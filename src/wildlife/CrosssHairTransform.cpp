/*
 * Turns what lies under the middle of the view into a choice between two animation clips. The
 * camera is looked up at start and kept in cam; each later frame casts one ray from it and picks
 * the clip by the tag of the object hit. A missing camera or Animation is warned of at start,
 * after which update returns without a word.
 */
#include "wildlife/CrosssHairTransform.h"

#include "platform/anim/animation.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"
#include "platform/ui/ui.h"

namespace hunt {

namespace {
constexpr float kReach = 1000;  // m
}

void CrosssHairTransform::reflect(Reflect<CrosssHairTransform>& r) {
    r.field("cam", &CrosssHairTransform::cam).field("camName", &CrosssHairTransform::camName);
}

void CrosssHairTransform::findCamera() {
    // A name takes precedence over the tag. An object without a Camera gives the same null as no
    // object at all.
    GameObject* o = camName.empty() ? engine().findWithTag("MainCamera") : engine().find(camName);
    cam = o ? o->getComponent<Camera>() : nullptr;
}

void CrosssHairTransform::start() {
    findCamera();
    if (!cam && camName.empty())
        engine().log().engineWarning("{}: the crosshair finds no camera tagged MainCamera; it stays as it is", gameObject().path());
    else if (!cam)
        engine().log().engineWarning("{}: the crosshair finds no camera on {}; it stays as it is", gameObject().path(), camName);
    if (!getComponent<Animation>())
        engine().log().engineWarning("{}: the crosshair has no Animation for its two looks", gameObject().path());
    // Content that lost its picture still aims; say so once rather than draw blank rectangles silently.
    for (const Image* image : gameObject().getComponentsInChildren<Image>(true))
        if (!image->sprite) {
            engine().log().engineWarning("{}: the crosshair image {} has no sprite; it draws a plain rectangle", gameObject().path(),
                                         image->gameObject().name);
            break;
        }
}

void CrosssHairTransform::update() {
    const Camera* c = cam.get();
    // No new search is made here, so a camera that appears after start is not picked up.
    if (!c) return;
    RaycastHit hit;
    if (!engine().physics().raycast(viewportPointToRay(*c, {0.5f, 0.5f}), &hit, kReach)) return;
    Animation* anim = getComponent<Animation>();
    if (!anim) return;
    // Asked again every frame it hits: playing the clip that already plays does not rewind it.
    anim->play(hit.transform()->gameObject().tag() == "Flesh" ? "crosshair" : "crosshairout");
}

}  // namespace hunt
