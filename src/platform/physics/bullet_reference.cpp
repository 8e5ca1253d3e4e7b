/*
 * Fills a bare Bullet world with a grid of unit boxes above a floor, advances it on request and
 * reduces the result to one number. The constructor does all the setup, and heightSum reads poses
 * straight from the bodies, which have no motion state. The Impl owns shapes and bodies, since
 * Bullet keeps only raw pointers to them.
 */
#include "platform/physics/bullet_reference.h"

#include <vector>

#include <btBulletDynamicsCommon.h>

namespace hunt {

struct RawBoxPileImpl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(100, 0.5f, 100)};
    btCollisionObject floor;
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

RawBoxPile::RawBoxPile(int nx, int ny, int nz, int solverIterations) : m(std::make_unique<RawBoxPileImpl>()) {
    m->world.setGravity(btVector3(0, -9.81f, 0));
    m->world.getSolverInfo().m_numIterations = solverIterations;
    m->floor.setCollisionShape(&m->floorShape);
    // The floor is 1 m thick, so centring it at -0.5 puts its top at y = 0.
    m->floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    m->floor.setFriction(0.6f);  // the service's friction for static geometry and its bodies' default
    m->world.addCollisionObject(&m->floor);
    for (int y = 0; y < ny; ++y)
        for (int z = 0; z < nz; ++z)
            for (int x = 0; x < nx; ++x) {
                // One shape per box, as the service builds one per collider.
                auto shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
                btVector3 inertia;
                shape->calculateLocalInertia(1, inertia);
                btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape.get(), inertia);
                // The halves are whole numbers: nx = 3 gives x of -1.05, 0 and 1.05, while nx = 4
                // runs from -2.1 to 1.05.
                info.m_startWorldTransform.setOrigin(btVector3((x - nx / 2) * 1.05f, 0.5f + y * 1.05f, (z - nz / 2) * 1.05f));
                info.m_friction = 0.6f;
                auto body = std::make_unique<btRigidBody>(info);
                m->world.addRigidBody(body.get());
                m->shapes.push_back(std::move(shape));
                m->bodies.push_back(std::move(body));
            }
}

RawBoxPile::~RawBoxPile() {
    // Members are destroyed in reverse order, bodies before the world, so the world must let go of
    // them first.
    for (auto& b : m->bodies) m->world.removeRigidBody(b.get());
    m->world.removeCollisionObject(&m->floor);
}

// Zero sub-steps makes Bullet take dt whole as one step, with no time carried over.
void RawBoxPile::step(float dt) { m->world.stepSimulation(dt, 0, dt); }

double RawBoxPile::heightSum() const {
    double s = 0;
    for (const auto& b : m->bodies) s += b->getWorldTransform().getOrigin().y();
    return s;
}

}  // namespace hunt
