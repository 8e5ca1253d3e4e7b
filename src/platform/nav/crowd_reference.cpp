#include "platform/nav/crowd_reference.h"

#include "platform/nav/nav_internal.h"

namespace hunt {

struct RawCrowdImpl {
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    std::vector<int> agents;
};

RawCrowd::RawCrowd(Navigation& navigation, const std::vector<Vec3>& starts, const std::vector<Vec3>& goals, float radius,
                   float height, float speed, float acceleration)
    : m(std::make_unique<RawCrowdImpl>()) {
    NavigationImpl& nav = navigation.impl();
    if (!nav.mesh) return;
    m->crowd.reset(dtAllocCrowd());
    m->crowd->init(static_cast<int>(starts.size()) + 1, kMaxAgentRadius, nav.mesh.get());
    configureCrowd(*m->crowd);
    const dtCrowdAgentParams params = crowdParams(radius, height, speed, acceleration, nullptr);
    const float extents[3] = {radius + 1, 2, radius + 1};
    for (size_t i = 0; i < starts.size(); ++i) {
        Vec3 start = starts[i];
        dtPolyRef ref = 0;
        float on[3];
        nav.query->findNearestPoly(&start.x, extents, &nav.filter, &ref, on);
        const int index = m->crowd->addAgent(on, &params);
        m->agents.push_back(index);
        Vec3 goal = goals[i];
        float end[3];
        dtPolyRef goalRef = 0;
        nav.query->findNearestPoly(&goal.x, extents, &nav.filter, &goalRef, end);
        if (index >= 0 && goalRef) m->crowd->requestMoveTarget(index, goalRef, end);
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

}  // namespace hunt
