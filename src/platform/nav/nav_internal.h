#pragma once
// Inside the navigation service: the Detour navmesh, query and crowd. Only the
// navigation .cpp files include this header; it pulls in Recast/Detour.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"

namespace hunt {

struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct NavQueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

/// Longest path (polygons) a destination is planned over.
inline constexpr int kMaxPathPolys = 256;
/// The widest agent the crowd's neighbour grid is sized for, m.
inline constexpr float kMaxAgentRadius = 4.0f;
/// Polygon flag of walkable ground.
inline constexpr unsigned short kWalkFlag = 1;

struct NavigationImpl {
    explicit NavigationImpl(EngineCore& e) : engine(e) {}

    EngineCore& engine;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    int crowdCapacity = 0;
    dtQueryFilter filter;
    int polygons = 0;
    bool fromCache = false;
    bool failed = false;  // the scene has navmesh geometry, but it yields no navmesh
    std::vector<NavMeshAgent*> agents;  // enabled agents, in the order they were enabled
    dtPolyRef path[kMaxPathPolys];

    /// The navmesh point nearest `p` within `extents` (half sizes, m); 0 when none.
    dtPolyRef nearest(Vec3 p, Vec3 extents, Vec3& onMesh) const;
    void makeCrowd(int capacity);
    bool place(NavMeshAgent& a, Vec3 position);
    void unplace(NavMeshAgent& a);
    void applyParams(NavMeshAgent& a, bool force);
    bool plan(NavMeshAgent& a, Vec3 target);
    void reportOffMesh(NavMeshAgent& a);
    void clear();
};

inline Vec3 fromDt(const float* v) { return {v[0], v[1], v[2]}; }

/// The crowd parameters of an agent of this size and pace (the service's agents, and the benchmark's raw crowd).
dtCrowdAgentParams crowdParams(float radius, float height, float speed, float acceleration, void* user);
/// The crowd's avoidance settings.
void configureCrowd(dtCrowd& crowd);

}  // namespace hunt
