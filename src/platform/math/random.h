#pragma once

#include "platform/math/math.h"

#include <cstdint>

namespace hunt {

// One seeded stream of pseudo-random numbers. Values are derived from the raw 64-bit output by
// this class alone (no std distributions, whose results differ between standard libraries), so a
// seed replays the same game on every platform.
class Random {
public:
    /// Same seed, same sequence, everywhere.
    explicit Random(uint64_t seed);

    /// Restarts the sequence as if freshly constructed with this seed.
    void seed(uint64_t seed);

    /// Uniform integer in [min, max); min when max <= min (e.g. range(0, 3) gives 0, 1 or 2).
    int range(int min, int max);
    /// Uniform float in [min, max], both ends reachable; arguments may come in either order.
    float range(float min, float max);
    /// Uniform float in [0, 1], both ends reachable.
    float value();
    /// Uniform point inside the unit ball (length <= 1).
    Vec3 insideUnitSphere();
    /// Uniform point inside the unit disc (length <= 1).
    Vec2 insideUnitCircle();

private:
    uint64_t next();

    uint64_t m_state[4];  // xoshiro256**; never all zero, which would stick at zero forever
};

}  // namespace hunt
