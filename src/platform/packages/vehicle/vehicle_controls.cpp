#include "platform/packages/vehicle/vehicle_controls.h"

#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine_core.h"
#include "platform/ui/canvas_layout.h"

namespace hunt {

void VehicleControls::reflect(Reflect<VehicleControls>& r) {
    r.field("throttleButton", &VehicleControls::throttleButton).field("brakeButton", &VehicleControls::brakeButton);
    r.field("leftButton", &VehicleControls::leftButton).field("rightButton", &VehicleControls::rightButton);
    r.field("handbrakeButton", &VehicleControls::handbrakeButton);
}

namespace {
// The live controls canvas: the last one enabled. Read by every vehicle every frame, so it is
// kept rather than searched for.
Ref<VehicleControls> s_active;
}  // namespace

VehicleControls* VehicleControls::active(EngineCore& engine) {
    VehicleControls* c = s_active.get();
    return c && &c->core() == &engine && c->isActiveAndEnabled() ? c : nullptr;
}

void VehicleControls::onEnable() { s_active = this; }

// A pad counts while the primary pointer button is held over it: a finger resting on the
// throttle keeps the car going, sliding off it lets go.
void VehicleControls::update() {
    EngineCore& e = core();
    const Input& in = e.input();
    const bool held = in.pointerHeld();  // a press on a pad is the UI's, but the pad still counts it
    const Vec2 p = in.pointerPosition();
    const Vec2 screen{static_cast<float>(e.service<Screen>().width), static_cast<float>(e.service<Screen>().height)};
    auto over = [&](const Ref<GameObject>& pad) {
        const GameObject* o = pad.get();
        if (!held || !o || !o->activeInHierarchy()) return false;
        const auto rect = screenRectOf(*o, screen);
        return rect && rect->contains(p);
    };
    m_throttle = over(throttleButton);
    m_brake = over(brakeButton);
    m_left = over(leftButton);
    m_right = over(rightButton);
    m_handbrake = over(handbrakeButton);
}

void VehicleControls::onDisable() {
    m_throttle = m_brake = m_left = m_right = m_handbrake = false;
    if (s_active.get() == this) s_active = nullptr;
}

}  // namespace hunt
