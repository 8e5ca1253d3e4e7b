#pragma once
// A plain Bullet world holding a herd of kinematic animals on a static ground, set up as the
// physics service sets up an animal's body (one compound of a trunk capsule, a head box and four
// leg capsules, kinematic, paired with nothing that does not listen to it), with none of the
// service around it. The hunt
// frame benchmark poses and steps it beside the service to measure what the engine adds.
#include <memory>

#include "platform/math/math.h"

namespace hunt {

struct RawKinematicHerdImpl;

class RawKinematicHerd {
public:
    explicit RawKinematicHerd(int animals);
    ~RawKinematicHerd();
    RawKinematicHerd(const RawKinematicHerd&) = delete;
    RawKinematicHerd& operator=(const RawKinematicHerd&) = delete;

    /// Moves animal `i` to `position` (m, on the ground) facing `yaw` degrees about +Y.
    void pose(int i, Vec3 position, float yaw);
    /// One step of `dt` s.
    void step(float dt);
    int count() const;

private:
    std::unique_ptr<RawKinematicHerdImpl> m;
};

}  // namespace hunt
