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

/// The navmesh cut for one agent width, with its query and the crowd of the agents that walk it.
/// A wide agent gets a navmesh kept that much further from the walls, so its routes fit it.
struct NavLayer {
    float radius = 0;  // m the navmesh keeps from walls
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    int crowdCapacity = 0;
    int polygons = 0;
    bool fromCache = false;
    bool failed = false;  // the geometry yields no navmesh for this width
};

struct NavGeometry;

struct NavigationImpl {
    NavigationImpl(EngineCore& e, const NavMeshBuildSettings& s);
    ~NavigationImpl();

    EngineCore& engine;
    const NavMeshBuildSettings& settings;
    std::unique_ptr<NavGeometry> geometry;  // the scene's navmesh input, kept for widths asked for later
    std::vector<std::unique_ptr<NavLayer>> layers;  // stable addresses: agents point at theirs
    dtQueryFilter filter;
    bool failed = false;  // the scene has navmesh geometry, but it yields no navmesh
    std::vector<NavMeshAgent*> agents;  // enabled agents, in the order they were enabled
    dtPolyRef path[kMaxPathPolys];

    /// The navmesh for agents of `radius` m (built, or read from the cache, on first use); the
    /// default width's when `radius` < 0. Null when there is none.
    NavLayer* layerFor(float radius);
    /// Cuts (or reads from the cache) the navmesh for agents of `radius` m and adds it to `layers`.
    NavLayer* buildLayer(float radius);
    NavLayer* defaultLayer() const { return layers.empty() || layers.front()->failed ? nullptr : layers.front().get(); }
    /// The navmesh point nearest `p` within `extents` (half sizes, m); 0 when none.
    dtPolyRef nearest(const NavLayer& layer, Vec3 p, Vec3 extents, Vec3& onMesh) const;
    /// Polygons from `startRef` to `endRef` into `path`, the count into `n`; false when none.
    bool findRoute(const NavLayer& layer, dtPolyRef startRef, dtPolyRef endRef, const float* start, const float* end, int& n);
    void makeCrowd(NavLayer& layer, int capacity);
    bool place(NavMeshAgent& a, Vec3 position);
    void unplace(NavMeshAgent& a);
    void applyParams(NavMeshAgent& a, bool force);
    bool plan(NavMeshAgent& a, Vec3 target);
    void reportOffMesh(NavMeshAgent& a);
    void clear();
};

inline Vec3 fromDt(const float* v) { return {v[0], v[1], v[2]}; }

/// The crowd parameters of an agent of this size and pace (the service's agents, and the benchmark's raw crowd).
/// A `near` agent avoids the others and straightens its path as it goes; one far from the view only
/// follows its planned path (nobody sees the difference, and it costs a fraction).
dtCrowdAgentParams crowdParams(float radius, float height, float speed, float acceleration, void* user, bool near = true);
/// The crowd settings that depend on whether the agent is near the view.
void setNear(dtCrowdAgentParams& p, float radius, bool near);
/// The crowd's avoidance settings.
void configureCrowd(dtCrowd& crowd);

}  // namespace hunt
