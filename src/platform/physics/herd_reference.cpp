/*
 * Builds a row of kinematic animals in a bare Bullet world, each one body with a compound of six
 * shapes. Callers place animals with pose and then advance the world with step; gravity and
 * contacts do not move them. Bullet holds raw pointers throughout, so the Impl owns every shape,
 * compound and body.
 */
#include "platform/physics/herd_reference.h"

#include <vector>

#include <btBulletDynamicsCommon.h>

namespace hunt {

struct RawKinematicHerdImpl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btStaticPlaneShape groundShape{btVector3(0, 1, 0), 0};
    btCollisionObject ground;
    // Declared in this order so that destruction runs backwards: bodies, then the compounds they
    // use, then the child shapes.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCompoundShape>> compounds;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

RawKinematicHerd::RawKinematicHerd(int animals) : m(std::make_unique<RawKinematicHerdImpl>()) {
    m->world.setGravity(btVector3(0, -9.81f, 0));
    m->ground.setCollisionShape(&m->groundShape);
    m->world.addCollisionObject(&m->ground);
    for (int i = 0; i < animals; ++i) {
        // The deer's parts: trunk along Z, head ahead and up, four legs.
        auto compound = std::make_unique<btCompoundShape>(false, 6);
        // Bullet's capsule length leaves out the caps: 1.75 m overall less two radii of 0.33 gives
        // 1.09.
        auto trunk = std::make_unique<btCapsuleShapeZ>(0.33f, 1.75f - 0.66f);
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.05f, 0)), trunk.get());
        auto head = std::make_unique<btBoxShape>(btVector3(0.16f, 0.3f, 0.36f));
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.6f, 0.86f)), head.get());
        m->shapes.push_back(std::move(trunk));
        m->shapes.push_back(std::move(head));
        for (float x : {-0.18f, 0.18f})
            for (float z : {-0.5f, 0.5f}) {
                // An overall 0.85 m centred at 0.42 reaches from -0.005 to 0.845, so the feet meet
                // the ground and the tops end inside the trunk's height range.
                auto leg = std::make_unique<btCapsuleShape>(0.09f, 0.85f - 0.18f);
                compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(x, 0.42f, z)), leg.get());
                m->shapes.push_back(std::move(leg));
            }
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, compound.get());
        // Animals start 3 m apart along X: the third, i = 2, stands at x = 6.
        info.m_startWorldTransform.setOrigin(btVector3(static_cast<float>(i) * 3, 0, 0));
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Setting a transform does not wake a sleeping body, so these are never allowed to sleep.
        body->setActivationState(DISABLE_DEACTIVATION);
        // Nothing in the herd listens to contacts: like the service, Bullet pairs a kinematic
        // animal with neither the ground nor another animal (dynamic bodies would still meet it).
        m->world.addRigidBody(body.get(), btBroadphaseProxy::KinematicFilter,
                              btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter));
        m->compounds.push_back(std::move(compound));
        m->bodies.push_back(std::move(body));
    }
}

RawKinematicHerd::~RawKinematicHerd() {
    // The world outlives the bodies during member destruction, so it must drop its pointers here.
    for (auto& b : m->bodies) m->world.removeRigidBody(b.get());
    m->world.removeCollisionObject(&m->ground);
}

// The index is not checked and must lie in 0 to count() - 1. A yaw of 90 turns the head from +Z to
// +X.
void RawKinematicHerd::pose(int i, Vec3 position, float yaw) {
    btRigidBody& b = *m->bodies[static_cast<size_t>(i)];
    btQuaternion q(btVector3(0, 1, 0), yaw * kDegToRad);
    b.setWorldTransform(btTransform(q, btVector3(position.x, position.y, position.z)));
    // Refreshes the broadphase box at once, so it matches the new pose before the next step.
    m->world.updateSingleAabb(&b);
}

void RawKinematicHerd::step(float dt) { m->world.stepSimulation(dt, 0, dt); }

int RawKinematicHerd::count() const { return static_cast<int>(m->bodies.size()); }

}  // namespace hunt
