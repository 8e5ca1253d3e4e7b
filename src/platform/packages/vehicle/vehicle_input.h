#pragma once
// What the driver asks of a vehicle this frame, gathered from every control at once:
// keyboard and gamepad axes, the on-screen buttons of the controls canvas, and the
// tilt stand-ins when the accelerometer control is chosen.
#include "platform/math/math.h"

namespace hunt {

class EngineCore;

struct DriveInput {
    float throttle = 0;   ///< 0..1, forwards
    float brake = 0;      ///< 0..1, brake (and reverse once stopped)
    float steer = 0;      ///< -1 left .. 1 right
    bool handbrake = false;
    float lift = 0;       ///< -1..1, a helicopter's collective (up/down keys of its own)
};

/// The keypad control: "Vertical"/"Horizontal" axes (keys, arrows, the pad's left stick), Space
/// for the handbrake, and the held on-screen buttons. With `tilt`, steering comes from the
/// "Tilt" axis (a device, or a scenario's `axis` step) and, on the desktop, the pad's stick or
/// the pointer's horizontal position across the window.
DriveInput readDriveInput(EngineCore& engine, bool tilt);

}  // namespace hunt
