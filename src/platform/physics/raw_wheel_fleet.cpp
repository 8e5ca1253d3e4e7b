/*
 * Runs a small Bullet world of its own, with no engine objects in between. The constructor sets up
 * the solver, a static ground slab and the car bodies, and derives one spring and damper from the
 * car mass for all wheels. A step casts a ray down from each wheel mount, turns its length into
 * suspension load, caps tyre forces by that load, and only then advances the world. Cars start at
 * z = 0 and drive along +z, so the mean of their z is the distance covered.
 */
#include "platform/physics/raw_wheel_fleet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace hunt {

namespace {
constexpr float kRadius = 0.34f;
constexpr float kTravel = 0.3f;
// With the body origin at ground level the mount is 0.34 + 0.15 = 0.49 m up, which leaves the
// suspension exactly half compressed.
constexpr float kMountY = kRadius + kTravel * 0.5f;
}  // namespace

struct RawWheelFleetImpl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Built from pointers to the members above, so it must stay declared after them: they are then
    // made first and destroyed last.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(1000, 0.5f, 1000)};
    btCollisionObject ground;
    btBoxShape bodyShape{btVector3(0.9f, 0.3f, 2.2f)};
    btBoxShape cabinShape{btVector3(0.8f, 0.275f, 1.1f)};
    std::vector<std::unique_ptr<btCompoundShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> cars;
    float mass = 1;
    float spring = 0, damper = 0;
};

RawWheelFleet::RawWheelFleet(int cars, float mass) : m(std::make_unique<RawWheelFleetImpl>()) {
    m->mass = mass;
    // Each spring carries a quarter of the weight at 0.09 m past half travel. For 1200 kg: 2943 N
    // / 0.09 m = 32700 N/m.
    m->spring = mass * 9.81f / 4 / (kTravel * 0.3f);
    // Critical damping would be 2 * sqrt(k * m), so the factor 1.2 gives 0.6 of it.
    m->damper = 1.2f * std::sqrt(m->spring * mass / 4);
    m->world.setGravity(btVector3(0, -9.81f, 0));
    m->world.getSolverInfo().m_numIterations = 10;
    m->ground.setCollisionShape(&m->groundShape);
    // The slab is 1 m thick, so its centre lies at -0.5 to put the top at y = 0.
    m->ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    m->world.addCollisionObject(&m->ground);
    for (int i = 0; i < cars; ++i) {
        auto shape = std::make_unique<btCompoundShape>();
        // Both boxes sit above the compound's origin, which Bullet takes as the centre of mass, so
        // the mass acts low in the car.
        shape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.4f, 0)), &m->bodyShape);
        shape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.95f, -0.2f)), &m->cabinShape);
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        // Integer division centres the row on whole slots: four cars stand at x = -24, -12, 0 and
        // 12.
        info.m_startWorldTransform.setOrigin(btVector3(static_cast<float>(i - cars / 2) * 12.0f, 0.1f, 0));
        auto body = std::make_unique<btRigidBody>(info);
        // applyForce does not wake a sleeping body, so the cars are kept from ever falling asleep.
        body->setActivationState(DISABLE_DEACTIVATION);
        m->world.addRigidBody(body.get());
        m->shapes.push_back(std::move(shape));
        m->cars.push_back(std::move(body));
    }
}

RawWheelFleet::~RawWheelFleet() {
    // The bodies are destroyed before the world, which holds raw pointers to them, so they are
    // taken out first.
    for (auto& b : m->cars) m->world.removeRigidBody(b.get());
    m->world.removeCollisionObject(&m->ground);
}

void RawWheelFleet::step(float dt, float motorForce) {
    static const btVector3 kMounts[4] = {{-0.8f, kMountY, 1.35f}, {0.8f, kMountY, 1.35f}, {-0.8f, kMountY, -1.35f}, {0.8f, kMountY, -1.35f}};
    const float reach = kTravel + kRadius;
    for (auto& car : m->cars) {
        btRigidBody& body = *car;
        const btTransform& t = body.getWorldTransform();
        const btVector3 up = t.getBasis().getColumn(1), forward = t.getBasis().getColumn(2), side = t.getBasis().getColumn(0);
        for (int w = 0; w < 4; ++w) {
            const btVector3 mount = t * kMounts[w];
            btCollisionWorld::ClosestRayResultCallback hit(mount, mount - up * reach);
            hit.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            // The ground is in the static group and the cars are not, so a ray starting inside a
            // car passes through it.
            hit.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
            m->world.rayTest(mount, mount - up * reach, hit);
            if (!hit.hasHit()) continue;
            // A hit 0.49 m down gives 0.3 - (0.49 - 0.34) = 0.15 m.
            const float compression = std::clamp(kTravel - (hit.m_closestHitFraction * reach - kRadius), 0.0f, kTravel);
            const btVector3 at = hit.m_hitPointWorld - body.getCenterOfMassPosition();
            const btVector3 v = body.getVelocityInLocalPoint(at);
            // The spring is neutral at half travel and the damper opposes motion along the body's
            // up; the floor at 0 keeps a wheel from pulling the car down.
            const float load = std::max(0.0f, m->spring * (compression - kTravel * 0.5f) - m->damper * v.dot(up));
            const float grip = load;
            // The force that would stop a quarter of the car's sideways slide within this step,
            // limited to the load. It divides by dt, so dt must not be 0.
            const float sideForce = std::clamp(-v.dot(side) / dt * m->mass / 4, -grip, grip);
            const float drive = w >= 2 ? std::clamp(motorForce, -grip, grip) : 0.0f;
            body.applyForce(up * load, at);
            // Removing 90% of the lever arm along up makes tyre forces act nearly level with the
            // centre of mass, which keeps them from tipping the car much.
            body.applyForce(side * sideForce + forward * drive, at - up * (at.dot(up) * 0.9f));
        }
    }
    // Zero substeps makes Bullet take one step of exactly dt. It clears the applied forces
    // afterwards, so they are computed anew on each call.
    m->world.stepSimulation(dt, 0, dt);
}

double RawWheelFleet::meanTravel() const {
    double sum = 0;
    for (const auto& car : m->cars) sum += car->getWorldTransform().getOrigin().z();
    return m->cars.empty() ? 0 : sum / static_cast<double>(m->cars.size());
}

}  // namespace hunt
