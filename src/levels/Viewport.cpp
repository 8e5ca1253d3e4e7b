/*
 * Keeps a HUD element over the player by projecting the player's world position through the main
 * camera onto the gameplay canvas. start() looks up the camera, the player and the canvas once,
 * the canvas by way of the in-game menu. lateUpdate() then places the element after the frame's
 * updates; while one of the three is missing, the element stays where it was.
 */
#include "levels/Viewport.h"

#include "levels/MenuHandlerGameplay.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/ui.h"

namespace hunt {

void Viewport::reflect(Reflect<Viewport>& r) {
    r.field("mainCamera", &Viewport::mainCamera).field("player", &Viewport::player).field("wsRT", &Viewport::wsRT);
}

void Viewport::start() {
    Engine& e = engine();
    if (GameObject* cam = e.findWithTag("MainCamera")) mainCamera = cam->getComponentInChildren<Camera>();
    player = e.findWithTag("Player");
    if (MenuHandlerGameplay* menu = MenuHandlerGameplay::Instance())
        if (GameObject* canvas = menu->gameplayCanvas.get()) wsRT = canvas->getComponent<RectTransform>();
}

void Viewport::lateUpdate() {
    Camera* cam = mainCamera.get();
    GameObject* target = player.get();
    RectTransform* canvas = wsRT.get();
    if (!cam || !target || !canvas) return;
    const Screen& s = engine().screen();
    const auto rect = canvasRectOf(canvas->gameObject(), {static_cast<float>(s.width), static_cast<float>(s.height)});
    if (!rect) return;
    const Vec3 p = cam->worldToViewportPoint(target->transform().position());
    const float w = rect->size().x, h = rect->size().y;
    // Viewport coordinates run from 0 to 1 from the lower left corner, while the result is
    // measured from the canvas centre. On a 1280 by 720 canvas, (0.75, 0.5) gives (320, 0).
    const Vec2 at{p.x * w - w * 0.5f, p.y * h - h * 0.5f};
    if (RectTransform* own = gameObject().getComponent<RectTransform>()) own->anchoredPosition = at;
    else transform().localPosition = {at.x, at.y, 0};
}

}  // namespace hunt
