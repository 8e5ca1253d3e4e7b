#pragma once
// The navigation service: a Recast/Detour navmesh built when a scene loads from
// its walkable static geometry (objects carrying NavMeshStatic), cached on disk
// by a hash of that geometry, and a crowd that moves every NavMeshAgent once a
// frame, after lateUpdate, by the frame's game time.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

class NavMeshAgent;
struct NavigationImpl;

/// How the navmesh is cut from the scene: the agent it is made for and its resolution.
struct NavMeshBuildSettings {
    float cellSize = 0.3f;      ///< m, horizontal voxel size
    float cellHeight = 0.1f;    ///< m, also about how far the navmesh floats above the ground
    float agentHeight = 2.0f;   ///< m of clearance a walkable cell needs
    float agentRadius = 0.5f;   ///< m kept free of walls
    float agentMaxClimb = 0.6f; ///< m of step an agent walks up
    float agentMaxSlope = 45;   ///< degrees
};

class Navigation : public EngineService {
public:
    explicit Navigation(EngineCore& engine);
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    /// Builds (or loads from the cache) the navmesh of the scene's NavMeshStatic geometry now.
    /// Returns false and logs one line when the geometry yields no navmesh.
    bool build();
    /// True when the scene has a navmesh with at least one polygon.
    bool hasNavMesh() const;
    int polygonCount() const;
    /// Navmeshes in use: one for each agent width met so far (the default width's included).
    int navMeshCount() const;
    /// Whether the last build came from the cache (tests).
    bool loadedFromCache() const;
    /// The nearest point on the navmesh within `maxDistance` m of `position`. `agentRadius` (m) picks
    /// the navmesh cut for agents that wide; negative: the default width's (settings.agentRadius).
    bool samplePosition(Vec3 position, Vec3& onMesh, float maxDistance, float agentRadius = -1) const;
    /// Corners of a path over the navmesh from `from` to `to`, into `corners`; false when none.
    /// `agentRadius` as for samplePosition.
    bool calculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, float agentRadius = -1) const;

    NavMeshBuildSettings settings;
    /// m from the camera tagged MainCamera within which agents avoid each other and straighten
    /// their paths as they walk; farther ones only follow the path planned for them.
    float detailRange = 50;
    /// Where cached navmeshes live: a folder beside the data dir.
    std::string cacheDir() const;

    // ---- the frame ----
    void sceneLoaded() override;
    void lateFrame() override;
    /// Moves every agent by `dt` s (the frame calls it with the frame's game time).
    void updateAgents(float dt);

    // ---- called by the agents ----
    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);

    NavigationImpl& impl() { return *m; }

private:
    std::unique_ptr<NavigationImpl> m;
};

}  // namespace hunt
