#pragma once
// A plain Bullet world holding a pile of boxes, set up as the physics service sets up its own
// (same broadphase, solver, gravity and solver iterations), with none of the service around it.
// The physics benchmark steps it beside the service to measure what the service adds.
#include <memory>

namespace hunt {

struct RawBoxPileImpl;

class RawBoxPile {
public:
    /// nx × ny × nz boxes of 1 m, 1 kg, 1.05 m apart, the lowest layer resting on a static floor.
    RawBoxPile(int nx, int ny, int nz, int solverIterations);
    ~RawBoxPile();
    RawBoxPile(const RawBoxPile&) = delete;
    RawBoxPile& operator=(const RawBoxPile&) = delete;

    /// One step of `dt` s.
    void step(float dt);
    /// Sum of the boxes' heights (m): the same pile stepped the same way gives the same sum.
    double heightSum() const;

private:
    std::unique_ptr<RawBoxPileImpl> m;
};

}  // namespace hunt
