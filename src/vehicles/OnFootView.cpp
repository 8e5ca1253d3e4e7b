#include "vehicles/OnFootView.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world.h"

namespace hunt::onfoot {

namespace {
// Below this fall the walker counts as standing: small steps and slopes do not dip the view.
constexpr float kStandingFall = 1.25f;
}  // namespace

float clampAngle(float angle, float min, float max) { return std::clamp(std::fmod(angle, 360.0f), min, max); }

float lineOfSightCorrection(PhysicsWorld& physics, Vec3 pivot, Vec3 direction, float zoom, float radius,
                            float padding, LayerMask mask) {
    RaycastHit hit;
    if (!physics.sphereCast(pivot, radius, direction, &hit, zoom, mask)) return 0;
    return hit.distance - zoom + padding;
}

float LandingDip::step(float now, float dt, float fallingDistance, bool jumping, bool zoomed) {
    // The elapsed time is taken before a new landing restarts the clock, so the landing frame
    // itself still reads the old dip as over.
    landElapsedTime = now - landStartTime;
    if (fallingDistance < kStandingFall && !jumping) {
        if (!landState) {
            landStartTime = now;
            landState = true;
        }
    } else if (landState && landElapsedTime >= duration) {
        landState = false;
    }
    if (landElapsedTime < duration) landValue += (landElapsedTime < duration / 2 ? -amount : amount) * dt;
    else landValue = 0;
    return landValue / (zoomed ? 192.0f : 96.0f);
}

}  // namespace hunt::onfoot
