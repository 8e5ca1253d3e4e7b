#pragma once
// An agent that walks its object over the navmesh. Setting a destination plans
// the path at once, so hasPath answers in the same step; the navigation service
// then moves the object once a frame within speed and acceleration, turning it
// towards where it walks at angularSpeed.
#include "platform/math/math.h"
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;
struct NavigationImpl;
struct NavLayer;

class NavMeshAgent : public Behaviour {
public:
    static void reflect(Reflect<NavMeshAgent>& r);

    float speed = 3.5f;          ///< m/s, top speed along the path
    float angularSpeed = 120;    ///< degrees/s the object turns towards its heading
    float acceleration = 8;      ///< m/s², how fast it gains and loses speed
    float stoppingDistance = 0;  ///< m short of the destination it counts as arrived
    float radius = 0.5f;         ///< m, kept clear of walls and other agents
    float height = 2;            ///< m
    float baseOffset = 0;        ///< m the object's origin sits above the navmesh
    bool updatePosition = true;  ///< the service writes the object's position
    bool updateRotation = true;  ///< the service turns the object

    /// Plans a path to the point of the navmesh nearest `target`; false when none can be planned.
    bool setDestination(Vec3 target);
    Vec3 destination() const { return m_destination; }
    /// A path to the destination is being followed (false once arrived or when none was found).
    bool hasPath() const { return m_hasPath; }
    /// Paths are planned at once: never pending.
    bool pathPending() const { return false; }
    /// The path ends short of the destination (it lies where the navmesh does not reach).
    bool pathPartial() const { return m_partial; }
    bool isOnNavMesh() const { return m_crowdIndex >= 0; }
    /// Stopped agents keep their path and brake to a halt.
    bool isStopped() const { return m_stopped; }
    void setStopped(bool stopped) { m_stopped = stopped; }
    void stop() { m_stopped = true; }
    void resume() { m_stopped = false; }
    /// m along the path to its end; infinity without a path.
    float remainingDistance() const;
    /// m/s, the agent's current velocity.
    Vec3 velocity() const;
    /// Places the agent at the navmesh point nearest `position` (dropping its path); false when off the mesh.
    bool warp(Vec3 position);
    /// Drops the path; the agent brakes to a halt.
    void resetPath();

private:
    friend struct NavigationImpl;
    friend class Navigation;
    void onEnable() override;
    void onDisable() override;

    NavLayer* m_layer = nullptr;  // the navmesh of its width it walks, while on the mesh
    int m_crowdIndex = -1;  // slot in that navmesh's crowd, -1 while off the mesh
    bool m_registered = false;
    bool m_hasPath = false;
    bool m_partial = false;
    bool m_hasDestination = false;
    bool m_stopped = false;
    bool m_offMeshReported = false;
    Vec3 m_destination{0, 0, 0};
    Vec3 m_target{0, 0, 0};        // the destination snapped onto the navmesh
    Vec3 m_written{0, 0, 0};       // the position the service last gave the transform
    Vec3 m_lastTried{0, 0, 0};     // where placement last failed
    bool m_triedPlacement = false;
    bool m_near = true;  // within the navigation's detail range of the view
    bool m_appliedNear = true;
    // Parameters as last given to the crowd.
    float m_appliedSpeed = -1, m_appliedAcceleration = -1, m_appliedRadius = -1, m_appliedHeight = -1;
};

/// Marks the geometry of an object (and its children) as navmesh input: walkable ground, or an obstacle.
class NavMeshStatic : public Component {
public:
    static void reflect(Reflect<NavMeshStatic>& r);
    bool walkable = true;        ///< false: the geometry only blocks
    bool includeChildren = true;
};

void registerNavTypes();

}  // namespace hunt
