#pragma once
// A plain Bullet world holding a fleet of four-wheeled cars on flat ground: each car a compound
// of two boxes on four suspension rays, driven straight ahead with a spring, damper, side grip and
// motor force per wheel, set up as the physics service sets up its own world. The driving
// benchmark steps it beside a driving scene to show what the engine, the vehicle package and the
// game add to the same Bullet work.
#include <memory>

namespace hunt {

struct RawWheelFleetImpl;

class RawWheelFleet {
public:
    /// `cars` cars of `mass` kg, 12 m apart side by side, each resting on its four wheels.
    RawWheelFleet(int cars, float mass);
    ~RawWheelFleet();
    RawWheelFleet(const RawWheelFleet&) = delete;
    RawWheelFleet& operator=(const RawWheelFleet&) = delete;

    /// One step of `dt` s with `motorForce` N pushing at every rear wheel on the ground.
    void step(float dt, float motorForce);
    /// Mean distance the cars have gone forwards, m.
    double meanTravel() const;

private:
    std::unique_ptr<RawWheelFleetImpl> m;
};

}  // namespace hunt
