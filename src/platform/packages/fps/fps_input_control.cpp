/*
 * Answers whether the player may act now, with an FPSInputControl's enabled flag as the switch
 * behind both the camera key and inputOn().
 */
#include "platform/packages/fps/fps_input_control.h"

#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

void FPSInputControl::reflect(Reflect<FPSInputControl>& r) { r.field("cameraKey", &FPSInputControl::cameraKey); }

bool FPSInputControl::cameraPressed() const { return enabled() && core().input().getKeyDown(cameraKey); }

bool FPSInputControl::cameraHeld() const { return enabled() && core().input().getKey(cameraKey); }

bool fps::inputOn(const GameObject& part) {
    // The search climbs from the part, so a child object obeys the player's switch.
    const FPSInputControl* control = part.getComponentInParent<FPSInputControl>();
    return !control || control->enabled();
}

}  // namespace hunt
