#include "platform/packages/vehicle/vehicle_input.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/packages/vehicle/vehicle_controls.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

namespace {

/// Stick and tilt readings this close to centre count as centred.
constexpr float kDeadZone = 0.05f;

float live(float v) { return std::fabs(v) < kDeadZone ? 0.0f : v; }

}  // namespace

DriveInput readDriveInput(EngineCore& engine, bool tilt) {
    const Input& input = engine.input();
    DriveInput d;
    const float vertical = live(input.getAxis("Vertical"));
    d.throttle = std::max(0.0f, vertical);
    d.brake = std::max(0.0f, -vertical);
    d.handbrake = input.getKey("Space");
    float steer = live(input.getAxis("Horizontal"));
    if (tilt) {
        // A device's tilt, or what stands in for it: the pad's stick (in "Horizontal"), and in
        // the window the pointer's place across the screen when no key or stick steers.
        if (const float t = live(input.getAxis("Tilt")); t != 0) {
            steer = t;
        } else if (steer == 0 && engine.options().window) {
            const float w = static_cast<float>(std::max(1, engine.service<Screen>().width));
            steer = live(std::clamp(input.pointerPosition().x / w * 2 - 1, -1.0f, 1.0f));
        }
    }
    if (const VehicleControls* pads = VehicleControls::active(engine)) {
        if (pads->throttleHeld()) d.throttle = 1;
        if (pads->brakeHeld()) d.brake = 1;
        if (pads->handbrakeHeld()) d.handbrake = true;
        // With tilt steering the left and right pads are not shown; the pads still count when held.
        if (pads->leftHeld()) steer = -1;
        if (pads->rightHeld()) steer = 1;
        if (pads->leftHeld() && pads->rightHeld()) steer = 0;
    }
    d.steer = std::clamp(steer, -1.0f, 1.0f);
    d.lift = d.throttle - d.brake;
    return d;
}

}  // namespace hunt
