/*
 * Builds a private dtCrowd over the navmesh layer chosen by radius and plans every route inside
 * the constructor, so later updates only steer and move. The layer's mesh is borrowed, so the
 * Navigation must outlive this object. Callers then alternate update with reads of position and
 * velocity, using the index of the agent's start.
 */
#include "platform/nav/crowd_reference.h"

#include <DetourCommon.h>

#include "platform/nav/nav_internal.h"

namespace hunt {

struct RawCrowdImpl {
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    std::vector<int> agents;
};

RawCrowd::RawCrowd(Navigation& navigation, const std::vector<Vec3>& starts, const std::vector<Vec3>& goals, float radius,
                   float height, float speed, float acceleration, bool near)
    : m(std::make_unique<RawCrowdImpl>()) {
    NavigationImpl& nav = navigation.impl();
    const NavLayer* layer = nav.layerFor(radius);
    // With no layer the crowd stays null and the agent list empty: update does nothing and
    // agentCount is 0.
    if (!layer) return;
    m->crowd.reset(dtAllocCrowd());
    // The extra slot keeps the capacity above zero when starts is empty.
    m->crowd->init(static_cast<int>(starts.size()) + 1, kMaxAgentRadius, layer->mesh.get());
    configureCrowd(*m->crowd);
    const dtCrowdAgentParams params = crowdParams(radius, height, speed, acceleration, nullptr, near);
    // Half sizes of the search box: radius 0.5 looks 1.5 to each side and 2 up and down.
    const float extents[3] = {radius + 1, 2, radius + 1};
    for (size_t i = 0; i < starts.size(); ++i) {
        Vec3 start = starts[i];
        dtPolyRef ref = 0;
        float on[3];
        layer->query->findNearestPoly(&start.x, extents, &nav.filter, &ref, on);
        const int index = m->crowd->addAgent(on, &params);
        // Stored even when negative, so that entry i still belongs to starts[i].
        m->agents.push_back(index);
        // The path is planned whole, at once, and handed to the agent's corridor: the same plan,
        // made the same way, as the service gives its agents (the crowd's own request queue
        // would leave most of 200 agents waiting on partial paths).
        Vec3 goal = goals[i];
        float end[3];
        dtPolyRef goalRef = 0;
        layer->query->findNearestPoly(&goal.x, extents, &nav.filter, &goalRef, end);
        if (index < 0 || !ref || !goalRef) continue;
        dtPolyRef path[kMaxPathPolys];
        int n = 0;
        layer->query->findPath(ref, goalRef, on, end, &nav.filter, path, &n, kMaxPathPolys);
        if (n == 0) continue;
        float reached[3] = {end[0], end[1], end[2]};
        // A path that stops short of the goal's polygon ends at the point of its last polygon
        // nearest the goal.
        if (path[n - 1] != goalRef) layer->query->closestPointOnPoly(path[n - 1], end, reached, nullptr);
        dtCrowdAgent* ag = m->crowd->getEditableAgent(index);
        ag->corridor.reset(ref, ag->npos);
        ag->corridor.setCorridor(reached, path, n);
        ag->targetRef = path[n - 1];
        dtVcopy(ag->targetPos, reached);
        // Marking the target valid makes the crowd follow this corridor instead of requesting a
        // path.
        ag->targetState = DT_CROWDAGENT_TARGET_VALID;
        ag->targetReplan = false;
        ag->targetReplanTime = 0;
        ag->targetPathqRef = DT_PATHQ_INVALID;
    }
}

RawCrowd::~RawCrowd() = default;

void RawCrowd::update(float dt) {
    if (m->crowd) m->crowd->update(dt, nullptr);
}

int RawCrowd::agentCount() const { return static_cast<int>(m->agents.size()); }

Vec3 RawCrowd::position(int i) const {
    if (!m->crowd || i < 0 || i >= agentCount() || m->agents[i] < 0) return Vec3(0);
    return fromDt(m->crowd->getAgent(m->agents[i])->npos);
}

Vec3 RawCrowd::velocity(int i) const {
    if (!m->crowd || i < 0 || i >= agentCount() || m->agents[i] < 0) return Vec3(0);
    return fromDt(m->crowd->getAgent(m->agents[i])->vel);
}

}  // namespace hunt
