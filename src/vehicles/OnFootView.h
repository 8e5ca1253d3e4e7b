#pragma once
// Pieces of the on-foot camera that do not depend on where the camera sits:
// the angle limits of the third-person orbit, the dip of the view when the
// walker lands, and the pull-in that keeps the third-person view in front of
// walls.
#include "platform/math/math.h"
#include "platform/physics/physics_types.h"

namespace hunt {

class PhysicsWorld;

namespace onfoot {

/// `angle` (degrees) reduced to its remainder after division by 360, keeping its sign, then
/// clamped to [min, max]: -370 reads as -10, 400 as 40.
float clampAngle(float angle, float min, float max);

/// How far (m, negative) the third-person view pulls in along `direction` from `pivot` so that it
/// ends about `-padding` in front of the first obstacle within `zoom` m; 0 when the way is clear.
float lineOfSightCorrection(PhysicsWorld& physics, Vec3 pivot, Vec3 direction, float zoom, float radius,
                            float padding, LayerMask mask);

/// The view's dip on touching ground: down at `amount` per second for the first half of
/// `duration`, back up for the second. One dip per landing; the walker must have been in the
/// air after a dip ended before the next one can start.
struct LandingDip {
    float duration = 0.35f;  ///< s
    float amount = 20;       ///< per second

    bool landState = false;
    float landStartTime = 0;
    float landElapsedTime = 0;
    float landValue = 0;

    /// One frame at game time `now` with frame time `dt`; `fallingDistance` (m) and `jumping` are
    /// the walker's. Returns the weapon's drop, `landValue` scaled down (more while aiming).
    float step(float now, float dt, float fallingDistance, bool jumping, bool zoomed);
};

}  // namespace onfoot
}  // namespace hunt
