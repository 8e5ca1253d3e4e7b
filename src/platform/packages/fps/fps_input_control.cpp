#include "platform/packages/fps/fps_input_control.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"

namespace hunt {

void FPSInputControl::reflect(Reflect<FPSInputControl>&) {}

bool fps::inputOn(const GameObject& part) {
    const FPSInputControl* control = part.getComponentInParent<FPSInputControl>();
    return !control || control->enabled();
}

}  // namespace hunt
